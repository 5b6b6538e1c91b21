// The Debug Output panel on its own (its box, pop-up menu, Copy and Clear), and in the main
// window: the hidden Compile menu, and a compile shown in the docked panel.
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "build/frmBuild.h"
#include "build/frmOutput.h"
#include "platform/DockHost.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "BuildTestSupport.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class tst_frmOutput : public QObject {
    Q_OBJECT

private slots:
    void panelShape()
    {
        frmOutput panel;
        QCOMPARE(panel.objectName(), QString("frmOutput"));
        QCOMPARE(panel.windowTitle(), QString("Debug - stdout"));
        QPlainTextEdit* box = panel.txtOut();
        QCOMPARE(box->objectName(), QString("txtOut"));
        QVERIFY(box->isReadOnly());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!panel.cmdStop()->isVisibleTo(&panel));

        QStringList items;
        for (QAction* item : panel.MEdit()->actions())
            items << QString("%1 %2 %3").arg(item->objectName(), item->isSeparator() ? "-" : item->text(),
                                             item->isEnabled() ? "on" : "off");
        QCOMPARE(items, (QStringList{"MCopy &Copy on", "MSave &Save to file... off", "MNone1 - on",
                                     "MClear C&lear on"}));
    }

    // Copy puts the whole text on the clipboard, an empty box an empty text; Clear empties the
    // box. Stop with nothing running does nothing.
    void copyAndClear_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("lines") << "a\r\nb\rc\n" << "a\nb\nc\n";
    }
    void copyAndClear()
    {
        QFETCH(QString, text);
        QFETCH(QString, copied);
        ScopedFakePlatform fake;
        fake.clipboard().contents = "before";
        frmOutput panel;
        panel.SetText(text);
        panel.MEdit()->findChild<QAction*>("MCopy")->trigger();
        QCOMPARE(fake.clipboard().contents, copied);
        panel.cmdStop_Click();
        panel.MEdit()->findChild<QAction*>("MClear")->trigger();
        QCOMPARE(panel.Text(), QString());
    }

    // A long output goes into the box in slices: it arrives whole, line ends as line feeds,
    // the caret at its end.
    void longOutputArrivesWhole_data()
    {
        QTest::addColumn<QString>("text");
        QString lines;
        for (int i = 0; lines.size() < 700 * 1024; ++i)
            lines += QString("line %1: warning: something the compiler says\r\n").arg(i);
        QTest::newRow("many lines") << lines;
        QTest::newRow("one line longer than a slice") << "start " + QString(600 * 1024, 'x') + "\nend";
    }
    void longOutputArrivesWhole()
    {
        QFETCH(QString, text);
        ScopedFakePlatform fake;
        fake.shell().captureResult.text = text;
        frmOutput panel;
        panel.RunCaptured(platform::CaptureRequest());
        QCOMPARE(panel.Text(), QString(text).replace("\r\n", "\n"));
        QCOMPARE(panel.txtOut()->textCursor().position(), panel.Text().size());
        QVERIFY(!panel.IsRunning());
    }

    // Clear while a long output is going in ends the filling: the box stays empty.
    void clearWhileFilling()
    {
        ScopedFakePlatform fake;
        fake.shell().captureResult.text = QString(300 * 1024, 'x') + "\n" + QString(300 * 1024, 'y');
        frmOutput panel;
        QTimer::singleShot(0, &panel, &frmOutput::MClear_Click);
        panel.RunCaptured(platform::CaptureRequest());
        QCOMPARE(panel.Text(), QString());
    }

    // A right click on the box pops up the menu; a left click does not.
    void rightClickShowsTheMenu()
    {
        frmOutput panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QWidget* viewport = panel.txtOut()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!panel.MEdit()->isVisible());
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(viewport, &menuEvent);
        QTRY_VERIFY(panel.MEdit()->isVisible());
        panel.MEdit()->close();
    }

    // The Compile menu stays hidden; its two items carry their commands.
    void compileMenuIsHidden()
    {
        MainWindowFixture f;
        f.loadEmpty();
        QVERIFY(!f.frame().menu("mnuBuild")->menuAction()->isVisible());
        QCOMPARE(f.frame().action("mnuCompile")->text(), QString("&Build/Compile"));
        QCOMPARE(f.frame().action("mnuCompile")->shortcut(), QKeySequence("F5"));
        QCOMPARE(f.frame().action("mnuBuildConfig")->text(), QString("&Configure Build Settings"));
        QVERIFY(!f.frame().action("MDebugOutput")->isVisible());

        QList<QWidget*> owners;
        frmBuild::SetShowModal([&](QDialog& dialog) {
            owners << dialog.parentWidget();
            QCOMPARE(dialog.objectName(), QString("frmBuild"));
        });
        f.frame().action("mnuBuildConfig")->trigger();
        frmBuild::SetShowModal({});
        QCOMPARE(owners, QList<QWidget*>{&f.frame()});
    }

    // F5 on a document: it is saved, the compiler runs on it, and the panel comes up checked in
    // the View menu with what the compiler wrote.
    void compileShowsThePanel()
    {
        MainWindowFixture f;
        const QString program = f.fake().programFolder();
        const QString compiler = f.fake().scratchFolder() + "/bin/cc";
        QVERIFY(writeBuildFile(compiler, "#!/bin/sh\n", true));
        QVERIFY(writeBuildFile(program + "/compile/bb.cmp", cmpFile("Java", "bas", compiler, "%s", "off", "off", "on")));
        const QString source = f.writeFile("game.bas", "rem\n");
        f.load(source);
        frmDoc* doc = f.doc(1);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "x");
        QVERIFY(doc->Changed);
        QVERIFY(!f.frame().fDock()->IsPanelShown("frmOutput"));
        f.fake().shell().captureResult.text = "Complete.\n";

        f.frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
        f.frame().FocusDocument(doc);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);

        QCOMPARE(f.fake().shell().captured.size(), 1);
        QCOMPARE(f.fake().shell().captured[0].start.arguments, QStringList{source});
        QVERIFY(!doc->Changed);
        QVERIFY(readBuildFile(source).startsWith("x"));
        QVERIFY(f.frame().fDock()->IsPanelShown("frmOutput"));
        QVERIFY(f.frame().action("MDebugOutput")->isChecked());
        QCOMPARE(f.frame().output()->Text(), QString("Complete.\n"));
    }
};

QTEST_MAIN(tst_frmOutput)
#include "tst_frmoutput.moc"
