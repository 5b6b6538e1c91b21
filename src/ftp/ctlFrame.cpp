/*
 * Paints only four lines, on top of whatever background the widget already has. The right and
 * bottom coordinates are the last pixel column and row.
 */
#include "ftp/ctlFrame.h"

#include <QPainter>

ctlFrame::ctlFrame(QWidget* parent) : QWidget(parent) {}

void ctlFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(palette().color(QPalette::Dark));
    // The shadow lines sit one pixel in from the right and bottom edges, so the outermost column
    // and row stay unpainted.
    painter.drawLine(right - 1, 1, right - 1, bottom - 1);
    painter.drawLine(1, bottom - 1, right - 1, bottom - 1);
}

#include "moc_ctlFrame.cpp"
