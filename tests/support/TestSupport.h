#pragma once
// Shared helpers for the Qt Test executables.
#include <QApplication>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace TestSupport {

// A real double click: press, release, double-click, release. QTest::mouseDClick sends only
// the double-click event, which no real mouse does. pos defaults to the widget's centre.
void doubleClick(QWidget* widget, QPoint pos = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);

// Runs act on the modal window of type T as soon as it is up, from inside its event loop:
// call it before the code that opens the window and blocks.
template <class T> void whenModalShows(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

} // namespace TestSupport
