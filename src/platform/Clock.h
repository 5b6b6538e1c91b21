#pragma once
#include <memory>
// The clock and the timed wait. Waits run the event loop so windows stay responsive;
// tests inject a clock that does not really sleep.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, with fractions.
    virtual double secondsSinceMidnight() const = 0;
    // Lets pending window events run once, then waits seconds (fractions allowed) while
    // still handling events. Safe when a window closes during the wait.
    virtual void pause(double seconds) = 0;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<Clock> createQtClock();

} // namespace platform
