// Tool windows exist once, as maximised children of the main window's MDI area.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/ToolWindows.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "build/frmCompile.h"
#include "graphics/animator/frmAnimator.h"
#include "graphics/common/CodeBox.h"
#include "graphics/playfield_multisprite/frmPlayfield.h"
#include "graphics/playfield_standard/frmPlayfield2.h"
#include "graphics/sprite/frmSpriteEdit.h"
#include "support/MainWindowFixture.h"

// A tool window whose contents show whether it is the same instance.
class frmSample : public QWidget {
    Q_OBJECT
public:
    frmSample()
    {
        ++created;
        setWindowTitle("Sample Tool");
        box = new QLineEdit(this);
    }
    static inline int created = 0;
    QLineEdit* box;
};

class tst_toolwindows : public QObject {
    Q_OBJECT

    // Loads the main window and makes it the active one, so keys sent to it reach its focus.
    static bool loadActive(MainWindowFixture& f)
    {
        f.load();
        f.frame().activateWindow();
        return QTest::qWaitForWindowActive(&f.frame());
    }
    // The tool in the active sub-window, as the Tools menu shows it.
    static QWidget* shownTool(MainWindowFixture& f)
    {
        QMdiSubWindow* sub = f.frame().mdiArea()->activeSubWindow();
        auto* scroll = sub ? qobject_cast<QScrollArea*>(sub->widget()) : nullptr;
        return scroll ? scroll->widget() : nullptr;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init()
    {
        frmSample::created = 0;
    }

    void showsOneInstanceMaximised()
    {
        QMdiArea area;
        area.resize(600, 400);
        area.show();
        ToolWindows::setMdiArea(&area);
        QVERIFY(!ToolWindows::isOpenAndVisible<frmSample>());
        QVERIFY(!ToolWindows::find<frmSample>());
        QCOMPARE(frmSample::created, 0);

        frmSample* first = ToolWindows::show<frmSample>();
        first->box->setText("kept");
        QCOMPARE(first->objectName(), QString("frmSample"));
        QMdiSubWindow* sub = ToolWindows::subWindowOf(first);
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("Sample Tool"));
        QVERIFY(ToolWindows::isOpenAndVisible<frmSample>());

        frmSample* again = ToolWindows::show<frmSample>();
        QCOMPARE(again, first);
        QCOMPARE(again->box->text(), QString("kept"));
        QCOMPARE(frmSample::created, 1);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(area.activeSubWindow(), sub);
        ToolWindows::setMdiArea(nullptr);
    }

    void closingDestroysIt()
    {
        QMdiArea area;
        area.show();
        ToolWindows::setMdiArea(&area);
        QPointer<frmSample> first = ToolWindows::show<frmSample>();
        first->box->setText("gone");
        QVERIFY(ToolWindows::subWindowOf(first)->close());
        // Shown again before the closed one is deleted: a fresh window all the same.
        QVERIFY(!ToolWindows::isOpenAndVisible<frmSample>());
        frmSample* second = ToolWindows::show<frmSample>();
        QVERIFY(second != first.data());
        QVERIFY(second->box->text().isEmpty());
        settle();
        QVERIFY(!first);
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(frmSample::created, 2);
        ToolWindows::setMdiArea(nullptr);
    }

    void minimisedCountsAsOpen()
    {
        QMdiArea area;
        area.show();
        ToolWindows::setMdiArea(&area);
        frmSample* tool = ToolWindows::show<frmSample>();
        ToolWindows::subWindowOf(tool)->showMinimized();
        QVERIFY(ToolWindows::isOpenAndVisible<frmSample>());
        QCOMPARE(ToolWindows::show<frmSample>(), tool);
        ToolWindows::setMdiArea(nullptr);
    }

    // The menu launchers: one window each, in front, while the document stays the active one.
    void menuLaunchers()
    {
        MainWindowFixture f;
        f.load();
        f.frame().action("mnuSpriteEditor")->trigger();
        f.frame().action("mnuSpriteEditor")->trigger();
        f.frame().action("mnucmprun")->trigger();
        int sprites = 0;
        int compiles = 0;
        for (QMdiSubWindow* sub : f.frame().mdiArea()->subWindowList()) {
            sprites += sub == ToolWindows::subWindowOf(ToolWindows::find<frmSpriteEdit>());
            compiles += sub == ToolWindows::subWindowOf(ToolWindows::find<frmCompile>());
        }
        QCOMPARE(sprites, 1);
        QCOMPARE(compiles, 1);
        QVERIFY(ToolWindows::isOpenAndVisible<frmSpriteEdit>());
        QCOMPARE(f.frame().mdiArea()->activeSubWindow(),
                 ToolWindows::subWindowOf(ToolWindows::find<frmCompile>()));
        QVERIFY(f.frame().mdiArea()->activeSubWindow()->isMaximized());
        QCOMPARE(modApp::CurrentDoc, qint16(1));
    }

    // Opened from the Tools menu, a tool window has the keyboard focus where it opens with it,
    // so what the user types next goes there.
    void focusOnOpening_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("focused");
        QTest::newRow("multisprite playfield editor") << "mnuPlayfieldEditor" << "txtFrm";
        QTest::newRow("sprite animator") << "mnuAnimate" << "cmdProcess";
    }
    void focusOnOpening()
    {
        QFETCH(QString, item);
        QFETCH(QString, focused);
        MainWindowFixture f;
        QVERIFY(loadActive(f));
        f.frame().action(item)->trigger();
        QWidget* tool = shownTool(f);
        QVERIFY(tool);
        QTRY_COMPARE(QApplication::focusWidget(), tool->findChild<QWidget*>(focused));
    }

    // At the main window's first-run size the control that takes the keys when a tool opens
    // lies beyond the part of the tool the window shows: the tool opens scrolled to it, so the
    // user sees where a stray key lands.
    void openingFocusInSight_data() { focusOnOpening_data(); }
    void openingFocusInSight()
    {
        QFETCH(QString, item);
        QFETCH(QString, focused);
        MainWindowFixture f;
        QVERIFY(loadActive(f));
        QCOMPARE(f.frame().size(), QSize(672, 376));
        f.frame().action(item)->trigger();
        auto* scroll = qobject_cast<QScrollArea*>(f.frame().mdiArea()->activeSubWindow()->widget());
        QVERIFY(scroll);
        QWidget* control = scroll->widget()->findChild<QWidget*>(focused);
        QVERIFY(control);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        // The condition the test is about: the window is too small for the whole tool.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0);
        // As much of the control as the view holds is in sight, from its top-left corner (a code
        // box is taller than the window), and so is the caret of a box that takes text.
        const QRect view = scroll->viewport()->rect();
        const QRect inView(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        const QRect seen = inView & view;
        QVERIFY2(seen.topLeft() == inView.topLeft() && seen.size() == inView.size().boundedTo(view.size()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6x%7")
                                .arg(focused)
                                .arg(inView.x())
                                .arg(inView.y())
                                .arg(inView.width())
                                .arg(inView.height())
                                .arg(view.width())
                                .arg(view.height())));
        if (control->testAttribute(Qt::WA_InputMethodEnabled)) {
            const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            QVERIFY(view.contains(caret.translated(inView.topLeft())));
        }
    }

    // In a main window maximised on a 1024x768 screen the window holds all but the bottom of the
    // multisprite editor, and the code box that takes the keys is in sight with its caret: the
    // tool opens unscrolled, its "Playfield Height" frame and the code box's Clear button in view.
    void openingFocusInSightScrollsNothing_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("whole screen") << 768;
        QTest::newRow("below a title bar") << 748;
    }
    void openingFocusInSightScrollsNothing()
    {
        QFETCH(int, height);
        MainWindowFixture f;
        QVERIFY(loadActive(f));
        f.frame().resize(1024, height);
        f.frame().action("mnuPlayfieldEditor")->trigger();
        auto* scroll = qobject_cast<QScrollArea*>(f.frame().mdiArea()->activeSubWindow()->widget());
        QVERIFY(scroll);
        QWidget* tool = scroll->widget();
        QWidget* box = tool->findChild<QWidget*>("txtFrm");
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The condition the test is about: the window is too small for the whole tool.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
        const QRect view = scroll->viewport()->rect();
        for (const char* name : {"Frame3", "Command2"}) {
            QWidget* control = tool->findChild<QWidget*>(name);
            QVERIFY2(view.contains(QRect(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size())),
                     name);
        }
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(view.contains(caret.translated(box->mapTo(scroll->viewport(), QPoint(0, 0)))));
    }

    // Right after opening, typing goes into the multisprite editor's code box, and Space on the
    // animator presses "Create Code": keys sent to the main window, as the user's keyboard does.
    void typingAfterOpening()
    {
        MainWindowFixture f;
        QVERIFY(loadActive(f));
        f.frame().action("mnuPlayfieldEditor")->trigger();
        for (char key : QByteArray("rem"))
            QTest::keyClick(f.frame().windowHandle(), key);
        QCOMPARE(ToolWindows::find<frmPlayfield>()->findChild<CodeBox*>("txtFrm")->text(),
                 QString("rem"));

        f.frame().action("mnuAnimate")->trigger();
        QTest::keyClick(f.frame().windowHandle(), Qt::Key_Space);
        QVERIFY(ToolWindows::find<frmAnimator>()->findChild<CodeBox*>("txtFrm")->text().contains(
            "player0:"));
    }

    // Tab moves on from a code box as from any other control, and from the last control of a
    // window it comes round to the first one of the same window.
    void tabMovesOn_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("back");  // Shift+Tab
        QTest::newRow("multisprite code box")
            << "mnuPlayfieldEditor" << "txtFrm" << "cmdCreate" << false;
        QTest::newRow("animator code box") << "mnuAnimate" << "txtFrm3" << "Command2" << false;
        QTest::newRow("standard code box") << "mnuStdPlayfield" << "txtFrm2" << "Command2" << false;
        QTest::newRow("standard after Clear All")
            << "mnuStdPlayfield" << "cmdClearAll" << "Command4" << false;
        QTest::newRow("standard back from Copy to Clipboard")
            << "mnuStdPlayfield" << "Command4" << "cmdClearAll" << true;
    }
    void tabMovesOn()
    {
        QFETCH(QString, item);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, back);
        MainWindowFixture f;
        QVERIFY(loadActive(f));
        f.frame().action(item)->trigger();
        QWidget* tool = shownTool(f);
        QVERIFY(tool);
        QWidget* start = tool->findChild<QWidget*>(from);
        start->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(f.frame().windowHandle(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), tool->findChild<QWidget*>(to));
        for (CodeBox* box : tool->findChildren<CodeBox*>())
            QCOMPARE(box->text(), QString());
    }

    // At the main window's first-run size a tool window keeps its design size inside a scroll
    // area: the user scrolls to a control the window would cut off and presses it.
    void everyControlIsReachableAtTheFirstRunSize_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("codeBox");
        QTest::newRow("sprite editor") << "mnuSpriteEditor" << "cmdProcess" << "txtFrm";
        QTest::newRow("compile and run") << "mnucmprun" << "cmdLoad" << "";
        QTest::newRow("standard playfield editor") << "mnuStdPlayfield" << "" << "";
        QTest::newRow("multisprite playfield editor") << "mnuPlayfieldEditor" << "" << "";
        QTest::newRow("sprite animator") << "mnuAnimate" << "" << "";
    }
    void everyControlIsReachableAtTheFirstRunSize()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, codeBox);
        MainWindowFixture f;
        f.load();
        f.frame().action(item)->trigger();
        QMdiSubWindow* sub = f.frame().mdiArea()->activeSubWindow();
        QVERIFY(sub);
        auto* scroll = qobject_cast<QScrollArea*>(sub->widget());
        QVERIFY(scroll);
        QWidget* tool = scroll->widget();
        QVERIFY(tool->sizeHint().isValid());
        QVERIFY(tool->width() >= tool->sizeHint().width());
        QVERIFY(tool->height() >= tool->sizeHint().height());
        // Whatever the window cuts off can be scrolled to.
        const QSize shown = scroll->viewport()->size();
        QCOMPARE(scroll->verticalScrollBar()->maximum(), qMax(0, tool->height() - shown.height()));
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), qMax(0, tool->width() - shown.width()));
        if (button.isEmpty())
            return;

        auto* target = tool->findChild<QPushButton*>(button);
        QVERIFY(target);
        scroll->ensureWidgetVisible(target);
        const QRect inView(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
        QVERIFY(scroll->viewport()->rect().contains(inView));
        if (codeBox.isEmpty()) {
            f.fake().prompter().answer(platform::MsgAnswer::Ok);
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(f.fake().prompter().messages.size(), 1);  // the load ran and reported
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(tool->findChild<QPlainTextEdit*>(codeBox)->toPlainText().contains("player0:"));
    }
};

QTEST_MAIN(tst_toolwindows)
#include "tst_toolwindows.moc"
