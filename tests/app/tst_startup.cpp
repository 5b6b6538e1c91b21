// The main window's start-up: its steps, the command line, and the frame it leaves.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <fcntl.h>

#include "app/DocTabStrip.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "build/frmOutput.h"
#include "platform/DockHost.h"
#include "quicknav/frmNav.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorProbe.h"
#include "support/MainWindowFixture.h"

using platform::MsgAnswer;

// Drives frmMain's start-up through MainWindowFixture: how the command line becomes a path, the
// start-up steps and their failures, and the menus, bars, panels, window arrangement and file
// drops it leaves.
class tst_startup : public QObject {
    Q_OBJECT

    // Where the Tab key moves the focus from a widget: the next shown widget in the focus
    // chain that takes the focus by Tab.
    static QWidget* nextTabStop(QWidget* from)
    {
        // The focus chain is circular, so the walk ends when it comes back to the start widget; a
        // widget with a focus proxy is passed over, since focus goes to its proxy.
        for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain())
            if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
                && !next->focusProxy())
                return next;
        return nullptr;
    }

    // Totals the keys bound to a fixed set of seven editor commands; failingStepEndsOnlyItself
    // expects none to be bound after start-up.
    static int boundKeys()
    {
        int total = 0;
        for (int command : {197, 140, 198, 161, 129, 139, 160})
            total += platform::EditorGlobals::instance().CountCommandKeys(command);
        return total;
    }

private slots:
    void commandLineQuotes_data()
    {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("plain") << QByteArray("/tmp/game.bas") << QByteArray("/tmp/game.bas");
        QTest::newRow("quoted, with a blank") << QByteArray("\"/tmp/my game.bas\"") << QByteArray("/tmp/my game.bas");
        // One leading quote and one trailing quote are removed each on its own, so either may be
        // missing.
        QTest::newRow("quote at the end only") << QByteArray("/tmp/my game.bas\"") << QByteArray("/tmp/my game.bas");
        QTest::newRow("quote at the start only") << QByteArray("\"/tmp/game.bas") << QByteArray("/tmp/game.bas");
        // Only the outermost quotes go: the inner quote, blank and quote stay, and the result is
        // one path, not two.
        QTest::newRow("two quoted paths") << QByteArray("\"/a.bas\" \"/b.bas\"") << QByteArray("/a.bas\" \"/b.bas");
        // A single quote is taken as the leading one, which leaves nothing.
        QTest::newRow("one quote") << QByteArray("\"") << QByteArray();
        QTest::newRow("two quotes") << QByteArray("\"\"") << QByteArray();
        QTest::newRow("blanks kept") << QByteArray(" /tmp/x.bas ") << QByteArray(" /tmp/x.bas ");
        // The bytes are handed on without being decoded, so a byte that is not UTF-8 survives as
        // it is.
        QTest::newRow("bytes that are not UTF-8 kept") << QByteArray("\"/tmp/caf\xe9.bas\"") << QByteArray("/tmp/caf\xe9.bas");
    }

    void commandLineQuotes()
    {
        QFETCH(QByteArray, commandLine);
        QFETCH(QByteArray, path);
        QCOMPARE(frmMain::PathFromCommandLine(commandLine), path);
    }

    void argumentsJoinWithOneBlank()
    {
        const char* const alone[] = {"quenvo"};
        // The program's own name is not part of the command line, so with no other argument the
        // line is empty.
        QCOMPARE(frmMain::CommandLineFromArguments(1, alone), QByteArray());
        const char* const split[] = {"quenvo", "\"my", "caf\xe9.bas\""};
        // Arguments are joined with one blank and their quotes and bytes are kept, so a quoted
        // name that the shell split in two is put back together.
        QCOMPARE(frmMain::CommandLineFromArguments(3, split), QByteArray("\"my caf\xe9.bas\""));
    }

    // A file named on the command line by bytes that are not UTF-8 has no name the program can
    // reach it by (it names files in UTF-8): it is told so, as Quick Nav tells it, instead of
    // being offered for creation under a look-alike name. Its UTF-8 twin, which reads the same,
    // opens, and so does a name that starts with U+FEFF, as its own file.
    void commandLineNameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("argument");   // %1: the scratch folder
        QTest::addColumn<QString>("shown");         // the name the message shows, "" when it opens
        QTest::addColumn<QString>("text");          // the text of the document that opens
        // The message shows the byte that is not UTF-8 as the literal text \xE9.
        QTest::newRow("absolute") << QByteArray("%1/caf\xe9.bas") << "%1/caf\\xE9.bas" << "";
        QTest::newRow("quoted") << QByteArray("\"%1/caf\xe9.bas\"") << "%1/caf\\xE9.bas" << "";
        QTest::newRow("relative") << QByteArray("caf\xe9.bas") << "caf\\xE9.bas" << "";
        QTest::newRow("the UTF-8 twin") << QByteArray("%1/caf\xc3\xa9.bas") << "" << "rem twin\n";
        // A name that starts with the U+FEFF bytes opens as a file of its own, not as game.bas.
        QTest::newRow("starting with U+FEFF") << QByteArray("\xef\xbb\xbfgame.bas") << "" << "rem marked\n";
    }

    void commandLineNameThatIsNotUtf8()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        MainWindowFixture f;
        const QByteArray scratch = QFile::encodeName(f.fake().scratchFolder());
        // Files are created with open on raw bytes because a QString name would be encoded as
        // UTF-8 and could not produce the byte that is not UTF-8; the QFile takes over the handle
        // and closes it when it goes.
        const auto write = [&](const QByteArray& name, const QByteArray& contents) {
            QFile file;
            const QByteArray path = scratch + '/' + name;
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            QCOMPARE(file.write(contents), contents.size());
        };
        write("caf\xe9.bas", "rem not UTF-8\n");
        write("caf\xc3\xa9.bas", "rem twin\n");
        write("game.bas", "rem game\n");
        write("\xef\xbb\xbfgame.bas", "rem marked\n");
        const QString old = QDir::currentPath();
        // The current folder is changed so that the relative argument is found, and it is put back
        // right after load, before any check can end the test.
        QDir::setCurrent(f.fake().scratchFolder());
        f.fake().prompter().answer(MsgAnswer::Yes);   // to whatever is asked
        // %1 is replaced with the scratch folder's bytes, so the argument reaches start-up as raw
        // bytes.
        f.loadWithArguments({argument.replace("%1", scratch)});
        QDir::setCurrent(old);
        if (shown.isEmpty()) {
            QVERIFY2(f.fake().prompter().messages.isEmpty(),
                     qPrintable(f.fake().prompter().messages.value(0).text));
            QVERIFY(f.doc(1));
            QCOMPARE(f.doc(1)->rt->Text(), text);
            // The stored name is the scratch folder plus the argument's last path part, so a
            // relative argument is made absolute against the current folder.
            QCOMPARE(f.doc(1)->filename.toUtf8(), scratch + '/' + argument.mid(argument.lastIndexOf('/') + 1));
            return;
        }
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        const AskedMessage& said = f.fake().prompter().messages[0];
        QCOMPARE(said.text, "The file \"" + shown.replace("%1", f.fake().scratchFolder())
                                + "\" cannot be opened: its name is not UTF-8, and the program reaches "
                                  "files and folders by UTF-8 names only. Rename it to open it.");
        QCOMPARE(said.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(said.buttons, platform::MsgButtons::Ok);
        // After the message no document is open and none is current.
        QCOMPARE(modApp::SlotCount(), 0);
        QCOMPARE(modApp::CurrentDoc, qint16(0));
    }

    void startsWithoutACommandLineFile()
    {
        MainWindowFixture f;
        f.load();
        // With no command-line file, start-up opens one untitled document and makes it current.
        QCOMPARE(modApp::SlotCount(), 1);
        QCOMPARE(f.doc(1)->Caption(), QString("Untitled 1"));
        QCOMPARE(f.frame().tb()->count(), 1);
        QCOMPARE(f.frame().tb()->tabText(0), QString("Untitled 1"));
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QVERIFY(!modApp::UnloadCancelled);
    }

    void startsWithACommandLineFile_data()
    {
        QTest::addColumn<QString>("quoting");
        QTest::newRow("bare") << "%1";
        QTest::newRow("quoted") << "\"%1\"";
        // A quote at the end alone is stripped as well, so the blank in "my game.bas" stays part
        // of the path.
        QTest::newRow("quoted at the end") << "%1\"";
    }

    void startsWithACommandLineFile()
    {
        QFETCH(QString, quoting);
        MainWindowFixture f;
        const QString path = f.writeFile("my game.bas", "  player0x = 50\n");
        f.load(quoting.arg(path));
        QVERIFY(f.doc(1));
        QCOMPARE(f.doc(1)->filename, path);
        QCOMPARE(f.doc(1)->rt->Text(), QString("  player0x = 50\n"));
        QCOMPARE(f.frame().tb()->tabText(0), QString("my game.bas"));
        QCOMPARE(f.fake().prompter().messages.size(), 0);
    }

    void relativeCommandLinePathIsMadeAbsolute()
    {
        MainWindowFixture f;
        const QString path = f.writeFile("rel.bas", "a\n");
        const QString old = QDir::currentPath();
        QDir::setCurrent(f.fake().scratchFolder());
        f.load("rel.bas");
        QDir::setCurrent(old);
        QVERIFY(f.doc(1));
        // Canonical paths are compared because the scratch folder may be reached through a
        // symbolic link.
        QCOMPARE(QFileInfo(f.doc(1)->filename).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QVERIFY(QDir::isAbsolutePath(f.doc(1)->filename));
    }

    void missingCommandLineFileAsksToCreateIt()
    {
        MainWindowFixture f;
        f.fake().prompter().answer(MsgAnswer::No);
        // Only the outer quotes are stripped, so the missing "file" is the joined text; answering
        // No leaves no document.
        f.load("\"/a.bas\" \"/b.bas\"");
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text,
                 QString("The file: /a.bas\" \"/b.bas\ndoes not exist. Do you wish to create it?"));
        QCOMPARE(modApp::SlotCount(), 0);
    }

    void onlyQuotesOpenNothing()
    {
        MainWindowFixture f;
        // Quotes that strip down to nothing open no document at all, unlike a missing command
        // line, which opens Untitled 1.
        f.load("\"\"");
        QCOMPARE(modApp::SlotCount(), 0);
        QCOMPARE(f.frame().tb()->count(), 0);
        QCOMPARE(f.fake().prompter().messages.size(), 0);
    }

    // Every step runs even when an earlier one fails.
    void failingStepEndsOnlyItself_data()
    {
        // Step numbers as passed to the start-up probe, which reports 20 steps in all.
        QTest::addColumn<int>("failing");
        QTest::newRow("panel set-up") << 3;
        QTest::newRow("tags") << 5;
        QTest::newRow("window settings") << 10;
        QTest::newRow("languages") << 14;
        QTest::newRow("plug-ins") << 17;
    }

    void failingStepEndsOnlyItself()
    {
        QFETCH(int, failing);
        MainWindowFixture f;
        QList<int> ran;
        // The probe is called for each step in turn, and throwing from it makes that step fail.
        frmMain::SetStartUpProbe([&](int step) {
            ran << step;
            if (step == failing)
                throw std::runtime_error("step failed");
        });
        // Set before load, so the check below shows that start-up clears it.
        modApp::UnloadCancelled = true;
        f.load();
        // All 20 steps still ran, the last one included.
        QCOMPARE(ran.size(), 20);
        QCOMPARE(ran.last(), 20);
        QVERIFY(f.doc(1));
        QVERIFY(!modApp::UnloadCancelled);
        QCOMPARE(boundKeys(), 0);
        QCOMPARE(modAPI::ExtMap.isEmpty(), false);
        QVERIFY(f.frame().tbMacro()->isHidden());
    }

    // A step that runs short of memory ends only itself too, but it is not skipped unheard:
    // the user is told once the start is done, one message for the steps that failed so.
    void stepShortOfMemoryIsTold()
    {
        MainWindowFixture f;
        QList<int> ran;
        frmMain::SetStartUpProbe([&](int step) {
            ran << step;
            // Two steps fail for lack of memory, but only one message is shown.
            if (step == 5 || step == 14)
                throw std::bad_alloc();
        });
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        f.load();
        QCOMPARE(ran.size(), 20);
        QVERIFY(f.doc(1));
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text,
                 QString("There was not enough memory to finish the last action: some of it was not done."));
        QCOMPARE(f.fake().prompter().messages[0].icon, platform::MsgIcon::Critical);
    }

    void frameAfterStartUp()
    {
        MainWindowFixture f;
        f.load();
        frmMain& w = f.frame();
        QCOMPARE(w.objectName(), QString("frmMain"));
        QVERIFY(w.fDock()->IsPanelShown("frmNav"));
        QVERIFY(!w.fDock()->IsPanelShown("frmOutput"));
        QVERIFY(w.action("quicknav")->isChecked());
        QVERIFY(!w.action("MDebugOutput")->isChecked());
        QVERIFY(w.tbMacro()->isHidden());
        QVERIFY(!w.tBar()->isHidden());
        QCOMPARE(modAPI::ExtMap, modAPI::BuiltInExtMap());
        QVERIFY(modAPI::CustomLanguages.isEmpty());
        const QStringList panels = {"Quenvo", "basic", "CAPS", "INS", "NUM"};
        for (int i = 0; i < panels.size(); ++i)
            QCOMPARE(w.StatusPanel(i == 0 ? 1 : i + 2)->text(), panels[i]);
        QCOMPARE(w.StatusPanel(2)->toolTip(), QString("Shows Cursor Position"));
    }

    void menuBarItems()
    {
        MainWindowFixture f;
        frmMain& w = f.frame();
        QCOMPARE(w.windowTitle(), QString("Quenvo"));
        QStringList visible;
        // Only the top-level items that are visible are gathered, so the hidden menus listed below
        // do not appear here.
        for (QAction* item : w.menuBar()->actions())
            if (item->isVisible())
                visible << item->text();
        QCOMPARE(visible, (QStringList{"&File", "&Edit", "&Search", "&View", "&Window", "Tools",
                                       "Compile and Run", "&Help"}));
        QAction* run = w.action("mnucmprun");
        // Compile and Run is a plain command, not a menu.
        QVERIFY(run && !run->menu());
        for (const char* hidden : {"language", "mnuBuild", "mnuMacro", "mnuNewTemplate", "saveftp",
                                   "fileassoc", "template", "mnuMacBar", "MDebugOutput", "mnuNLine",
                                   "mnuLPrev", "inbrowser", "mnuRec_1", "mnuRec_5"})
            QVERIFY2(w.action(hidden) && !w.action(hidden)->isVisible(), hidden);
        QCOMPARE(w.action("saveas")->shortcut(), QKeySequence("F12"));
        QCOMPARE(w.action("findprev")->shortcut(), QKeySequence("Ctrl+F3"));
        // The language list has nine entries, the last a separator.
        QCOMPARE(w.lang().size(), 9);
        QVERIFY(w.lang()[8]->isSeparator());
        QVERIFY(w.action("toolbar")->isChecked() && w.action("statusbar2")->isChecked());
    }

    void viewToggles()
    {
        MainWindowFixture f;
        f.load();
        frmMain& w = f.frame();
        // Triggering flips the checkable action, which hides the bar and clears the check.
        w.action("toolbar")->trigger();
        QVERIFY(w.tBar()->isHidden());
        QVERIFY(!w.action("toolbar")->isChecked());
        w.action("statusbar2")->trigger();
        QVERIFY(w.picBottom()->isHidden());
        QVERIFY(f.doc(1));

        w.action("quicknav")->trigger();
        QVERIFY(!w.fDock()->IsPanelShown("frmNav"));
        QVERIFY(!w.action("quicknav")->isChecked());
        w.action("quicknav")->trigger();
        QVERIFY(w.fDock()->IsPanelShown("frmNav"));
        QVERIFY(w.action("quicknav")->isChecked());
        // Closed from the dock itself: the check follows.
        w.fDock()->dockFor("frmNav")->close();
        // The close is handled through pending events, so they are run before the check is read.
        MainWindowFixture::settle();
        QVERIFY(!w.action("quicknav")->isChecked());

        w.MDebugOutput_Click();
        QVERIFY(w.fDock()->IsPanelShown("frmOutput"));
        QVERIFY(w.action("MDebugOutput")->isChecked());
    }

    // The Debug Output panel, hidden at start-up, first shows docked along the bottom with
    // its caption and box, as high as the start made it (a quarter of the frame's design
    // height), however the window was sized since.
    void outputPanelFirstShown_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("as started") << 0;
        QTest::newRow("taller") << 900;
        QTest::newRow("shorter") << 420;
    }

    void outputPanelFirstShown()
    {
        QFETCH(int, windowHeight);
        MainWindowFixture f;
        frmMain& w = f.frame();
        // The design height is read before load and any resize.
        const int designHeight = w.height();
        f.load();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A height of 0 leaves the window at the size start-up gave it.
        if (windowHeight)
            w.resize(w.width(), windowHeight);
        MainWindowFixture::settle();
        w.MDebugOutput_Click();
        QDockWidget* dock = w.fDock()->dockFor("frmOutput");
        QVERIFY(dock);
        QCOMPARE(w.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        // The dock gets its height through later events, hence the waiting compare; a quarter of
        // the design height is expected even after the resize.
        QTRY_COMPARE(dock->height(), designHeight / 4);
        QCOMPARE(dock->windowTitle(), QString("Debug - stdout"));
        auto* shown = dock->findChild<frmOutput*>();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(w.output(), shown);
        // The Tab key comes to its box from the Quick Nav panel, before the documents.
        QCOMPARE(nextTabStop(w.nav()->File1()), static_cast<QWidget*>(shown->txtOut()));
    }

    // The bars and panels are shown and hidden through the View items alone: a menu of the
    // frame's own would hide the toolbar behind its check's back and bring out the macro
    // toolbar and the output panel this build keeps hidden.
    void barsOfferNoMenuOfTheirOwn()
    {
        MainWindowFixture f;
        f.load();
        QToolBar* bar = f.frame().tBar();
        // A point inside the toolbar, near its right end.
        const QPoint at(bar->width() - 4, bar->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &event);
        // Any menu the event opened would be the active popup; it is closed before the check so
        // that a failure leaves no menu open.
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        QVERIFY(!popup);
    }

    void tileAndCascade()
    {
        MainWindowFixture f;
        f.load();
        modApp::NewDocument(QString());
        frmMain& w = f.frame();
        // Tiling is measured against the area's viewport, the space the documents are laid out in.
        const QSize area = w.mdiArea()->viewport()->size();
        w.tilever_Click();
        // Tiling vertically puts the two documents side by side: with an 800-pixel viewport,
        // document 1 takes x 0 to 399 and document 2 starts at x 400.
        QCOMPARE(f.doc(1)->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        QCOMPARE(f.doc(2)->geometry().left(), area.width() / 2);
        w.tilehor_Click();
        QCOMPARE(f.doc(1)->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(f.doc(2)->geometry().top(), area.height() / 2);
        w.cascade_Click();
        QVERIFY(f.doc(2)->geometry().topLeft() != f.doc(1)->geometry().topLeft());
        f.doc(1)->showMinimized();
        f.doc(2)->showMinimized();
        w.arrangeicons_Click();
        // Arranging icons lines the minimized documents up along the bottom edge, from the left,
        // one next to the other.
        QCOMPARE(f.doc(1)->geometry().bottom(), area.height() - 1);
        QCOMPARE(f.doc(1)->x(), 0);
        QCOMPARE(f.doc(2)->x(), f.doc(1)->width());
    }

    void onlyFileDragsAreAccepted()
    {
        MainWindowFixture f;
        f.loadEmpty();
        QMimeData text;
        text.setText("not a file");
        // Plain text with no file URL is refused at drag enter.
        QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.frame(), &refused);
        QVERIFY(!refused.isAccepted());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(f.writeFile("a.bas", "a"))});
        QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.frame(), &accepted);
        QVERIFY(accepted.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.frame(), &drop);
        // Nothing is opened (nor asked) inside the drop, which holds the drag's source.
        QVERIFY(!f.doc(1));
        // The file opens only once pending events run after the drop has returned.
        MainWindowFixture::settle();
        QCOMPARE(f.doc(1)->filename, files.urls()[0].toLocalFile());

        // Dropped on a document's editor: opened, not pasted as text.
        files.setText("some text");
        files.setUrls({QUrl::fromLocalFile(f.writeFile("b.bas", "b"))});
        QWidget* editorArea = platform::editorprobe::textArea(*f.doc(1)->rt);
        QDropEvent onEditor(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QDragEnterEvent enterEditor(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(editorArea, &enterEditor);
        QVERIFY(enterEditor.isAccepted());
        QCoreApplication::sendEvent(editorArea, &onEditor);
        QVERIFY(!f.doc(2));
        MainWindowFixture::settle();
        QCOMPARE(f.doc(2)->filename, files.urls()[0].toLocalFile());
        // Document 1's text is unchanged, so nothing was pasted into it.
        QCOMPARE(f.doc(1)->rt->Text(), QString("a"));
    }

    void droppedFilesOpenInOrder()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString a = f.writeFile("a.bas", "a");
        const QString b = f.writeFile("b.bas", "b");
        const QString c = f.writeFile("c.txt", "c");
        // Files open in the order they were dropped, not sorted by name, so c.txt comes first.
        f.frame().OpenDroppedFiles({QUrl::fromLocalFile(c), QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        QCOMPARE(f.doc(1)->filename, c);
        QCOMPARE(f.doc(2)->filename, a);
        QCOMPARE(f.doc(3)->filename, b);
        f.frame().OpenDroppedFiles({QUrl::fromLocalFile(a)});
        QCOMPARE(modApp::SlotCount(), 3);
        // Dropping a file that is already open adds no document and makes its document, number 2,
        // the current one.
        QCOMPARE(modApp::CurrentDoc, qint16(2));
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
