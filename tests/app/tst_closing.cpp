// Closing documents and the main window: the save prompt, Close All Windows, File > Exit.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTest>

#include "app/DocTabStrip.h"

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "support/MainWindowFixture.h"

using platform::MsgAnswer;

// Each test builds a fresh MainWindowFixture and queues the prompter's answers, in the order the
// prompts will come, before the action that asks. It then checks which documents are left, what
// was asked, and modApp::UnloadCancelled.
class tst_closing : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing file and an empty one
        // compare alike.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // An unchanged document closes without a prompt, and closing it leaves no current document (0)
    // and no tab.
    void unchangedDocumentClosesWithoutAsking()
    {
        MainWindowFixture f;
        f.load();
        QVERIFY(f.doc(1)->close());
        QCOMPARE(f.fake().prompter().messages.size(), 0);
        QCOMPARE(modApp::CurrentDoc, qint16(0));
        QCOMPARE(f.frame().tb()->count(), 0);
    }

    void savePromptNamesTheDocument()
    {
        MainWindowFixture f;
        f.load();
        MainWindowFixture::edit(f.doc(1), "x");
        // No closes the document without saving, so close() still succeeds.
        f.fake().prompter().answer(MsgAnswer::No);
        QVERIFY(f.doc(1)->close());
        const AskedMessage asked = f.fake().prompter().messages.value(0);
        // The prompt text is "Document: " plus the document's caption, then the question on a
        // second line.
        QCOMPARE(asked.text, QString("Document: Untitled 1\nDo you wish to save?"));
        QCOMPARE(asked.title, QString("Save"));
        QCOMPARE(asked.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(asked.icon, platform::MsgIcon::Question);
        // Only a refused close sets the flag, and No is not a refusal.
        QVERIFY(!modApp::UnloadCancelled);
    }

    void cancelKeepsTheDocument()
    {
        MainWindowFixture f;
        f.load();
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "keep");
        // Cancel makes close() return false and sets UnloadCancelled. The same window stays with
        // its text, its changed mark and its tab.
        f.fake().prompter().answer(MsgAnswer::Cancel);
        QVERIFY(!doc->close());
        QVERIFY(modApp::UnloadCancelled);
        QCOMPARE(f.doc(1), doc);
        QVERIFY(doc->Changed);
        QCOMPARE(doc->rt->Text(), QString("keep"));
        QCOMPARE(f.frame().tb()->count(), 1);
    }

    // Yes whose save did not happen must not throw the edits away.
    void yesWithoutASaveKeepsTheDocument()
    {
        MainWindowFixture f;
        f.load();
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "precious");
        f.fake().prompter().answer(MsgAnswer::Yes);
        // A null answer is the Save As dialog dismissed, so the untitled document has no path to
        // be written to.
        f.fake().fileDialogs().answer(std::nullopt);
        QVERIFY(!doc->close());
        QCOMPARE(f.doc(1), doc);
        QVERIFY(doc->Changed);
        QVERIFY(modApp::UnloadCancelled);
        // The dialog's title names the document being saved.
        QCOMPARE(f.fake().fileDialogs().calls.value(0).request.title,
                 QString("Save document... Untitled 1"));
    }

    void yesWhoseWriteFailsKeepsTheDocument()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString folder = f.fake().scratchFolder() + "/gone";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/game.bas";
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.close();
        modApp::OpenDocument(path);
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "unsaved");
        // The folder is removed after the document opened from it, so the save on Yes has nowhere
        // to write.
        QVERIFY(QDir(folder).removeRecursively());

        f.fake().prompter().answer(MsgAnswer::Yes);
        // The second answer dismisses the error that follows the Yes. Message 0 is the save
        // question and message 1 is that error.
        f.fake().prompter().answer(MsgAnswer::Ok);
        QVERIFY(!doc->close());
        // The file and the system's reason.
        QCOMPARE(f.fake().prompter().messages.value(1).text,
                 "The file: " + path + "\ncould not be written.\nNo such file or directory");
        QCOMPARE(f.doc(1), doc);
        QVERIFY(doc->Changed);
        QCOMPARE(doc->rt->Text(), QString("unsaved"));
    }

    void yesThatSavesCloses()
    {
        MainWindowFixture f;
        f.load();
        MainWindowFixture::edit(f.doc(1), "saved");
        const QString path = f.fake().scratchFolder() + "/out.bas";
        f.fake().prompter().answer(MsgAnswer::Yes);
        // The dialog answers with a path, so Yes writes the text there and the close goes through.
        f.fake().fileDialogs().answer(path);
        QVERIFY(f.doc(1)->close());
        QCOMPARE(readAll(path), QByteArray("saved"));
        QVERIFY(!modApp::UnloadCancelled);
    }

    // Close All Windows from a non-active document saves the one the prompt names.
    void yesSavesTheDocumentThePromptNames()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString first = f.writeFile("first.bas", "");
        const QString second = f.writeFile("second.bas", "");
        modApp::OpenDocument(first);
        MainWindowFixture::edit(f.doc(1), "one");
        modApp::OpenDocument(second);
        MainWindowFixture::edit(f.doc(2), "two");
        // Document 2 is active, yet the first prompt names the first file.
        QCOMPARE(modApp::CurrentDoc, qint16(2));
        // Yes goes to the first document and No to the second. The second file keeps the empty
        // content it was written with.
        f.fake().prompter().answer(MsgAnswer::Yes);
        f.fake().prompter().answer(MsgAnswer::No);
        f.frame().CloseAllDocuments();
        QCOMPARE(f.fake().prompter().messages.value(0).text,
                 "Document: " + first + "\nDo you wish to save?");
        QCOMPARE(readAll(first), QByteArray("one"));
        QCOMPARE(readAll(second), QByteArray());
        QCOMPARE(f.frame().tb()->count(), 0);
    }

    // A document that refuses to close comes to the front as the active one, so the keys the
    // user types next, and the next Save, go to the document on screen.
    void refusedCloseBringsTheDocumentForward_data()
    {
        // The two ways a document can refuse to close: Cancel at the prompt, or Yes followed by a
        // dismissed save dialog.
        QTest::addColumn<bool>("yesThenCancelDialog");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Yes, save dialog cancelled") << true;
    }

    void refusedCloseBringsTheDocumentForward()
    {
        QFETCH(bool, yesThenCancelDialog);
        MainWindowFixture f;
        f.loadEmpty();
        modApp::NewDocument(QString());
        MainWindowFixture::edit(f.doc(1), "one");
        modApp::NewDocument(QString());
        MainWindowFixture::edit(f.doc(2), "two");
        QCOMPARE(f.frame().mdiArea()->activeSubWindow(), f.doc(2));
        // The question is a window of its own: the main window is not the active one when the
        // answer comes back.
        QWidget prompt;
        prompt.show();
        prompt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
        if (yesThenCancelDialog) {
            f.fake().prompter().answer(MsgAnswer::Yes);
            f.fake().fileDialogs().answer(std::nullopt);
        } else {
            f.fake().prompter().answer(MsgAnswer::Cancel);
        }
        f.frame().CloseAllDocuments();
        // Close All reaches document 1 first, and its refusal leaves both documents open.
        QVERIFY(f.doc(1) && f.doc(2));
        QCOMPARE(f.frame().mdiArea()->activeSubWindow(), f.doc(1));
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        // The tab strip selects document 1's tab, whose key is "key1".
        QCOMPARE(f.frame().tb()->SelectedKey(), QString("key1"));
    }

    void closeAllStopsAtTheFirstCancel()
    {
        MainWindowFixture f;
        f.loadEmpty();
        for (int i = 0; i < 3; ++i) {
            modApp::NewDocument(QString());
            MainWindowFixture::edit(f.doc(i + 1), "t");
        }
        f.fake().prompter().answer(MsgAnswer::No);
        // No closes document 1, and Cancel on document 2 stops the run. Document 3 is never asked
        // about, so only two messages are recorded.
        f.fake().prompter().answer(MsgAnswer::Cancel);
        f.frame().CloseAllDocuments();
        QCOMPARE(f.fake().prompter().messages.size(), 2);
        QVERIFY(!f.doc(1));
        QVERIFY(f.doc(2) && f.doc(3));
        QVERIFY(modApp::UnloadCancelled);

        // An earlier Cancel does not stop the next Close All after its first document.
        f.fake().prompter().answer(MsgAnswer::No);
        // These two answers serve documents 2 and 3, and a run with no Cancel clears
        // UnloadCancelled again.
        f.fake().prompter().answer(MsgAnswer::No);
        f.frame().CloseAllDocuments();
        QVERIFY(!f.doc(2) && !f.doc(3));
        QVERIFY(!modApp::UnloadCancelled);
    }

    void closingTheMainWindowStopsAtCancel()
    {
        MainWindowFixture f;
        f.load();
        // load() gives document 1 and this call adds document 2; both are edited, so each will
        // prompt.
        modApp::NewDocument(QString());
        MainWindowFixture::edit(f.doc(1), "a");
        MainWindowFixture::edit(f.doc(2), "b");
        f.fake().prompter().answer(MsgAnswer::Cancel);
        QVERIFY(!f.frame().close());
        QVERIFY(f.doc(1) && f.doc(2));
        // A close of the main window that was refused leaves UnloadCancelled false, unlike a
        // refused document close.
        QVERIFY(!modApp::UnloadCancelled);

        f.fake().prompter().answer(MsgAnswer::No);
        f.fake().prompter().answer(MsgAnswer::No);
        QVERIFY(f.frame().close());
        // The Cancel prompt plus two No prompts. The second round begins with Untitled 1.
        QCOMPARE(f.fake().prompter().messages.size(), 3);
        QVERIFY(f.fake().prompter().messages[1].text.startsWith("Document: Untitled 1\n"));
    }

    // With no active document the close request leaves the documents to close with the window.
    void closingWithoutAnActiveDocumentStillAsks()
    {
        MainWindowFixture f;
        f.load();
        modApp::NewDocument(QString());
        MainWindowFixture::edit(f.doc(1), "a");
        // Document 1 is brought forward before document 2 is closed.
        f.frame().FocusDocument(f.doc(1));
        QVERIFY(f.doc(2)->close());
        // Closing document 2 leaves no current document, the state this test needs.
        QCOMPARE(modApp::CurrentDoc, qint16(0));
        f.fake().prompter().answer(MsgAnswer::Cancel);
        // Even with no current document, the main window's close still asks about the changed
        // document, and Cancel keeps it open.
        QVERIFY(!f.frame().close());
        QVERIFY(f.doc(1));
        QVERIFY(!modApp::UnloadCancelled);
        f.fake().prompter().answer(MsgAnswer::No);
        QVERIFY(f.frame().close());
    }

    void exit_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("ended");
        // The answer in this row is never queued, because no edit asks a question.
        QTest::newRow("no document") << false << MsgAnswer::Ok << true;
        QTest::newRow("changed, Cancel") << true << MsgAnswer::Cancel << false;
        QTest::newRow("changed, No") << true << MsgAnswer::No << true;
    }

    void exit()
    {
        QFETCH(bool, changed);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, ended);
        MainWindowFixture f;
        bool end = false;
        // Exit calls this callback instead of ending the program, so the test can see whether the
        // end was reached.
        frmMain::SetEndProgram([&] { end = true; });
        // The "no document" row passes a lone double quote where the other rows pass an empty
        // argument.
        f.load(changed ? QString() : QString("\""));
        if (changed) {
            MainWindowFixture::edit(f.doc(1), "z");
            f.fake().prompter().answer(answer);
        }
        f.frame().exit_Click();
        QCOMPARE(end, ended);
        // The window stays on screen only when Exit was cancelled.
        QCOMPARE(f.frame().isVisible(), !ended);
    }

    void closeCommandClosesTheActiveDocument()
    {
        MainWindowFixture f;
        f.loadEmpty();
        // With no document open, Close must do nothing and must not fail.
        f.frame().close_Click();
        modApp::NewDocument(QString());
        modApp::NewDocument(QString());
        f.frame().close_Click();
        // The close may finish later through the event loop, so the test waits for it before
        // checking.
        MainWindowFixture::settle();
        QVERIFY(f.doc(1));
        // Only the active document, number 2, was closed.
        QVERIFY(!f.doc(2));
    }
};

QTEST_MAIN(tst_closing)
#include "tst_closing.moc"
