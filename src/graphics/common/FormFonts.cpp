/*
 * Builds each form font by family name and point size through platform::windowsFont. Only the
 * command font passes the extra true argument.
 */
#include "graphics/common/FormFonts.h"

#include "platform/FontTable.h"

namespace graphics {

QFont formFont() { return platform::windowsFont(QStringLiteral("MS Sans Serif"), 8.25); }
QFont commandFont() { return platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8, true); }
QFont smallCommandFont() { return platform::windowsFont(QStringLiteral("MS Sans Serif"), 6.6); }
QFont codeFont() { return platform::windowsFont(QStringLiteral("Courier New"), 7.8); }

} // namespace graphics
