/*
 * Finds the topmost widget of a window at a point and sends QTest mouse events there, so events
 * land where a real pointer would. The cell helpers aim at a PixelGrid cell's centre, and
 * drawCells turns an action string into those calls.
 */
#include "support/MouseHelpers.h"

#include "graphics/common/PixelGrid.h"

#include <QScrollArea>
#include <QTest>
#include <QWidget>

namespace MouseHelpers {
namespace {

struct Target {
    QWidget* widget;
    QPoint pos;
};

// childAt() finds the deepest visible child at the point. When there is none, the window itself
// takes the event. The point is mapped into whichever widget is chosen.
Target topmostAt(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, pos);
    QWidget* top = window->childAt(inWindow);
    if (!top)
        top = window;
    return {top, top->mapFrom(window, inWindow)};
}

} // namespace

void click(QWidget* widget, const QPoint& pos)
{
    const Target t = topmostAt(widget, pos);
    QTest::mousePress(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
    QTest::mouseRelease(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
}

void scrollTo(QWidget* widget, const QPoint& pos)
{
    // Walks every ancestor, not just the nearest, so nested scroll areas each scroll their own
    // contents.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(w);
        if (scroll && scroll->widget() && scroll->widget()->isAncestorOf(widget)) {
            const QPoint inContents = widget->mapTo(scroll->widget(), pos);
            scroll->ensureVisible(inContents.x(), inContents.y());
        }
    }
}

void doubleClick(QWidget* widget, const QPoint& pos)
{
    const Target t = topmostAt(widget, pos);
    QTest::mousePress(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
    QTest::mouseRelease(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
    QTest::mouseDClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
    QTest::mouseRelease(t.widget, Qt::LeftButton, Qt::NoModifier, t.pos);
}

void clickCell(PixelGrid* grid, int index)
{
    click(grid, grid->cellRect(index).center());
}

void doubleClickCell(PixelGrid* grid, int index)
{
    doubleClick(grid, grid->cellRect(index).center());
}

void drawCells(PixelGrid* grid, const QString& actions)
{
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        // For "c12", mid(1) gives "12". Any first letter other than 'c' double-clicks, and a
        // non-number after the letter gives cell 0. SkipEmptyParts ensures action[0] exists.
        const int index = action.mid(1).toInt();
        if (action[0] == u'c')
            clickCell(grid, index);
        else
            doubleClickCell(grid, index);
    }
}

} // namespace MouseHelpers
