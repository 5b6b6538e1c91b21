#include "platform/StartupReport.h"
#include "platform/ProcessStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace platform {
namespace {

long long cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micro = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    return micro(usage.ru_utime) + micro(usage.ru_stime);
}

// Prints "SHOWN <steady clock, microseconds> <peak KiB> <processor time, microseconds>": the
// benchmark reads the same clock when it starts the process.
[[noreturn]] void reportAndEnd()
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::printf("SHOWN %lld %ld %lld\n", static_cast<long long>(now.count()), peakResidentKibibytes(),
                cpuMicroseconds());
    std::fflush(stdout);
    // Tearing the windows down is no part of a start.
    std::_Exit(0);
}

// Waits for the window's first expose: the window is drawn and handed to the window system
// while that event is handled, so the report goes out right after it.
class FirstExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(this, [] { reportAndEnd(); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void reportFirstShowIfAsked(QWidget* window)
{
    if (!qEnvironmentVariableIsSet("QUENVO_REPORT_SHOWN"))
        return;
    QWindow* handle = window->windowHandle();
    if (!handle) {
        std::fprintf(stderr, "the window has not been shown\n");
        std::_Exit(1);
    }
    handle->installEventFilter(new FirstExposeWatch(handle));
}

long peakResidentKibibytes()
{
    return long(processStatusKibibytes("VmHWM"));
}

} // namespace platform
