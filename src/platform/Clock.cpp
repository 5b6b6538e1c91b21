#include "platform/Clock.h"

#include <QTime>

// Placeholder until the timed wait lands.
namespace platform {
namespace {
class QtClock : public Clock {
public:
    double secondsSinceMidnight() const override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    void pause(double) override {}
};
} // namespace

std::unique_ptr<Clock> createQtClock() { return std::make_unique<QtClock>(); }

} // namespace platform
