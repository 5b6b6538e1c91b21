#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <limits>
#include <thread>

namespace platform {
namespace {

class QtClock : public Clock {
public:
    double secondsSinceMidnight() const override
    {
        return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    }

    // A timer in a local event loop rather than polling the clock: the wait costs no processor,
    // windows keep painting, and midnight needs no special case. A window closed meanwhile is
    // deleted as usual; callers that touch their window afterwards must check it still exists.
    void pause(double seconds) override
    {
        if (!QCoreApplication::instance()) {
            if (seconds > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            return;
        }
        QCoreApplication::processEvents();
        if (!(seconds > 0))
            return;
        const double ms = seconds * 1000.0;
        const int timeout = ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                   : static_cast<int>(ms + 0.5);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeout);
        loop.exec();
    }
};

} // namespace

std::unique_ptr<Clock> createQtClock() { return std::make_unique<QtClock>(); }

} // namespace platform
