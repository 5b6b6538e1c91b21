#include "platform/Steps.h"

Q_LOGGING_CATEGORY(lcSteps, "quenvo.steps")

namespace platform {

void logSkippedStep(const std::source_location& where, const char* reason) noexcept
{
    try {
        qCWarning(lcSteps).nospace() << "step skipped in " << where.function_name() << " ("
                                     << where.file_name() << ':' << where.line() << "): "
                                     << (reason && *reason ? reason : "unknown failure");
    } catch (...) {
    }
}

} // namespace platform
