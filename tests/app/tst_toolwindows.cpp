// Tool windows exist once, as maximised children of the main window's MDI area.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/ToolWindows.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "build/frmCompile.h"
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
        auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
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
        QVERIFY(first->parentWidget()->close());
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
        tool->parentWidget()->showMinimized();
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
            sprites += qobject_cast<frmSpriteEdit*>(sub->widget()) != nullptr;
            compiles += qobject_cast<frmCompile*>(sub->widget()) != nullptr;
        }
        QCOMPARE(sprites, 1);
        QCOMPARE(compiles, 1);
        QVERIFY(ToolWindows::isOpenAndVisible<frmSpriteEdit>());
        QCOMPARE(f.frame().mdiArea()->activeSubWindow()->widget(), ToolWindows::find<frmCompile>());
        QVERIFY(f.frame().mdiArea()->activeSubWindow()->isMaximized());
        QCOMPARE(modApp::CurrentDoc, qint16(1));
    }
};

QTEST_MAIN(tst_toolwindows)
#include "tst_toolwindows.moc"
