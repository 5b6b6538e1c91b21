/*
 * Extends QTabBar so that each tab keeps a key in its tab data and shows a literal caption, and
 * turns mouse presses and releases into signals after the bar has handled them. Tabs are found by
 * key by scanning every tab.
 */
#include "app/DocTabStrip.h"

#include <QMouseEvent>
#include <QWheelEvent>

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
    // "R&D.txt" becomes "R&&D.txt", which the bar shows as "R&D.txt". insertTab returns the tab's
    // actual index, so the key is stored at that index.
    const int at = insertTab(index, image, QString(caption).replace(u'&', QStringLiteral("&&")));
    setTabData(at, key);
}

void DocTabStrip::SetCaption(int index, const QString& caption)
{
    setTabText(index, QString(caption).replace(u'&', QStringLiteral("&&")));
}

QString DocTabStrip::Key(int index) const
{
    return tabData(index).toString();
}

int DocTabStrip::IndexOfKey(const QString& key) const
{
    // Returns the first tab whose key matches, or -1 when none does.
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

void DocTabStrip::wheelEvent(QWheelEvent* event)
{
    // The event is ignored without calling the base class, so the wheel never changes the tab and
    // the event goes on to the parent widget.
    event->ignore();
}
