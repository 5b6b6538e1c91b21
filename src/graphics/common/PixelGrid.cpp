/*
 * Turns a block of colour cells into one widget. cellRects lays out twip rectangles row by row.
 * The constructor converts them to pixels, sets the widget's geometry to their bounding box, and
 * stores each rectangle relative to that box, along with a colour number and a visible flag per
 * cell. Painting fills only visible cells, and the mask follows the visible cells, so clicks
 * anywhere else reach the widgets beneath. A left press on a cell emits clicked with its index. A
 * double click on that same cell emits doubleClicked, and one on a different cell counts as that
 * cell's click.
 */
#include "graphics/common/PixelGrid.h"

#include "graphics/common/CellColour.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace graphics {

QList<QRect> cellRects(const CellBlock& block)
{
    QList<QRect> rects;
    rects.reserve(block.columns * block.rows);
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            // Rows run outer and columns inner, so the index is row × columns + column. With 8
            // columns, row 2, column 3 is index 19, placed pitchX × 3 right and pitchY × 2 down
            // from the block's corner.
            rects.append(QRect(block.left + block.pitchX * column, block.top + block.pitchY * row,
                               block.width, block.height));
        }
    }
    return rects;
}

} // namespace graphics

PixelGrid::PixelGrid(const QList<QRect>& cellsInTwips, quint32 initialColour, QWidget* parent)
    : QWidget(parent)
{
    QRect bounds;
    QList<QRect> pixels;
    pixels.reserve(cellsInTwips.size());
    for (const QRect& twips : cellsInTwips) {
        pixels.append(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // Uniting with the initially null QRect yields the first cell itself, so bounds is exactly
        // the cells' extent.
        bounds = bounds.united(pixels.last());
    }
    for (const QRect& r : pixels)
        m_rects.append(r.translated(-bounds.topLeft()));
    m_colours = QList<quint32>(m_rects.size(), initialColour);
    m_visible = QList<bool>(m_rects.size(), true);

    setGeometry(bounds);
    setFocusPolicy(Qt::NoFocus);
    // Only the cells are drawn; frames and panels beneath show between and under hidden cells.
    setAttribute(Qt::WA_NoSystemBackground);
    updateMask();
}

quint32 PixelGrid::colour(int index) const
{
    // An out-of-range index reads as 0.
    return index >= 0 && index < count() ? m_colours[index] : 0;
}

void PixelGrid::setColour(int index, quint32 colour)
{
    // An unchanged or out-of-range colour causes no repaint. A hidden cell keeps its new number
    // but is only repainted once shown.
    if (index < 0 || index >= count() || m_colours[index] == colour)
        return;
    m_colours[index] = colour;
    if (m_visible[index])
        update(m_rects[index]);
}

void PixelGrid::setAllColours(quint32 colour)
{
    // This repaints the whole widget; hidden cells are still skipped by paintEvent.
    m_colours.fill(colour);
    update();
}

bool PixelGrid::isCellVisible(int index) const
{
    return index >= 0 && index < count() && m_visible[index];
}

void PixelGrid::setCellsVisible(int first, int last, bool visible)
{
    // Bounds are clamped. On a 128-cell grid, (64, 200) changes cells 64 to 127, and first greater
    // than last changes nothing but still refreshes the mask.
    first = qMax(first, 0);
    last = qMin(last, count() - 1);
    for (int i = first; i <= last; ++i)
        m_visible[i] = visible;
    updateMask();
    update();
}

void PixelGrid::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

QRect PixelGrid::cellRect(int index) const
{
    return index >= 0 && index < count() ? m_rects[index] : QRect();
}

int PixelGrid::cellAt(const QPoint& pos) const
{
    // The search runs from the last cell down, so where rects overlap, the cell painted last
    // (highest index) takes the click.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_visible[i] && m_rects[i].contains(pos))
            return i;
    }
    return -1;
}

void PixelGrid::updateMask()
{
    // Clicks outside the shown cells belong to whatever lies beneath the grid.
    QRegion region;
    for (int i = 0; i < count(); ++i) {
        if (m_visible[i])
            region += m_rects[i];
    }
    // An empty mask means no mask at all, so a grid with every cell hidden lets clicks through.
    setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

void PixelGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QColor border = graphics::displayColour(graphics::kWindowFrame, pal);
    // Only cells touching the area being repainted are drawn.
    const QRect dirty = event->rect();
    for (int i = 0; i < count(); ++i) {
        const QRect& r = m_rects[i];
        if (!m_visible[i] || !r.intersects(dirty))
            continue;
        painter.fillRect(r, graphics::displayColour(m_colours[i], pal));
        if (m_bordered) {
            painter.setPen(border);
            // The outline is inset by one pixel on the right and bottom, so it stays inside r and
            // leaves neighbouring cells untouched.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

void PixelGrid::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored, so the event goes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // This is remembered for the double click that may follow. It is -1 when the press lands
    // outside every visible cell.
    m_pressedCell = cellAt(event->position().toPoint());
    if (m_pressedCell >= 0)
        emit clicked(m_pressedCell);
}

void PixelGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0)
        return;
    // A second press on another cell is that cell's first click, not a double click.
    if (cell != m_pressedCell) {
        m_pressedCell = cell;
        emit clicked(cell);
        return;
    }
    // Reached only when the second press hits the same cell as the first.
    emit doubleClicked(cell);
}
