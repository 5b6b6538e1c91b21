/*
 * Grows a widget to its size-hint width when needed, and never narrows it.
 */
#include "graphics/common/FitCaption.h"

#include <QWidget>

namespace graphics {

void widenToCaption(QWidget* widget)
{
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

} // namespace graphics
