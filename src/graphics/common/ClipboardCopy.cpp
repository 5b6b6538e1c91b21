#include "graphics/common/ClipboardCopy.h"

#include <QLoggingCategory>

#include "platform/Clipboard.h"
#include "platform/LineEnds.h"
#include "platform/Platform.h"

namespace {
Q_LOGGING_CATEGORY(lcClipboard, "quenvo.clipboard")
}

namespace graphics {

void copyToClipboard(const QString& text)
{
    // The box keeps its generated line ends (lone CRs among them), but what leaves the program
    // has one LF per line: batari Basic rejects a lone CR and drops the block it stands in.
    const QString lines = platform::toLineFeeds(text);
    try {
        platform::clipboard().clear();
    } catch (const std::exception& failure) {
        qCWarning(lcClipboard) << "emptying the clipboard failed:" << failure.what();
    }
    try {
        platform::clipboard().setText(lines);
    } catch (const std::exception& failure) {
        qCWarning(lcClipboard) << "putting text on the clipboard failed:" << failure.what();
    }
}

} // namespace graphics
