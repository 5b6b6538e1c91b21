// Playback of the animator's three frames in its Animation preview, on the injected clock: the
// frame shown at each wait, the waits for the chosen speed and cycles, what the user may do
// during a wait, and closing the window in the middle of a run.
#include "app/ToolWindows.h"
#include "graphics/animator/frmAnimator.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/PixelGrid.h"
#include "support/FakePlatform.h"
#include "support/MouseHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace graphics;

namespace {

constexpr int kAnimation = 384; // first cell of the Animation preview

QList<quint32> block(const PixelGrid* previews, int number)
{
    return previews->colours().mid((number - 1) * 128, 128);
}

// Which frame preview the Animation preview shows: "1", "2" or "3", "-" for none of them.
QString frameShown(const PixelGrid* previews)
{
    const QList<quint32> shown = block(previews, 4);
    for (int frame = 1; frame <= 3; ++frame) {
        if (shown == block(previews, frame))
            return QString::number(frame);
    }
    return QStringLiteral("-");
}

struct Player {
    frmAnimator form;
    PixelGrid* pf0;
    PixelGrid* mirror;
    QComboBox* cycles;
    QComboBox* speed;
    FakeClock& clock;
    QString shown; // the frame on show at each wait, in order

    explicit Player(FakeClock& fakeClock) : clock(fakeClock)
    {
        form.show();
        pf0 = form.findChild<PixelGrid*>("pf0");
        mirror = form.findChild<PixelGrid*>("txtMirror");
        cycles = form.findChild<QComboBox*>("cmbFrame");
        speed = form.findChild<QComboBox*>("cmbSpeed");
        // Three frames told apart by one pixel each; frame 2 stays blank.
        MouseHelpers::clickCell(pf0, 0);
        MouseHelpers::clickCell(pf0, 256 + 2);
    }
    void press(const char* name)
    {
        auto* w = form.findChild<QWidget*>(name);
        MouseHelpers::click(w, w->rect().center());
    }
    // Runs "Animate"; during the n-th wait (from 1) duringWait(n) acts as the user would.
    void animate(const std::function<void(int)>& duringWait = {})
    {
        clock.onPause = [this, duringWait](double) {
            shown += frameShown(mirror);
            if (duringWait)
                duringWait(int(shown.size()));
        };
        press("cmdStart");
        clock.onPause = nullptr;
    }
};

} // namespace

class tst_AnimatorPlayback : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fake = std::make_unique<ScopedFakePlatform>(); }
    void cleanup() { m_fake.reset(); }

    void runs_data();
    void runs();
    void lowerRowsPlayInTheEightPixelSize();
    void speedEditCountsFromTheNextWaitCyclesEditNot();
    void editsDuringAWait_data();
    void editsDuringAWait();
    void animateDuringARunIsDropped();
    void closingDuringARunEndsIt_data();
    void closingDuringARunEndsIt();

private:
    std::unique_ptr<ScopedFakePlatform> m_fake;
};

void tst_AnimatorPlayback::runs_data()
{
    QTest::addColumn<QString>("cycles");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("shown");      // the frame on show at each wait
    QTest::addColumn<QList<double>>("waits");
    QTest::addColumn<bool>("played");        // the Animation preview ends on frame 3

    QTest::newRow("as opened") << "1" << "1" << "123" << QList<double>(3, 0.9) << true;
    QTest::newRow("2 cycles, speed 5") << "2" << "5" << "123123" << QList<double>(6, 0.5) << true;
    QTest::newRow("speed 9") << "1" << "9" << "123" << QList<double>(3, 0.1) << true;
    QTest::newRow("speed 9.0") << "1" << "9.0" << "123" << QList<double>(3, 0.1) << true;
    QTest::newRow("cycles 2.5") << "2.5" << "3" << "123123" << QList<double>(6, 0.7) << true;
    QTest::newRow("cycles 3.5") << "3.5" << "8" << QString("123").repeated(4)
                                << QList<double>(12, 0.2) << true;
    QTest::newRow("cycles with a blank") << " 3" << "2" << QString("123").repeated(3)
                                         << QList<double>(9, 0.8) << true;
    QTest::newRow("cycles with words") << "3 times" << "2" << QString("123").repeated(3)
                                       << QList<double>(9, 0.8) << true;
    for (const char* cycles : {"0", "-3", "", "abc", "32768"})
        QTest::addRow("cycles '%s'", cycles) << cycles << "1" << "" << QList<double>() << false;
    // No wait at all: the run ends at once on frame 3.
    for (const char* speed : {"0", "10", "4.5", "", "fast"})
        QTest::addRow("speed '%s'", speed) << "2" << speed << "" << QList<double>() << true;
}

void tst_AnimatorPlayback::runs()
{
    QFETCH(QString, cycles);
    QFETCH(QString, speed);
    QFETCH(QString, shown);
    QFETCH(QList<double>, waits);
    QFETCH(bool, played);
    Player p(m_fake->clock());
    p.cycles->setEditText(cycles);
    p.speed->setEditText(speed);
    p.animate();
    QCOMPARE(p.shown, shown);
    QCOMPARE(m_fake->clock().waits, waits);
    if (played) // cell for cell, the off colour of the untouched cells included
        QCOMPARE(block(p.mirror, 4), block(p.mirror, 3));
    else
        QCOMPARE(block(p.mirror, 4), QList<quint32>(128, kWindowFrame));
    QVERIFY(!p.form.isPlaying());
    // Nothing is restored after a run.
    QCOMPARE(p.cycles->currentText(), cycles);
    QCOMPARE(p.speed->currentText(), speed);
}

void tst_AnimatorPlayback::lowerRowsPlayInTheEightPixelSize()
{
    Player p(m_fake->clock());
    p.press("opt8");
    MouseHelpers::clickCell(p.pf0, 256 + 2); // frame 3 told apart again after the clearing
    // A click on the cover sets the hidden cell beneath it, and the playback shows it.
    MouseHelpers::click(&p.form, p.pf0->cellRect(100).center() + p.pf0->pos());
    p.animate();
    QCOMPARE(p.shown, QStringLiteral("123"));
    QCOMPARE(p.mirror->colour(kAnimation + 100), kWindowFrame); // frame 3 on show at the end
    p.shown.clear();
    p.animate([&](int wait) {
        if (wait == 1)
            QCOMPARE(p.mirror->colour(kAnimation + 100), kRed);
    });
}

void tst_AnimatorPlayback::speedEditCountsFromTheNextWaitCyclesEditNot()
{
    Player p(m_fake->clock());
    p.cycles->setEditText(QStringLiteral("2"));
    p.animate([&](int wait) {
        if (wait == 2) {
            p.speed->lineEdit()->selectAll();
            QTest::keyClicks(p.speed->lineEdit(), QStringLiteral("7"));
            p.cycles->setEditText(QStringLiteral("5"));
        }
    });
    QCOMPARE(p.shown, QStringLiteral("123123"));
    QCOMPARE(m_fake->clock().waits, QList<double>({0.9, 0.9, 0.3, 0.3, 0.3, 0.3}));
}

void tst_AnimatorPlayback::editsDuringAWait_data()
{
    QTest::addColumn<QString>("action"); // done during the first wait, frame 1 on show
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("codeBlocks");
    QTest::newRow("draw in frame 2") << "draw" << "123" << 0;
    QTest::newRow("clear") << "cmdClear" << "1--" << 0;
    QTest::newRow("choose 8 pixels") << "opt8" << "1--" << 0;
    QTest::newRow("create code") << "cmdProcess" << "123" << 1;
}

void tst_AnimatorPlayback::editsDuringAWait()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QFETCH(int, codeBlocks);
    Player p(m_fake->clock());
    QList<quint32> frame2AtItsWait;
    p.animate([&](int wait) {
        if (wait == 1 && action == "draw")
            MouseHelpers::clickCell(p.pf0, 128 + 77);
        else if (wait == 1)
            p.press(action.toLatin1().constData());
        if (wait == 2)
            frame2AtItsWait = block(p.mirror, 4);
    });
    // After a clear every frame is all off; "-" only tells that the blank frames no longer
    // differ from one another.
    if (action == "draw") {
        QCOMPARE(frame2AtItsWait.count(kRed), 1);
        QCOMPARE(frame2AtItsWait[77], kRed);
    } else if (shown.contains('-')) {
        QCOMPARE(frame2AtItsWait, QList<quint32>(128, kWindowFrame));
        QCOMPARE(block(p.mirror, 4), QList<quint32>(128, kWindowFrame));
    } else {
        QCOMPARE(p.shown, shown);
    }
    QCOMPARE(m_fake->clock().waits.size(), 3);
    auto* box = p.form.findChild<CodeBox*>("txtFrm3");
    QCOMPARE(box->text().count(QStringLiteral("player0:")), codeBlocks);
}

void tst_AnimatorPlayback::animateDuringARunIsDropped()
{
    Player p(m_fake->clock());
    int presses = 0;
    p.animate([&](int) {
        if (presses++ < 2)
            p.press("cmdStart");
    });
    QCOMPARE(p.shown, QStringLiteral("123"));
    QCOMPARE(m_fake->clock().waits.size(), 3);
    // Once the run is over, "Animate" plays again.
    p.shown.clear();
    p.animate();
    QCOMPARE(p.shown, QStringLiteral("123"));
}

void tst_AnimatorPlayback::closingDuringARunEndsIt_data()
{
    QTest::addColumn<bool>("deletedAtOnce");
    // The program's wait runs the event loop, which deletes the closed window during the wait.
    QTest::newRow("deleted during the wait") << true;
    QTest::newRow("deleted after the run") << false;
}

void tst_AnimatorPlayback::closingDuringARunEndsIt()
{
    QFETCH(bool, deletedAtOnce);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    ToolWindows::setMdiArea(&area);
    QPointer<frmAnimator> form = ToolWindows::show<frmAnimator>();
    auto* pf0 = form->findChild<PixelGrid*>("pf0");
    MouseHelpers::clickCell(pf0, 5);
    form->findChild<QComboBox*>("cmbFrame")->setEditText(QStringLiteral("3"));

    FakeClock& clock = m_fake->clock();
    clock.onPause = [&](double) {
        if (clock.waits.size() != 2 || !form)
            return;
        // Close whatever holds the window in the MDI area, as its close button does.
        if (QMdiSubWindow* sub = ToolWindows::subWindowOf(form))
            sub->close();
        if (deletedAtOnce)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto* start = form->findChild<QWidget*>("cmdStart");
    MouseHelpers::click(start, start->rect().center());
    clock.onPause = nullptr;
    if (deletedAtOnce)
        QCOMPARE(clock.waits.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    QVERIFY(!ToolWindows::find<frmAnimator>());
    QVERIFY(area.subWindowList().isEmpty());

    // A fresh window plays as usual.
    frmAnimator* again = ToolWindows::show<frmAnimator>();
    auto* start2 = again->findChild<QWidget*>("cmdStart");
    clock.waits.clear();
    MouseHelpers::click(start2, start2->rect().center());
    QCOMPARE(clock.waits, QList<double>(3, 0.9));
    ToolWindows::setMdiArea(nullptr);
}

QTEST_MAIN(tst_AnimatorPlayback)
#include "tst_animator_playback.moc"
