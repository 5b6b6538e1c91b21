#pragma once
// Handlers that go on after a failing statement run each statement through runStep: a
// failure (an exception from our own code) ends that step only. A skipped step is never
// silent for developers: it is logged under "quenvo.steps" with where it ran and why. Running
// short of memory is no failure to skip unheard: the user is told (once the step's handler has
// returned), as what they asked for may be done only in part.
#include <QLoggingCategory>
#include <exception>
#include <new>
#include <source_location>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSteps)

namespace platform {
// Logs a step that failed and was skipped; reason is "" when the failure carried none.
void logSkippedStep(const std::source_location& where, const char* reason) noexcept;
// Logs a step that ran short of memory and tells the user, one message for the failures that
// come before it shows.
void reportShortOfMemory(const std::source_location& where) noexcept;
} // namespace platform

template <class F>
bool runStep(F&& step, const std::source_location where = std::source_location::current()) noexcept
{
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::bad_alloc&) {
        platform::reportShortOfMemory(where);
    } catch (const std::exception& failure) {
        platform::logSkippedStep(where, failure.what());
    } catch (...) {
        platform::logSkippedStep(where, "");
    }
    return false;
}
