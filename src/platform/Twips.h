#pragma once
// Form geometry is laid out in twips, 15 to a pixel, relative to the client area.
#include <QRect>
#include <QSize>
#include <QWidget>

namespace platform {

constexpr int twips(int t) { return (t >= 0 ? t + 7 : t - 7) / 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
inline QSize twipsSize(int width, int height) { return QSize(twips(width), twips(height)); }
inline void placeInTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

} // namespace platform
