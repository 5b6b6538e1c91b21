#include "app/ToolWindows.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ToolWindows {
namespace {
QPointer<QMdiArea> g_area;
QHash<QString, QPointer<QWidget>>& windows()
{
    static QHash<QString, QPointer<QWidget>> open;
    return open;
}
} // namespace

void setMdiArea(QMdiArea* area) { g_area = area; }
QMdiArea* mdiArea() { return g_area; }

QWidget* find(const QString& key)
{
    auto it = windows().find(key);
    if (it == windows().end())
        return nullptr;
    if (!it.value()) {
        windows().erase(it);
        return nullptr;
    }
    return it.value();
}

bool isOpenAndVisible(const QString& key)
{
    QWidget* w = find(key);
    if (!w)
        return false;
    QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
    return frame->isVisible() && w->isVisible();
}

QWidget* show(const QString& key, const std::function<QWidget*()>& create)
{
    QWidget* w = find(key);
    if (!w) {
        w = create();
        if (w->objectName().isEmpty())
            w->setObjectName(key);
        w->setAttribute(Qt::WA_DeleteOnClose);
        windows().insert(key, w);
        if (g_area) {
            QMdiSubWindow* sub = g_area->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowTitle(w->windowTitle());
            sub->showMaximized();
        } else {
            w->show();
        }
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (!sub->isVisible())
            sub->showMaximized();
        if (g_area)
            g_area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

} // namespace ToolWindows
