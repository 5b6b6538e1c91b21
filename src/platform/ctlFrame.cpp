/*
 * Paints a raised frame whose four lines are kept in twips, recomputed from the pixel size times
 * 15 at construction and on each resize. Painting passes each coordinate through platform::twips,
 * then draws the left and top lines in white and the right and bottom lines in the palette's Dark
 * colour.
 */
#include "platform/ctlFrame.h"

#include <QPainter>

#include "platform/Twips.h"

namespace {
constexpr int kTwipsPerPixel = 15;

QLine toPixels(const QLine& twipsLine)
{
    return QLine(platform::twips(twipsLine.x1()), platform::twips(twipsLine.y1()),
                 platform::twips(twipsLine.x2()), platform::twips(twipsLine.y2()));
}
} // namespace

FrameLines FrameLinesFor(int w, int h)
{
    // The edge is one pixel's worth of twips; for example, a 100×50 widget gives w = 1500, h =
    // 750, and the right line at x = 1485.
    const int edge = kTwipsPerPixel;
    return FrameLines{
        QLine(0, 0, 0, h),
        QLine(0, 0, w - edge, 0),
        QLine(w - edge, 0, w - edge, h),
        QLine(0, h - edge, w, h - edge),
    };
}

ctlFrame::ctlFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlFrame"));
    m_lines = FrameLinesFor(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
}

void ctlFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_lines = FrameLinesFor(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    update();
    // The signal is emitted after the lines are recomputed, so handlers reading Lines() see the
    // new size.
    emit Resize();
}

void ctlFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawLine(toPixels(m_lines.LineLeft));
    painter.drawLine(toPixels(m_lines.LineTop));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(toPixels(m_lines.LineRight));
    painter.drawLine(toPixels(m_lines.LineBottom));
}

#include "moc_ctlFrame.cpp"
