#include "graphics/common/ClipboardCopy.h"

#include "platform/Clipboard.h"
#include "platform/Platform.h"

namespace graphics {

void copyToClipboard(const QString& text)
{
    try {
        platform::clipboard().clear();
    } catch (...) {
    }
    try {
        platform::clipboard().setText(text);
    } catch (...) {
    }
}

} // namespace graphics
