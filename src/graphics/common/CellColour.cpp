/*
 * Resolves a colour number against a palette through platform::colourOf.
 */
#include "graphics/common/CellColour.h"

namespace graphics {

QColor displayColour(quint32 colour, const QPalette& palette)
{
    return platform::colourOf(colour, palette);
}

} // namespace graphics
