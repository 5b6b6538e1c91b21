#pragma once
// Mouse input for widget tests, sent as a real mouse would: to the widget that lies on top at
// the point, with the press, release, double-click, release sequence of a double click (Qt's own
// QTest::mouseDClick on a widget sends the double-click event alone).
#include <QPoint>
#include <QString>

class PixelGrid;
class QWidget;

namespace MouseHelpers {

// pos is in widget's coordinates; the events go to the topmost widget of its window at that
// point, and from there to its parents as Qt propagates them.
void click(QWidget* widget, const QPoint& pos);
void doubleClick(QWidget* widget, const QPoint& pos);

// Scrolls every scroll area around widget so that pos (in widget's coordinates) shows, as the
// user scrolls to a control before clicking it.
void scrollTo(QWidget* widget, const QPoint& pos);

// The same, at the centre of a cell of a pixel grid.
void clickCell(PixelGrid* grid, int index);
void doubleClickCell(PixelGrid* grid, int index);

// Blank-separated actions on the cells of a grid, in order: "c5" clicks cell 5, "d5"
// double-clicks it.
void drawCells(PixelGrid* grid, const QString& actions);

} // namespace MouseHelpers
