#pragma once
// Form layouts are written in twips, as the forms were designed; the screen has 15 twips to a
// pixel. Edges are rounded, not sizes, so cells on a pitch that overlap their neighbour by a few
// twips keep sharing exactly one pixel line.
#include <QRect>

class QWidget;

namespace graphics {

constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
// The pixel rectangle of a control placed at left, top with width x height, all in twips.
QRect rectFromTwips(int left, int top, int width, int height);
QRect rectFromTwips(const QRect& twips);
// Places widget on its parent's client area at the twips rectangle.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);
// Widens a captioned control whose caption would be cut off in its designed width (the free
// fonts and the style's indicators run a few pixels wider than the forms were drawn for).
// Its place and height stay as designed.
void widenToCaption(QWidget* widget);

} // namespace graphics
