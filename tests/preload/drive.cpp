// Drives the real program from inside, as a user would, for the tests that start the program's
// own executable: loaded with LD_PRELOAD, it waits until the main window shows, then runs the
// steps named in QUENVO_DRIVE (separated by blanks), in order, each from an event of its own,
// so that a step waiting in an event loop of its own (a compile) lets the next ones run in it.
//   <name>            triggers the menu item of that name, as a click on it does
//   place:x,y,w,h     puts the main window there, as a user dragging it does
//   freeze            writes the done file, then the window's thread stops answering for good
//   signal:n          as the first step: the program sends itself signal n while its
//                     application object is being made, before any window exists
// When every step has run, it writes the file QUENVO_DRIVE_DONE names.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// The programs the driven program starts (a compiler and what it starts) are not driven.
__attribute__((constructor)) void keepOutOfChildren()
{
    ::unsetenv("LD_PRELOAD");
}

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmMain") && window->isVisible())
            return window;
    return nullptr;
}

void sayDone()
{
    QFile done(qEnvironmentVariable("QUENVO_DRIVE_DONE"));
    if (done.open(QIODevice::WriteOnly))
        done.write("done\n");
}

void runStep(QStringList steps)
{
    if (steps.isEmpty()) {
        sayDone();
        return;
    }
    const QString step = steps.takeFirst();
    // Posted before the step runs: it runs in the step's own event loop, if it has one.
    QTimer::singleShot(0, qApp, [steps] { runStep(steps); });
    QWidget* window = mainWindow();
    if (!window)
        qFatal("drive: the main window is gone before \"%s\"", qPrintable(step));
    if (step == QLatin1String("freeze")) {
        sayDone();
        for (;;)
            ::pause();
    }
    if (step.startsWith(QLatin1String("place:"))) {
        const QStringList n = step.mid(6).split(QLatin1Char(','));
        window->setGeometry(n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(), n.value(3).toInt());
        return;
    }
    QAction* item = window->findChild<QAction*>(step);
    if (!item || !item->isEnabled())
        qFatal("drive: no enabled menu item \"%s\"", qPrintable(step));
    item->trigger();
}

void startDriving()
{
    const QStringList steps = qEnvironmentVariable("QUENVO_DRIVE").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return;
    if (steps.first().startsWith(QLatin1String("signal:"))) {
        ::raise(steps.first().mid(7).toInt());
        return;
    }
    auto* wait = new QTimer(qApp);
    wait->setInterval(20);
    QObject::connect(wait, &QTimer::timeout, qApp, [wait, steps] {
        if (!mainWindow())
            return;
        wait->stop();
        wait->deleteLater();
        runStep(steps);
    });
    wait->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
