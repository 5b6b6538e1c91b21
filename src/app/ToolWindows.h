#pragma once
// Shows tool windows (the graphics editors, Compile and Run, ...) as maximised children of the
// main window's MDI area. Each window class exists at most once: showing it again brings the
// open one forward with its contents kept; closing it destroys it, so the next showing starts
// afresh. The tool windows have fixed layouts: each sits in a scroll area that never shrinks it
// below its design size (its sizeHint), so every control stays within reach in a small window.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace ToolWindows {

void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// The open window registered under key, or nullptr. Never creates one.
QWidget* find(const QString& key);
// True when a window is open under key and visible. Never creates one.
bool isOpenAndVisible(const QString& key);
// Shows the window registered under key, creating it with create() when none is open.
QWidget* show(const QString& key, const std::function<QWidget*()>& create);
// True when a window is open under key and its sub-window is the area's active one.
bool isActive(const QString& key);
// The MDI sub-window holding a tool window, nullptr when it has none.
QMdiSubWindow* subWindowOf(const QWidget* window);

template <class T> T* find() { return qobject_cast<T*>(find(T::staticMetaObject.className())); }
template <class T> bool isOpenAndVisible() { return isOpenAndVisible(T::staticMetaObject.className()); }
template <class T> bool isActive() { return isActive(T::staticMetaObject.className()); }
template <class T> T* show()
{
    return static_cast<T*>(show(T::staticMetaObject.className(), [] { return new T; }));
}

} // namespace ToolWindows
