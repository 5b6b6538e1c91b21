#include "app/DocTabStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

DocTabStrip::DocTabStrip(QWidget* parent) : QTabBar(parent)
{
    setObjectName("tb");
    setExpanding(false);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::NoFocus);
}

void DocTabStrip::InsertTab(int index, const QString& key, const QString& caption,
                            const QIcon& image)
{
    const int at = insertTab(index, image, caption);
    setTabData(at, key);
}

QString DocTabStrip::Key(int index) const
{
    return tabData(index).toString();
}

int DocTabStrip::IndexOfKey(const QString& key) const
{
    for (int i = 0; i < count(); ++i)
        if (Key(i) == key)
            return i;
    return -1;
}

QString DocTabStrip::SelectedKey() const
{
    return currentIndex() < 0 ? QString() : Key(currentIndex());
}

void DocTabStrip::mousePressEvent(QMouseEvent* event)
{
    QTabBar::mousePressEvent(event);
    emit MouseDown(event->button());
}

void DocTabStrip::mouseReleaseEvent(QMouseEvent* event)
{
    QTabBar::mouseReleaseEvent(event);
    emit MouseUp(event->button(), event->globalPosition().toPoint());
}

namespace TabImage {
namespace {
// A small page with a folded corner; a changed document's page carries a red pen mark.
QPixmap Page(bool changed)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)});
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
    p.setPen(QColor(150, 150, 150));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
    if (changed) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(8, 13, 14, 7);
        p.setPen(QPen(QColor(240, 200, 0), 1));
        p.drawPoint(7, 14);
    }
    return pix;
}
} // namespace

QIcon Image(int index)
{
    static const QIcon unchanged(Page(false));
    static const QIcon changed(Page(true));
    return index == 2 ? changed : unchanged;
}
} // namespace TabImage
