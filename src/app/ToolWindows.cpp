#include "app/ToolWindows.h"

#include <QCloseEvent>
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

// A closed tool window is forgotten at once: it is only deleted later, and showing its class
// again in between must create a fresh one instead of bringing the dying one back.
class ToolSubWindow : public QMdiSubWindow {
public:
    explicit ToolSubWindow(const QString& key) : m_key(key)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted())
            windows().remove(m_key);
    }

private:
    QString m_key;
};

} // namespace

void setMdiArea(QMdiArea* area) { g_area = area; }
QMdiArea* mdiArea() { return g_area; }

QWidget* find(const QString& key)
{
    auto it = windows().find(key);
    if (it == windows().end())
        return nullptr;
    QWidget* w = it.value();
    // A window shown on its own that is hidden was closed and awaits its deletion (tool
    // windows never hide themselves).
    const bool closedTopLevel = w && !w->parentWidget() && w->isHidden();
    if (!w || closedTopLevel) {
        windows().erase(it);
        return nullptr;
    }
    return w;
}

bool isOpenAndVisible(const QString& key)
{
    QWidget* w = find(key);
    if (!w)
        return false;
    // A minimised sub-window hides its contents; it is still open and shown.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return !sub->isHidden();
    return !w->isHidden();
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
            auto* sub = new ToolSubWindow(key);
            sub->setWidget(w);
            sub->setWindowTitle(w->windowTitle());
            sub->setWindowIcon(w->windowIcon());
            g_area->addSubWindow(sub);
            sub->showMaximized();
        } else {
            w->show();
        }
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (sub->isHidden())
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
