#pragma once
// Shared helpers for the Qt Test executables.
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace TestSupport {

// A real double click: press, release, double-click, release. QTest::mouseDClick sends only
// the double-click event, which no real mouse does. pos defaults to the widget's centre.
void doubleClick(QWidget* widget, QPoint pos = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);

// Runs act on the modal window of type T as soon as it is up and active, from inside its event
// loop: call it before the code that opens the window and blocks. Waiting for activation matters:
// a shortcut or mnemonic key reaches only the active window, and on a loaded machine the
// activation can come well after the window is shown.
template <class T> void whenModalShows(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto waited = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, act = std::move(act)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        if (QApplication::activeWindow() != window) {
            if (!waited->isValid()) {
                waited->start();
                window->activateWindow();
            }
            // A platform that never activates it still gets the act, which then fails plainly.
            if (waited->elapsed() < 20000)
                return;
        }
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

// How rerunInChild runs the child.
struct ChildRun {
    // Runs in the child between fork and exec (set a resource limit, say): only calls that are
    // safe there (setrlimit, setsid, ...), no allocation, no Qt.
    std::function<void()> beforeExec;
    // Added to (or, with an empty value, removed from) the child's environment.
    QList<QPair<QString, QString>> environment;
    // Run as the unprivileged user "nobody" when this process is root.
    bool unprivileged = false;
    int timeoutMs = 240000;
};

// Runs the current test function (and data row) again in a child process: a copy of this test
// program, with nothing of this process's state (signal dispositions, limits, threads) but what
// run sets. The child passes only when the function ran there and passed: a child that skipped
// it, failed, ended by a signal or never ended fails the test here, with its output. In this
// process it returns true (the test then returns); in the child it returns false and the test
// goes on to do its work under the child's conditions.
//
//     if (TestSupport::rerunInChild({.beforeExec = [] { limitAddressSpace(); }}))
//         return;
bool rerunInChild(const ChildRun& run);
// Between fork and exec: the child starts as a program started from a shell does, with every
// signal at its default and none blocked.
void resetSignalsInChild();
// True in a child that rerunInChild started.
bool inRerunChild();

// Caps the address space of this process (RLIMIT_AS) for the scope, at what it maps when the
// cap is set and room bytes more: the program runs short of memory without first using up the
// machine's. Set it in a child of rerunInChild, once the program has made the threads it keeps
// (each reserves address space of its own), and start that child with MALLOC_ARENA_MAX=1, so a
// thread the program makes later does not reserve an allocation arena out of the room.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 room);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    quint64 m_old = quint64(-1);
};

// Permissions do not bind root, and CI runs the tests as root. A test of permissions calls this
// first: as root it runs the current test function (and data row) again in a child process as
// the unprivileged user "nobody", records the child's failure as its own and returns true (the
// test then returns); as any other user (or in such a child) it returns false and the test goes
// on.
//
//     if (TestSupport::rerunUnprivileged())
//         return;
bool rerunUnprivileged();

// Runs the current test function (and data row) again in a child process, as rerunInChild
// does, with the child's private memory (its heap and anonymous mappings: RLIMIT_DATA) held to
// bytes, as a machine short of memory holds it. In a build with the address checker, whose
// shadow memory no such limit leaves room for, the test is skipped (true as well).
//
//     if (TestSupport::rerunWithDataLimit(400 << 20))
//         return;
bool rerunWithDataLimit(qint64 bytes);

// Limits the size of the files this process writes, for the scope: a write past it fails (as on
// a full disk) instead of ending the process. It binds every user, root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 m_old = -1;
    void (*m_oldSignal)(int) = nullptr;
};

} // namespace TestSupport
