#include "app/ToolWindows.h"

#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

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
    ToolSubWindow(const QString& key, QWidget* tool) : m_key(key), m_tool(tool)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        // The tool sits in a scroll area, so its own close does not reach this window by
        // itself: a tool that closes itself closes its sub-window with it.
        tool->installEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted())
            windows().remove(m_key);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_tool) {
            if (event->type() == QEvent::Close)
                QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
            else if (event->type() == QEvent::WindowTitleChange)
                setWindowTitle(m_tool->windowTitle());
        }
        return QMdiSubWindow::eventFilter(watched, event);
    }

private:
    QString m_key;
    QPointer<QWidget> m_tool;
};

// The part of a control the user must see to know where keys land, in the tool's coordinates:
// the control from its top-left corner, as far as the view holds it, and for a control that takes
// text only down to its caret's line.
QRect keyPart(QScrollArea* scroll, QWidget* control)
{
    QSize size = control->size().boundedTo(scroll->viewport()->size());
    if (control->testAttribute(Qt::WA_InputMethodEnabled)) {
        const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (caret.isValid())
            size.setHeight(qBound(0, caret.bottom() + 1, size.height()));
    }
    return QRect(control->mapTo(scroll->widget(), QPoint(0, 0)), size);
}

// A window smaller than the tool opens it at its top-left corner, where the control taking the
// keys may lie out of sight: a stray key would change what the user cannot see. A control the
// view already shows leaves the view where it is, so nothing above it is scrolled away. Otherwise
// the view moves to show as much of that control as it holds, from its top-left corner, and then
// the caret of a control that takes text.
void scrollIntoView(QScrollArea* scroll, QWidget* control)
{
    const QRect shown(-scroll->widget()->pos(), scroll->viewport()->size());
    if (shown.contains(keyPart(scroll, control)))
        return;
    const QRect rect(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
    scroll->ensureVisible(rect.left() + rect.width(), rect.top() + rect.height(), 0, 0);
    scroll->ensureVisible(rect.left(), rect.top(), 0, 0);
    scroll->ensureWidgetVisible(control, 0, 0);
}

} // namespace

void setMdiArea(QMdiArea* area) { g_area = area; }
QMdiArea* mdiArea() { return g_area; }

QWidget* find(const QString& key)
{
    auto it = windows().find(key);
    if (it == windows().end())
        return nullptr;
    QWidget* w = it.value();
    // A window that is hidden was closed and awaits its deletion (tool windows never hide
    // themselves, and inside the area they are hidden only by their own close).
    const QMdiSubWindow* sub = subWindowOf(w);
    const bool closed = w && w->isHidden() && (sub ? !sub->isHidden() : !w->parentWidget());
    if (!w || closed) {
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
    if (QMdiSubWindow* sub = subWindowOf(w))
        return !sub->isHidden();
    return !w->isHidden();
}

bool isActive(const QString& key)
{
    QWidget* w = find(key);
    QMdiSubWindow* sub = w ? subWindowOf(w) : nullptr;
    return sub && g_area && g_area->activeSubWindow() == sub && !sub->isHidden();
}

QMdiSubWindow* subWindowOf(const QWidget* window)
{
    for (QWidget* w = window ? window->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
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
        // Putting the tool into its sub-window drops the focus it set for its opening.
        QPointer<QWidget> openingFocus = w->focusWidget();
        QScrollArea* scroll = nullptr;
        if (g_area) {
            auto* sub = new ToolSubWindow(key, w);
            scroll = new QScrollArea;
            scroll->setObjectName(key + QStringLiteral("_scroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            // The scroll area shows no focus of its own: Tab must not stop on it. It still takes
            // the focus of a tool that opens without one, where keys change nothing.
            scroll->setFocusPolicy(Qt::ClickFocus);
            scroll->setWidgetResizable(true);
            if (w->sizeHint().isValid())
                w->setMinimumSize(w->sizeHint());
            scroll->setWidget(w);
            sub->setWidget(scroll);
            sub->setWindowTitle(w->windowTitle());
            sub->setWindowIcon(w->windowIcon());
            g_area->addSubWindow(sub);
            sub->showMaximized();
        } else {
            w->show();
        }
        if (openingFocus && w->isAncestorOf(openingFocus)) {
            openingFocus->setFocus();
            if (scroll)
                scrollIntoView(scroll, openingFocus);
        }
    }
    if (QMdiSubWindow* sub = subWindowOf(w)) {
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
