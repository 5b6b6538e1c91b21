// The Debug Output panel on its own (its box, pop-up menu, Copy and Clear), and in the main
// window: the hidden Compile menu, and a compile shown in the docked panel.
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "build/frmBuild.h"
#include "build/frmOutput.h"
#include "platform/DockHost.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"
#include "BuildTestSupport.h"

#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// A process that has ended, whether or not its parent has collected it yet.
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype close = fields.lastIndexOf(')');
    return close < 0 || fields.mid(close + 2, 1) == "Z";
}

// The compiler of the real-compiler cases: says it started, starts a child that would run for
// five minutes and holds the output, and leaves the child's process number in child.pid.
QByteArray compilerWithAChild(const QByteArray& tail)
{
    return "#!/bin/sh\necho started\nsleep 300 &\necho $! > child.pid.tmp\nmv child.pid.tmp child.pid\n" + tail;
}

} // namespace

class tst_frmOutput : public QObject {
    Q_OBJECT

    // A main window with one document, game.bas, whose build configuration runs script as its
    // compiler with the output captured, on the real process starter.
    struct RealCompile {
        MainWindowFixture f;
        QString folder;
        frmDoc* doc = nullptr;
        explicit RealCompile(const QByteArray& script)
        {
            const QString compiler = f.fake().scratchFolder() + "/bin/cc";
            writeBuildFile(compiler, script, true);
            writeBuildFile(f.fake().programFolder() + "/compile/bb.cmp",
                           cmpFile("Basic", "bas", compiler, "%s", "off", "off", "on"));
            folder = f.fake().scratchFolder();
            f.load(f.writeFile("game.bas", "rem\n"));
            doc = f.doc(1);
            platform::setShell(platform::createQtShell());
        }
        // Presses F5 in the document, as the user does; returns when the compile has ended.
        void pressF5()
        {
            f.frame().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
            f.frame().FocusDocument(doc);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        }
        QString panelText() { return f.frame().output()->Text(); }
        // The child's number once the compiler has written it; 0 before.
        qint64 child() const
        {
            QFile file(folder + "/child.pid");
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
        }
    };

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
        const QString lines = QString(text).replace("\r\n", "\n");
        QCOMPARE(panel.Text(), lines);
        QVERIFY(panel.txtOut()->textCursor().atEnd());
        QVERIFY(!panel.IsRunning());
        // Copied by the user, all of it or a part, the lines come out as they went in, a line
        // the box shows in pieces whole.
        panel.MEdit()->findChild<QAction*>("MCopy")->trigger();
        QCOMPARE(fake.clipboard().contents, lines);
        QTextCursor part(panel.txtOut()->document());
        part.setPosition(3);
        part.setPosition(40000, QTextCursor::KeepAnchor);
        panel.txtOut()->setTextCursor(part);
        panel.txtOut()->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.size() > 39000);
        QCOMPARE(copied, lines.mid(3, copied.size()));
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

    // With real compilers: the panel holds everything written until the output closed, a
    // background child's later lines too, and a line that is not UTF-8 spoils no other line.
    void compileShowsAllTheOutput_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a background child's later lines")
            << QByteArray("#!/bin/sh\necho early\n(sleep 0.5; echo late) &\nexit 1\n") << "early\nlate\n";
        QTest::newRow("a Windows-1252 line among UTF-8 ones")
            << QByteArray("#!/bin/sh\nprintf 'na\\303\\257ve\\r\\ncaf\\351\\r\\n\\342\\202\\254 5\\r\\n'\n")
            << QStringLiteral(u"na\u00efve\ncaf\u00e9\n\u20ac 5\n");
    }
    void compileShowsAllTheOutput()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, shown);
        RealCompile compile(script);
        compile.pressF5();
        QCOMPARE(compile.panelText(), shown);
    }

    // Stop in the panel ends the whole compile: the compiler and the child it started, also
    // when the compiler is gone and only its child keeps the output open.
    void stopEndsTheWholeCompile_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("the compiler waits for its child") << QByteArray("wait\n");
        QTest::newRow("the compiler has exited, its child holds the output") << QByteArray("exit 0\n");
    }
    void stopEndsTheWholeCompile()
    {
        QFETCH(QByteArray, tail);
        RealCompile compile(compilerWithAChild(tail));
        QPushButton* stop = compile.f.frame().output()->cmdStop();
        qint64 child = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            child = compile.child();
            if (child > 0 && stop->isVisible()) {
                poll.stop();
                stop->click();
            }
        });
        poll.start();
        compile.pressF5();
        QCOMPARE(compile.panelText(), QString("started\nCompilation stopped."));
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(child), 10000);
    }

    // A compiler that writes without end: Stop ends it, and the panel holds the most recent
    // output (no more than the program keeps) after a line saying how much went before, then
    // "Compilation stopped.". The compile runs in a process whose memory is held to 400 MB.
    void endlessOutputIsKeptBounded_data()
    {
        QTest::addColumn<QByteArray>("writer");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("yes") << QByteArray("yes") << "y";
        const QByteArray longLine = "game.bas (1): warning: " + QByteArray(1000, 'w');
        QTest::newRow("long lines") << "yes '" + longLine + "'" << QString::fromLatin1(longLine);
        QTest::newRow("no line ends") << QByteArray("tr '\\0' y < /dev/zero") << QString();
    }
    void endlessOutputIsKeptBounded()
    {
        QFETCH(QByteArray, writer);
        QFETCH(QString, lastLine);
        if (TestSupport::rerunWithDataLimit(400 << 20))
            return;
        // 300 MB first, then a mark, then output without end from the compiler itself.
        RealCompile compile("#!/bin/sh\necho $$ > compiler.pid\n" + writer + " | head -c 300000000\n"
                            "touch flooded.flag\nexec " + writer + "\n");
        QPushButton* stop = compile.f.frame().output()->cmdStop();
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (QFile::exists(compile.folder + "/flooded.flag") && stop->isVisible()) {
                poll.stop();
                stop->click();
            }
        });
        poll.start();
        compile.pressF5();

        const QString text = compile.panelText();
        const QString dropped = text.left(text.indexOf('\n'));
        QVERIFY2(QRegularExpression(R"(^\[\.\.\. \d+\.\d (MiB|GiB) of earlier output dropped \.\.\.\]$)")
                     .match(dropped).hasMatch(),
                 qPrintable(dropped.left(200)));
        QVERIFY(text.endsWith("\nCompilation stopped."));
        const QStringView kept = QStringView(text).sliced(dropped.size() + 1).chopped(21);
        QVERIFY(kept.size() <= platform::kKeptOutput);
        QVERIFY(kept.size() > platform::kKeptOutput / 2);
        if (!lastLine.isEmpty())
            QVERIFY(kept.split(u'\n').contains(lastLine));
        QFile pid(compile.folder + "/compiler.pid");
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const qint64 compiler = pid.readAll().trimmed().toLongLong();
        QVERIFY(compiler > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(compiler), 10000);
    }

    // Closing the program during a compile ends the compile and all it started.
    void exitDuringACompileEndsIt()
    {
        RealCompile compile(compilerWithAChild("wait\n"));
        frmMain& frame = compile.f.frame();
        frmMain::SetEndProgram([] { QCoreApplication::quit(); }); // the program's own end
        qint64 child = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            child = compile.child();
            if (child > 0 && frame.output()->IsRunning()) {
                poll.stop();
                frame.action("exit")->trigger();
            }
        });
        poll.start();
        QTimer::singleShot(0, this, [&] { compile.pressF5(); });
        QCoreApplication::exec();
        frmMain::SetEndProgram([] {});
        // The frame's closing also asked the application to quit, as the last window's does:
        // that request must not end the event loops of the tests that follow.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        QVERIFY(!frame.isVisible());
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(child), 10000);
    }
};

QTEST_MAIN(tst_frmOutput)
#include "tst_frmoutput.moc"
