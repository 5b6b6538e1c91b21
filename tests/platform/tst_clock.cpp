// The timed wait: runs pending events first, keeps handling events while it waits, and
// survives a window being closed and deleted in the middle of it.
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace platform;

// One Qt clock serves every test function, made along with the test object.
class tst_Clock : public QObject {
    Q_OBJECT
    std::unique_ptr<Clock> m_clock = createQtClock();

private slots:
    void secondsSinceMidnightIsWithinADay()
    {
        const double now = m_clock->secondsSinceMidnight();
        QVERIFY(now >= 0.0);
        // A day has 86400 seconds, so the value must lie in [0, 86400).
        QVERIFY(now < 86400.0);
    }

    void pendingEventsRunEvenWithoutAWait_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
    }
    void pendingEventsRunEvenWithoutAWait()
    {
        QFETCH(double, seconds);
        bool ran = false;
        // Queued, so it runs only when events are processed. pause must process them even for a
        // wait of zero or less.
        QMetaObject::invokeMethod(this, [&] { ran = true; }, Qt::QueuedConnection);
        m_clock->pause(seconds);
        QVERIFY(ran);
    }

    void waitsAndStaysResponsive()
    {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(5);
        QElapsedTimer elapsed;
        elapsed.start();
        m_clock->pause(0.08);
        // 80 ms were asked for, and 75 allows 5 ms of slack. A 5 ms ticker firing at least twice
        // shows that events ran during the wait.
        QVERIFY(elapsed.elapsed() >= 75);
        QVERIFY2(ticks >= 2, "events were not handled during the wait");
    }

    void windowClosedDuringTheWaitIsSafe()
    {
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // The window is the single shot's context and is deleted once closed, all while pause is
        // running.
        QTimer::singleShot(10, window, [w = window.data()] { w->close(); });
        m_clock->pause(0.05);
        // QTRY_VERIFY keeps processing events until the deferred deletion has run.
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(tst_Clock)
#include "tst_clock.moc"
