#pragma once
// Handlers that go on after a failing statement run each statement through runStep: a
// failure (an exception from our own code) ends that step only. A skipped step is never
// silent for developers: it is logged under "quenvo.steps" with where it ran and why.
#include <QLoggingCategory>
#include <exception>
#include <source_location>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSteps)

namespace platform {
// Logs a step that failed and was skipped; reason is "" when the failure carried none.
void logSkippedStep(const std::source_location& where, const char* reason) noexcept;
} // namespace platform

template <class F>
bool runStep(F&& step, const std::source_location where = std::source_location::current()) noexcept
{
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception& failure) {
        platform::logSkippedStep(where, failure.what());
    } catch (...) {
        platform::logSkippedStep(where, "");
    }
    return false;
}
