#pragma once
#include <QString>

namespace graphics {

// "Copy to Clipboard" of the graphics tools: empties the clipboard, then puts text on it as
// plain text with every line end (CR LF, lone CR or LF) as one LF. A failure of either step is
// ignored and never stops the other.
void copyToClipboard(const QString& text);

} // namespace graphics
