/*
 * Turns form layouts given in twips into pixel geometry. Each edge is rounded to the nearest
 * pixel, and each size is the difference between two rounded edges.
 */
#include "graphics/common/Twips.h"

#include <QWidget>

namespace graphics {

// At 15 twips to a pixel, 7 twips rounds to 0 and 8 twips rounds to 1. Likewise, -8 rounds to -1.
int twipsToPixels(int twips)
{
    // Round half away from zero; layouts never use negative twips, but mirrored pitches may.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

QRect rectFromTwips(int left, int top, int width, int height)
{
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    // Worked example: left 120 and width 252 give x = 127/15 = 8. The right edge is 372, which
    // becomes 379/15 = 25, so the width is 17 pixels.
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

QRect rectFromTwips(const QRect& twips)
{
    return rectFromTwips(twips.x(), twips.y(), twips.width(), twips.height());
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(rectFromTwips(left, top, width, height));
}

void widenToCaption(QWidget* widget)
{
    // Only ever widens the control: when the size hint already fits, the designed width stays.
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

} // namespace graphics
