// The document table and the document window: slots, tabs, the active document, the open
// routine's prompts, closing and its save prompt.
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <sys/stat.h>

#include "app/DocTabStrip.h"
#include "app/StandardToolbar.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "app/modReg.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorProbe.h"
#include "support/MainWindowFixture.h"

using platform::MsgAnswer;

// Each test starts from its own fixture. loadEmpty() begins with no document, while load() begins
// with one untitled document.
class tst_documents : public QObject {
    Q_OBJECT

    // The tab captions from left to right.
    static QStringList tabTexts(const frmMain& frame)
    {
        QStringList texts;
        // Walks the tabs by index, which is their order on screen.
        for (int i = 0; i < frame.tb()->count(); ++i)
            texts << frame.tb()->tabText(i);
        return texts;
    }

    // Whether a tab shows the given tab image (1 unchanged, 2 changed).
    static bool tabShows(const frmMain& frame, int index, int image)
    {
        const QImage shown = frame.tb()->tabIcon(index).pixmap(16, 16).toImage();
        // Compares the images at 16 by 16 pixels; a tab with no icon never matches.
        return !shown.isNull() && shown == StandardToolbar::TabImage(image).pixmap(16, 16).toImage();
    }

private slots:
    void firstDocumentTakesSlotOne()
    {
        MainWindowFixture f;
        f.loadEmpty();
        // SlotCount starts at zero after loadEmpty().
        QCOMPARE(modApp::SlotCount(), 0);
        modApp::NewDocument(QString());
        QCOMPARE(modApp::SlotCount(), 1);
        QVERIFY(f.doc(1));
        QCOMPARE(f.doc(1)->Caption(), QString("Untitled 1"));
        // The tag and the tab key both carry the slot number: slot 1 gets tag "1" and key "key1".
        QCOMPARE(f.doc(1)->Tag, QString("1"));
        QVERIFY(!f.doc(1)->Changed);
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QCOMPARE(tabTexts(f.frame()), QStringList{"Untitled 1"});
        QCOMPARE(f.frame().tb()->Key(0), QString("key1"));
    }

    void closedSlotIsReusedLowestFirst()
    {
        MainWindowFixture f;
        f.loadEmpty();
        for (int i = 0; i < 3; ++i)
            modApp::NewDocument(QString());
        QCOMPARE(tabTexts(f.frame()), (QStringList{"Untitled 1", "Untitled 2", "Untitled 3"}));

        // Closes the middle document while document 3 is still active.
        QVERIFY(f.doc(2)->close());
        MainWindowFixture::settle();
        QVERIFY(!f.doc(2));
        // Closing any document leaves no active one until a document is activated again.
        QCOMPARE(modApp::CurrentDoc, qint16(0));
        QCOMPARE(tabTexts(f.frame()), (QStringList{"Untitled 1", "Untitled 3"}));

        modApp::NewDocument(QString());
        // SlotCount stays 3 because the free slot 2 is handed out again instead of a fourth being
        // added.
        QCOMPARE(modApp::SlotCount(), 3);
        QCOMPARE(f.doc(2)->Caption(), QString("Untitled 2"));
        // The reused slot's tab goes back between tabs 1 and 3, at index 1, with key "key2".
        QCOMPARE(tabTexts(f.frame()), (QStringList{"Untitled 1", "Untitled 2", "Untitled 3"}));
        QCOMPARE(f.frame().tb()->Key(1), QString("key2"));

        f.frame().CloseAllDocuments();
        MainWindowFixture::settle();
        QCOMPARE(f.frame().tb()->count(), 0);
        QCOMPARE(modApp::CurrentDoc, qint16(0));
        modApp::NewDocument(QString());
        // After Close All the count is still 3, and the next new document takes the lowest slot,
        // 1.
        QCOMPARE(modApp::SlotCount(), 3);
        QVERIFY(f.doc(1));
        QVERIFY(!f.doc(2) && !f.doc(3));
    }

    // The document commands go off with the last document and on with the next one.
    void lastDocumentSwitchesTheCommands()
    {
        MainWindowFixture f;
        f.load();
        modApp::NewDocument(QString());
        // Closing document 1 while document 2 remains leaves Close enabled.
        QVERIFY(f.doc(1)->close());
        QVERIFY(f.frame().action("close")->isEnabled());
        QVERIFY(f.doc(2)->close());
        // Once the last document is gone, every command that needs a document is disabled.
        for (const char* item : {"close", "save", "undo", "find", "countall", "cascade", "wnlist", "lang_0"})
            QVERIFY2(!f.frame().action(item)->isEnabled(), item);
        // New stays enabled, since it needs no document.
        QVERIFY(f.frame().action("new")->isEnabled());
        modApp::NewDocument(QString());
        for (const char* item : {"close", "save", "undo", "find", "countall", "cascade", "wnlist", "lang_0"})
            QVERIFY2(f.frame().action(item)->isEnabled(), item);
    }

    // A slot handed out again gets a fresh window: nothing of the file document carries over.
    void reusedSlotStartsFresh()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.writeFile("game.bas", "  rem one\n");
        modApp::OpenDocument(path);
        QVERIFY(f.doc(1)->IsFile);
        QVERIFY(f.doc(1)->close());
        MainWindowFixture::settle();

        modApp::NewDocument(QString());
        frmDoc* untitled = f.doc(1);
        // The untitled document in slot 1 has neither the file flag nor the file name of the
        // window that held the slot before.
        QVERIFY(!untitled->IsFile);
        QVERIFY(untitled->filename.isEmpty());
        QCOMPARE(untitled->Caption(), QString("Untitled 1"));

        modApp::OpenDocument(path);
        // Slot 1 is taken by the untitled document, so reopening the file takes slot 2.
        QCOMPARE(modApp::SlotCount(), 2);
        QCOMPARE(f.doc(2)->filename, path);
        QCOMPARE(modApp::CurrentDoc, qint16(2));
    }

    void openingAnOpenPathFocusesIt()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.writeFile("game.bas", "x = 1\n");
        modApp::OpenDocument(path);
        modApp::NewDocument(QString());
        QCOMPARE(modApp::CurrentDoc, qint16(2));

        // The path is already open in slot 1, so no slot is added. That document becomes current,
        // with its text as loaded and no changed mark.
        modApp::OpenDocument(path);
        QCOMPARE(modApp::SlotCount(), 2);
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QCOMPARE(f.frame().tb()->currentIndex(), 0);
        QCOMPARE(f.doc(1)->rt->Text(), QString("x = 1\n"));
        QVERIFY(!f.doc(1)->Changed);
        // The tab shows the file name alone, and its tooltip shows the full path.
        QCOMPARE(f.frame().tb()->tabText(0), QString("game.bas"));
        QCOMPARE(f.frame().tb()->tabToolTip(0), path);
    }

    void createPrompt_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("No") << MsgAnswer::No << false;
        QTest::newRow("Yes") << MsgAnswer::Yes << true;
    }

    void createPrompt()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, opened);
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.fake().scratchFolder() + "/new game.bas";
        f.fake().prompter().answer(answer);
        // The path names no existing file, so opening it asks first.
        modApp::OpenDocument(path);

        QCOMPARE(f.fake().prompter().messages.size(), 1);
        const AskedMessage asked = f.fake().prompter().messages[0];
        QCOMPARE(asked.text, "The file: " + path + "\ndoes not exist. Do you wish to create it?");
        QCOMPARE(asked.title, QString("Create File"));
        QCOMPARE(asked.buttons, platform::MsgButtons::YesNo);
        QCOMPARE(asked.icon, platform::MsgIcon::Question);
        QCOMPARE(bool(f.doc(1)), opened);
        if (opened) {
            // Yes opens an empty file document captioned with the full path. Nothing is written to
            // disk until the document is saved.
            QCOMPARE(f.doc(1)->Caption(), path);
            QVERIFY(f.doc(1)->IsFile);
            QVERIFY(f.doc(1)->rt->Text().isEmpty());
            QVERIFY(!QFile::exists(path));
        }
    }

    void projectFilesOpenNoDocument_data()
    {
        QTest::addColumn<QString>("name");
        // Extensions are matched without regard to case, as the "VBG" row shows.
        QTest::newRow("vbp") << "game.vbp";
        QTest::newRow("VBG upper case") << "group.VBG";
        QTest::newRow("vbproj") << "game.vbproj";
        QTest::newRow("cep") << "game.cep";
    }

    void projectFilesOpenNoDocument()
    {
        QFETCH(QString, name);
        MainWindowFixture f;
        f.loadEmpty();
        // None of these project files takes a document slot or a tab.
        modApp::OpenDocument(f.writeFile(name, "Name=\"game\"\n"));
        QCOMPARE(modApp::SlotCount(), 0);
        QCOMPARE(f.frame().tb()->count(), 0);
    }

    // An existing file that cannot be read opens nothing: its first save would empty it.
    void unreadableFileOpensNothing()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.fake().scratchFolder() + "/pipe.bas";
        // A named pipe exists at the path but is not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Answers the single error message, which has only an OK button.
        f.fake().prompter().answer(MsgAnswer::Ok);
        modApp::OpenDocument(path);
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, "The file: " + path + "\ncould not be read.");
        QCOMPARE(f.fake().prompter().messages[0].title, QString("Error"));
        QCOMPARE(f.fake().prompter().messages[0].icon, platform::MsgIcon::Critical);
        // After the error, no slot is taken.
        QCOMPARE(modApp::SlotCount(), 0);
    }

    void ftpDocumentTakesSlotOne()
    {
        MainWindowFixture f;
        f.loadEmpty();
        // The arguments are the text, the file name, the remote folder and the account, in that
        // order, as the checks below bear out.
        modApp::OpenFtpDocument("a = 1", "game.bas", "/pub", "home");
        frmDoc* doc = f.doc(1);
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QString("game.bas"));
        // An FTP document is not a file document.
        QVERIFY(doc->FTP && !doc->IsFile);
        QCOMPARE(doc->FTPAccount, QString("home"));
        QCOMPARE(doc->ftpDir, QString("/pub"));
        QCOMPARE(doc->rt->Text(), QString("a = 1"));
        QVERIFY(!doc->Changed);
    }

    void currentDocFollowsActivation()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        modApp::NewDocument(QString());
        QCOMPARE(modApp::CurrentDoc, qint16(2));

        f.frame().FocusDocument(f.doc(1));
        // Activating document 1 moves the current document, the tab selection and the language
        // panel to it.
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QCOMPARE(f.frame().tb()->currentIndex(), 0);
        QCOMPARE(f.frame().StatusPanel(3)->text(), QString("basic"));

        // The application losing the focus: the area reports no active window.
        emit f.frame().mdiArea()->subWindowActivated(nullptr);
        // A null activation leaves the current document as it was.
        QCOMPARE(modApp::CurrentDoc, qint16(1));

        // Closing the active document: the area activates the one left, which becomes active.
        QVERIFY(f.doc(1)->close());
        MainWindowFixture::settle();
        QCOMPARE(modApp::CurrentDoc, qint16(2));
        // Document 2's tab is the only one left, so it now sits at index 0.
        QCOMPARE(f.frame().tb()->currentIndex(), 0);
    }

    void tabStripClickFocusesItsDocument()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        modApp::NewDocument(QString());
        DocTabStrip* tb = f.frame().tb();
        // A click on a tab's centre activates that tab's document.
        QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(0).center());
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(1).center());
        QCOMPARE(modApp::CurrentDoc, qint16(2));
    }

    // The selected tab is the active document's: turning the mouse wheel over the strip
    // must not select another tab while its document stays behind.
    void wheelOverTheTabsLeavesTheSelection()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        modApp::NewDocument(QString());
        DocTabStrip* tb = f.frame().tb();
        QCOMPARE(tb->currentIndex(), 1);
        // 120 is one wheel notch; up, down and up again must all leave tab 1 selected.
        for (const int delta : {120, -120, 120}) {
            const QPointF at = tb->tabRect(0).center();
            QWheelEvent wheel(at, tb->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // The event goes straight to the strip, so no window focus is needed.
            QCoreApplication::sendEvent(tb, &wheel);
            QCOMPARE(tb->currentIndex(), 1);
        }
        QCOMPARE(modApp::CurrentDoc, qint16(2));
    }

    void firstEditMarksTheTab()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        frmDoc* doc = f.doc(1);
        QVERIFY(!doc->Changed);
        // Tab image 1 marks a document as unchanged.
        QVERIFY(tabShows(f.frame(), 0, 1));
        MainWindowFixture::edit(doc, "a");
        QVERIFY(doc->Changed);
        // The first edit sets Changed and switches the tab to image 2.
        QVERIFY(tabShows(f.frame(), 0, 2));
        // The tab follows the flag when the document refreshes it.
        doc->Changed = false;
        // DoAct redraws the tab from the Changed flag, so clearing the flag alone does not change
        // the tab until this call.
        doc->DoAct();
        QVERIFY(tabShows(f.frame(), 0, 1));
    }

    // Save As shows the new name and the saved mark on the tab at once.
    void saveAsRefreshesTheTab()
    {
        MainWindowFixture f;
        f.load();
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "10 rem");
        QVERIFY(tabShows(f.frame(), 0, 2));
        const QString path = f.fake().scratchFolder() + "/game.bas";
        // The dialog answers with a path, so Save As writes there without a prompt.
        f.fake().fileDialogs().answer(path);
        f.frame().action("saveas")->trigger();
        QCOMPARE(tabTexts(f.frame()), QStringList{"game.bas"});
        QCOMPARE(f.frame().tb()->tabToolTip(0), path);
        // The tab loses its changed mark as soon as Save As returns.
        QVERIFY(tabShows(f.frame(), 0, 1));
    }

    // An "&" in a file name is shown as one: no access key on the tab or in the window list.
    void ampersandInANameIsShownAsIs()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.writeFile("R&D.bas", "10 rem\n");
        modApp::OpenDocument(path);
        // The "&" is doubled so the tab shows it as written and makes no access key from it.
        QCOMPARE(f.frame().tb()->tabText(0), QString("R&&D.bas"));
        QMenu* list = f.frame().menu("wnlist");
        // The window list is filled when its menu is about to show, so the signal is emitted by
        // hand.
        emit list->aboutToShow();
        // Each entry begins with "&" and its number as the access key; the ampersands in the path
        // are doubled.
        QCOMPARE(list->actions().value(0)->text(), "&1 " + QString(path).replace("&", "&&"));
    }

    // A folder is said to be one, and nothing is opened or offered for creation.
    void aFolderIsNoDocument()
    {
        MainWindowFixture f;
        f.loadEmpty();
        f.fake().prompter().answer(MsgAnswer::Ok);
        // The scratch folder itself is passed in as the path to open.
        modApp::OpenDocument(f.fake().scratchFolder());
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text,
                 "The file: " + f.fake().scratchFolder() + "\nis a folder, not a file.");
        QCOMPARE(f.fake().prompter().messages[0].icon, platform::MsgIcon::Critical);
        QVERIFY(!f.doc(1));
    }

    void statusTextShowsLineColumnAndTotal()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        frmDoc* doc = f.doc(1);
        doc->rt->SetText("one\ntwo\nthree");
        doc->rt->MoveCaret(1, 3);
        QCOMPARE(f.frame().StatusPanel(2)->text(), QString("Ln 2, Col. 3, Lines 3"));
        doc->rt->MoveCaret(0, 1);
        QCOMPARE(f.frame().StatusPanel(2)->text(), QString("Ln 1, Col. 1, Lines 3"));

        // The panel speaks for the document in front.
        modApp::NewDocument(QString());
        frmDoc* other = f.doc(2);
        // The new document becomes the one in front, so the panel shows its single line.
        QCOMPARE(f.frame().StatusPanel(2)->text(), QString("Ln 1, Col. 1, Lines 1"));
        f.frame().FocusDocument(doc);
        QCOMPARE(f.frame().StatusPanel(2)->text(), QString("Ln 1, Col. 1, Lines 3"));
        other->rt->SetText("a\nb");
        other->rt->MoveCaret(1, 2);
        // Moving the caret in the document behind leaves the panel alone.
        QCOMPARE(f.frame().StatusPanel(2)->text(), QString("Ln 1, Col. 1, Lines 3"));
    }

    void lineHistory()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        frmDoc* doc = f.doc(1);
        doc->rt->SetText(QString("line\n").repeated(12));
        doc->PrevLine();
        doc->NextLine();
        QCOMPARE(doc->LineHistory(), (QList<qint32>{0}));
        for (int line = 1; line <= 3; ++line)
            doc->rt->MoveCaret(line, 1);
        QCOMPARE(doc->LineHistory(), (QList<qint32>{0, 1, 2, 3}));
        QCOMPARE(doc->HistoryPosition(), 4);
        doc->PrevLine();
        doc->PrevLine();
        QCOMPARE(doc->rt->QuerySelection(true).EndLine, 1);
        QVERIFY(doc->NextLineAvailable() && doc->PrevLineAvailable());
        doc->rt->MoveCaret(10, 1);
        // A new line reached while stepped back is added at the end. Entries 2 and 3 are kept, and
        // the position moves to 5.
        QCOMPARE(doc->LineHistory(), (QList<qint32>{0, 1, 2, 3, 10}));
        QCOMPARE(doc->HistoryPosition(), 5);
    }

    // The first document is drawn from its first paint with the stored editor settings and its
    // language, which it is given before it is first shown.
    void firstDocumentDrawsWithTheStoredSettings_data()
    {
        QTest::addColumn<bool>("openFile");
        QTest::newRow("untitled") << false;
        QTest::newRow("file named on the command line") << true;
    }

    void firstDocumentDrawsWithTheStoredSettings()
    {
        QFETCH(bool, openFile);
        MainWindowFixture f;
        // The colour is stored with red in the low byte, so 65535 gives red and green full, the
        // yellow checked below.
        modReg::SetRegString(modReg::kColorsKey, "window", "65535");   // yellow paper
        // The file starts with two blanks, so column 3 falls inside the keyword.
        f.load(openFile ? f.writeFile("game.bas", "  drawscreen\r\n") : QString());
        // Waits for the frame to be exposed so the editor has painted before it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame()));
        frmDoc* doc = f.doc(1);
        QVERIFY(doc);
        const QImage shown = platform::editorprobe::textArea(*doc->rt)->grab().toImage();
        // The pixel is taken 4 pixels in from the bottom right corner, where there is paper but no
        // text.
        QCOMPARE(shown.pixelColor(shown.width() - 4, shown.height() - 4), QColor(255, 255, 0));
        if (openFile) {
            const int keyword = platform::editorlexers::DefinitionLexer::Keyword;
            // A file document is styled for its language before its first paint, so the keyword
            // style is already in place.
            QCOMPARE(platform::editorprobe::currentStyleAt(*doc->rt, 0, 3), keyword);
        }
    }
};

QTEST_MAIN(tst_documents)
#include "tst_documents.moc"
