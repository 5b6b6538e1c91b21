/*
 * Paints a box filled with the colour its number names under the widget's palette, with an
 * optional window-frame outline. setColour only stores a new number and schedules a repaint when
 * it differs.
 */
#include "graphics/common/ColourPanel.h"

#include "graphics/common/CellColour.h"

#include <QPainter>

ColourPanel::ColourPanel(quint32 colour, bool bordered, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_bordered(bordered)
{
    setFocusPolicy(Qt::NoFocus);
}

void ColourPanel::setColour(quint32 colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn the same enabled or not: a disabled panel keeps its colour.
    const QPalette& pal = palette();
    painter.fillRect(rect(), graphics::displayColour(m_colour, pal));
    if (m_bordered) {
        painter.setPen(graphics::displayColour(graphics::kWindowFrame, pal));
        // Shrinking the rect by one pixel keeps the outline's right and bottom edges inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
