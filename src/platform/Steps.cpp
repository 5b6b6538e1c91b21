/*
 * Logs each step that runStep skips, with its source location, and, when memory runs short, queues
 * one message box on the application's event loop. A file-level flag stops further shortages from
 * queueing another message until the queued one has been shown.
 */
#include "platform/Steps.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/Platform.h"
#include "platform/Prompter.h"

Q_LOGGING_CATEGORY(lcSteps, "quenvo.steps")

namespace platform {

namespace {
// Set while a memory message is queued or open; cleared when it closes or when queueing throws.
bool g_shortOfMemoryPending = false;
} // namespace

void logSkippedStep(const std::source_location& where, const char* reason) noexcept
{
    // Swallows anything the logging throws, as the function is noexcept and also runs while memory
    // is short.
    try {
        qCWarning(lcSteps).nospace() << "step skipped in " << where.function_name() << " ("
                                     << where.file_name() << ':' << where.line() << "): "
                                     << (reason && *reason ? reason : "unknown failure");
    } catch (...) {
    }
}

void reportShortOfMemory(const std::source_location& where) noexcept
{
    logSkippedStep(where, "not enough memory");
    QCoreApplication* application = QCoreApplication::instance();
    if (g_shortOfMemoryPending || !application)
        return;
    // Told from the event loop: a message box opened inside the step's handler (a paint, a
    // key) would run the program's events inside it.
    try {
        g_shortOfMemoryPending = true;
        QMetaObject::invokeMethod(
            application,
            [] {
                try {
                    prompter().message(QStringLiteral("There was not enough memory to finish the "
                                                      "last action: some of it was not done."),
                                       MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
                } catch (...) {
                }
                g_shortOfMemoryPending = false;
            },
            Qt::QueuedConnection);
    } catch (...) {
        // Reset here too, or no later shortage would ever be told.
        g_shortOfMemoryPending = false;
    }
}

} // namespace platform
