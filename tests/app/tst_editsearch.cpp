// The Edit and Search commands and the standard toolbar as the main window runs them: each
// item reaches the active document's editor, Copy yields to a sprite editor in front, Ctrl+C in
// a document is Edit > Copy, and the document buttons follow the documents.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <deque>

#include "app/ProgramState.h"
#include "app/EditCommands.h"
#include "app/Commands.h"
#include "platform/editor/EditorCommands.h"
#include "platform/editor/EditorProbe.h"
#include "app/StandardToolbar.h"
#include "app/ToolWindows.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "graphics/sprite/frmSpriteEdit.h"
#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorSearch.h"
#include "support/MainWindowFixture.h"

using namespace platform;

namespace {

// Records which of the editor's own dialogs a command opened, and cancels each.
class RecordingEditorDialogs : public EditorDialogs {
public:
    // Each dialog entry point appends its name in call order, so a test compares the whole list to
    // prove which dialogs opened and how often; init installs a fresh instance per test, so the
    // list starts empty.
    QStringList asked;
    // Lets a test change the options and give its own verdict; when unset, editOptions reports
    // false and leaves the options as they were.
    std::function<bool(EditorOptions&)> options;

    std::optional<int> askLine(QWidget*, int, int) override
    {
        asked << "line";
        // Returning nullopt plays a cancelled dialog, so the command stops right after asking and
        // the test sees only the request.
        return std::nullopt;
    }
    std::optional<FindRequest> askFind(QWidget*, const FindRequest&) override
    {
        asked << "find";
        return std::nullopt;
    }
    std::optional<ReplaceRequest> askReplace(QWidget*, const ReplaceRequest&) override
    {
        asked << "replace";
        return std::nullopt;
    }
    bool editOptions(QWidget*, EditorOptions& o) override
    {
        asked << "options";
        return options ? options(o) : false;
    }
    // A search that found nothing would show up here as an extra entry, which keeps the exact-list
    // comparisons strict.
    void notFound(QWidget*, const FindRequest&) override { asked << "notFound"; }
};

const QString kText = "x\nfoo\nx\nfoo\n";

// The buttons the last document's close switches off.
const QStringList kDocumentButtons = {"close", "save", "saveas", "saveall", "reload", "print",
                                      "undo", "redo", "cut", "copy", "paste", "delete", "find",
                                      "findnext", "findprev", "tilehor", "tilever", "cascade",
                                      "tabl", "tabr"};

// Reads the line's bookmark state through the probe, since the tests check bookmarks only by their
// effect on a line.
bool hasBookmark(EditorControl* rt, int line)
{
    return platform::editorprobe::bookmarked(*rt, line);
}

} // namespace

class tst_editsearch : public QObject {
    Q_OBJECT

    RecordingEditorDialogs* dialogs = nullptr;

    // Runs a menu item by name, or one of the main window's operations without an item.
    static void run(frmMain& frame, const QString& item)
    {
        // The four bookmark operations are called directly because they have no menu item; any
        // other name must be a real action of the frame, or action(item) has nothing to trigger.
        if (item == "ToggleBookmark")
            frame.ToggleBookmark();
        else if (item == "NextBookmark")
            frame.NextBookmark();
        else if (item == "PrevBookmark")
            frame.PrevBookmark();
        else if (item == "ClearBookmarks")
            frame.ClearBookmarks();
        else
            frame.action(item)->trigger();
    }

private slots:
    void init()
    {
        // The raw pointer is taken before ownership moves to setEditorDialogs, so the tests can
        // read what the installed instance recorded.
        auto d = std::make_unique<RecordingEditorDialogs>();
        dialogs = d.get();
        setEditorDialogs(std::move(d));
    }
    // Resets program state after every test so a window, document or search left behind cannot
    // reach the next test.
    void cleanup() { ProgramState::Reset(); }

    void commandReachesEditor_data()
    {
        // The number only picks the setup and check branches below; the item string is what
        // actually runs.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("command");
        QTest::newRow("delete") << "delete" << 195;
        QTest::newRow("selectall") << "selectall" << 137;
        QTest::newRow("selectline") << "selectline" << 136;
        QTest::newRow("find") << "find" << 178;
        QTest::newRow("findnext") << "findnext" << 176;
        QTest::newRow("findprev") << "findprev" << 174;
        QTest::newRow("mnuReplace") << "mnuReplace" << 169;
        QTest::newRow("goto") << "goto" << 168;
        QTest::newRow("ToggleBookmark") << "ToggleBookmark" << 204;
        QTest::newRow("PrevBookmark") << "PrevBookmark" << 205;
        QTest::newRow("NextBookmark") << "NextBookmark" << 206;
        QTest::newRow("ClearBookmarks") << "ClearBookmarks" << 207;
    }

    // Each item runs its command number on the active editor, seen by the command's effect.
    void commandReachesEditor()
    {
        QFETCH(QString, item);
        QFETCH(int, command);
        MainWindowFixture f;
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText(kText);
        // A remembered search lets findnext and findprev search at once instead of opening the
        // find dialog.
        editorsearch::setLastSearch(FindRequest{"foo"});
        rt->MoveCaret(2, 1);
        switch (command) {
        case 195: rt->ExecuteEditorCommand(platform::editorcommands::SelectLine); break;
        case 205:
        case 206:
            rt->MoveCaret(0, 1);
            rt->ExecuteEditorCommand(platform::editorcommands::ToggleBookmark);
            rt->MoveCaret(2, 1);
            break;
        case 207: rt->ExecuteEditorCommand(platform::editorcommands::ToggleBookmark); break;
        default: break;
        }

        run(f.frame(), item);

        // Read once after the command; only the search and bookmark rows use the selection.
        const SelectionRange r = rt->QuerySelection();
        switch (command) {
        case 195: QCOMPARE(rt->Text(), QString("x\nfoo\nfoo\n")); break;
        case 137: QCOMPARE(rt->SelectionText(), kText); break;
        case 136: QCOMPARE(rt->SelectionText(), QString("x\n")); break;
        case 176: QCOMPARE(r.EndLine, 3); QCOMPARE(rt->SelectionText(), QString("foo")); break;
        case 174: QCOMPARE(r.EndLine, 1); QCOMPARE(rt->SelectionText(), QString("foo")); break;
        case 178: QCOMPARE(dialogs->asked, QStringList{"find"}); break;
        case 169: QCOMPARE(dialogs->asked, QStringList{"replace"}); break;
        // The data value -1 makes the editor ask for the line.
        case 168: QCOMPARE(dialogs->asked, QStringList{"line"}); break;
        case 204: QVERIFY(hasBookmark(rt, 2)); break;
        case 205:
        case 206: QCOMPARE(r.EndLine, 0); break;
        case 207: QVERIFY(!hasBookmark(rt, 2)); break;
        }
    }

    void commandsWithoutDocumentDoNothing()
    {
        MainWindowFixture f;
        // No document is open, so each item below and AddText must do nothing: no message and no
        // editor dialog.
        f.loadEmpty();
        for (const char* item : {"undo", "copy", "delete", "find", "goto", "datetime", "countall"})
            f.frame().action(item)->trigger();
        QString text = "abc";
        f.frame().AddText(text);
        QVERIFY(f.fake().prompter().messages.isEmpty());
        QVERIFY(dialogs->asked.isEmpty());
    }

    void undoRedoCutPaste()
    {
        MainWindowFixture f;
        f.load();
        frmDoc* doc = f.doc(1);
        // One undo empties the text, so the edit is undone as a whole.
        MainWindowFixture::edit(doc, "ab");
        f.frame().action("undo")->trigger();
        QCOMPARE(doc->rt->Text(), QString());
        f.frame().action("redo")->trigger();
        QCOMPARE(doc->rt->Text(), QString("ab"));
        // The whole text is selected so that cut moves all of it to the clipboard and paste can
        // bring it back.
        doc->rt->ExecuteEditorCommand(platform::editorcommands::SelectAll);
        f.frame().action("cut")->trigger();
        QCOMPARE(f.fake().clipboard().contents, QString("ab"));
        QCOMPARE(doc->rt->Text(), QString());
        f.frame().action("paste")->trigger();
        QCOMPARE(doc->rt->Text(), QString("ab"));
    }

    void copyYieldsToVisibleSpriteEditor()
    {
        MainWindowFixture f;
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText("hello world");
        rt->ExecuteEditorCommand(platform::editorcommands::SelectAll);
        // The clipboard is seeded with a marker so a Copy that does nothing can be told apart from
        // one that copies.
        f.fake().clipboard().contents = "kept";

        // Never opened: asking does not create it, and Copy copies.
        f.frame().action("copy")->trigger();
        QCOMPARE(f.fake().clipboard().contents, QString("hello world"));
        // The Copy that checks for a sprite editor must not create one while asking.
        QVERIFY(!ToolWindows::find<frmSpriteEdit>());

        f.fake().clipboard().contents = "kept";
        f.frame().action("mnuSpriteEditor")->trigger();
        // Opening it through its menu item leaves it open and visible, which is the case where
        // Edit > Copy stands aside.
        QVERIFY(ToolWindows::isOpenAndVisible<frmSpriteEdit>());
        f.frame().action("copy")->trigger();
        QCOMPARE(f.fake().clipboard().contents, QString("kept"));
        // The toolbar's Copy has no such test, and Cut acts on the document all the same.
        StandardToolbar::ButtonByKey(f.frame().tBar(), "copy")->trigger();
        QCOMPARE(f.fake().clipboard().contents, QString("hello world"));
        f.frame().action("cut")->trigger();
        QCOMPARE(rt->Text(), QString());
    }

    // With the editor's own binding removed at start-up, Ctrl+C typed in a document is the
    // menu's Copy: a sprite editor stops it only while it is the window in front.
    void ctrlCInDocumentIsEditCopy()
    {
        MainWindowFixture f;
        f.load();
        // The window must be active for the key click to resolve as a shortcut of the window's
        // actions.
        f.frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText("typed text");
        rt->ExecuteEditorCommand(platform::editorcommands::SelectAll);
        rt->setFocus();
        // Counting the copy action's triggers proves that Ctrl+C went through the menu item and
        // not through the editor's own copy.
        QSignalSpy copies(f.frame().action("copy"), &QAction::triggered);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(f.fake().clipboard().contents, QString("typed text"));

        // The sprite editor open behind the document takes nothing from it.
        f.fake().clipboard().contents = "kept";
        f.frame().action("mnuSpriteEditor")->trigger();
        // Brings the document back in front of the sprite editor, which opening it had put in
        // front; the text is selected again before the next key.
        f.frame().FocusDocument(f.doc(1));
        rt->ExecuteEditorCommand(platform::editorcommands::SelectAll);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 2);
        QCOMPARE(f.fake().clipboard().contents, QString("typed text"));

        // In front, its code box has the user's attention: Edit > Copy leaves the clipboard alone.
        f.fake().clipboard().contents = "kept";
        // With the sprite editor's sub-window active, the action still fires (the third count) but
        // leaves the clipboard untouched.
        f.frame().mdiArea()->setActiveSubWindow(ToolWindows::subWindowOf(ToolWindows::find<frmSpriteEdit>()));
        f.frame().action("copy")->trigger();
        QCOMPARE(copies.size(), 3);
        QCOMPARE(f.fake().clipboard().contents, QString("kept"));

        // The File menu's keys reach their items from a document as well.
        f.frame().FocusDocument(f.doc(1));
        // Ctrl+N from the document opens a second document, so File shortcuts are not swallowed by
        // the editor either.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.doc(2));
    }

    void dateTimeReplacesSelection()
    {
        MainWindowFixture f;
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText("a SEL b");
        rt->MoveCaret(0, 3);
        // Selects columns 3 to 6, the word "SEL", which the inserted date and time must replace.
        platform::editorprobe::select(*rt, 0, 3, 0, 6);
        // The text is formed before and after the trigger so the check still holds if the clock
        // ticks past a second between them.
        const QString before = EditCommands::DateTimeText(QDateTime::currentDateTime());
        f.frame().action("datetime")->trigger();
        const QString after = EditCommands::DateTimeText(QDateTime::currentDateTime());
        const QString text = rt->Text();
        QVERIFY2(text == "a " + before + " b" || text == "a " + after + " b", qPrintable(text));
        const SelectionRange r = rt->QuerySelection();
        // The caret ends just past the inserted text with nothing selected: column 3 plus the
        // text's length.
        QCOMPARE(r.EndColumn, 3 + int(before.size()));
        QCOMPARE(r.StartColumn, r.EndColumn);
    }

    void countAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The rows expect one word more than the number of blanks in non-empty text ("a  b" gives
        // 3, " a b " gives 4), and a CR/LF pair counts as two characters, 8 for "abc\r\nabc".
        QTest::newRow("empty") << "" << "Words: 0\nCharacters:0\nLines: 1";
        QTest::newRow("two blanks") << "a  b" << "Words: 3\nCharacters:4\nLines: 1";
        QTest::newRow("line break") << "abc\r\nabc" << "Words: 1\nCharacters:8\nLines: 2";
        QTest::newRow("edges") << " a b " << "Words: 4\nCharacters:5\nLines: 1";
    }

    void countAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        MainWindowFixture f;
        f.load();
        f.doc(1)->rt->SetText(text);
        // The queued Ok answers the information box, so the command returns and its single message
        // can be read.
        f.fake().prompter().answer(MsgAnswer::Ok);
        f.frame().action("countall")->trigger();
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        const AskedMessage& m = f.fake().prompter().messages.first();
        QCOMPARE(m.text, message);
        QCOMPARE(m.title, QString("Count All"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.buttons, MsgButtons::Ok);
    }

    // The options dialog runs on the settings carrier only; open documents keep theirs.
    void editorOptionsActOnTheSettingsCarrier()
    {
        MainWindowFixture f;
        f.load();
        // Element 0's colour is read from the open document first; XOR with 0xFFFFFF flips its low
        // 24 bits, so the new value always differs from it.
        const qint32 before = f.doc(1)->rt->GetElementColour(0);
        dialogs->options = [&](EditorOptions& o) {
            o.colours[0] = before ^ 0xFFFFFF;
            return true;
        };
        f.frame().action("editor")->trigger();
        QCOMPARE(dialogs->asked, QStringList{"options"});
        // The accepted change lands on the settings carrier's editor while the open document keeps
        // its old colour.
        QCOMPARE(modApp::SettingsEditor()->rt->GetElementColour(0), before ^ 0xFFFFFF);
        QCOMPARE(f.doc(1)->rt->GetElementColour(0), before);

        // The toolbar's prop button opens the same options dialog a second time.
        StandardToolbar::ButtonByKey(f.frame().tBar(), "prop")->trigger();
        QCOMPARE(dialogs->asked, (QStringList{"options", "options"}));
    }

    void publicOperations()
    {
        MainWindowFixture f;
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText("ab");
        rt->MoveCaret(0, 2);
        QString text = "XY";
        // AddText inserts at the caret and leaves the caret after the inserted text: "ab" at
        // column 2 gives "aXYb" with the caret at column 4.
        f.frame().AddText(text);
        QCOMPARE(rt->Text(), QString("aXYb"));
        QCOMPARE(rt->QuerySelection().EndColumn, 4);

        f.fake().prompter().answer(MsgAnswer::No);
        // The style value 4 + 32 is expected to give Yes and No buttons with the question icon,
        // and No was queued as the answer.
        f.frame().MessageBox("Sure?", 4 + 32, "Ask");
        const AskedMessage& m = f.fake().prompter().messages.last();
        QCOMPARE(m.text, QString("Sure?"));
        QCOMPARE(m.buttons, MsgButtons::YesNo);
        QCOMPARE(m.icon, MsgIcon::Question);
        QCOMPARE(m.title, QString("Ask"));
    }

    // The bar carries the buttons in order, each with its key, tooltip and picture.
    void toolbarButtons()
    {
        MainWindowFixture f;
        // The toolbar exists once the frame is built, with no document loaded.
        QList<QAction*> actions = f.frame().tBar()->actions();
        // Separators are dropped so the remaining actions line up index by index with the standard
        // bar's button list.
        actions.removeIf([](QAction* a) { return a->isSeparator(); });
        const auto buttons = Commands::Buttons(Commands::Bar::Standard);
        QCOMPARE(actions.size(), int(buttons.size()));
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->data().toString(), buttons[i]->key);
            QCOMPARE(actions[i]->toolTip(), buttons[i]->tooltip);
            QVERIFY(!actions[i]->icon().isNull());
            // Buttons show only their picture, with the tooltip carrying their name.
            QVERIFY(actions[i]->text().isEmpty());
        }
    }

    void toolbarActions()
    {
        MainWindowFixture f;
        f.load();
        frmDoc* doc = f.doc(1);
        // Clicks go through the toolbar's handler by key, as a button press would.
        auto click = [&](const char* key) { f.frame().tBar_ButtonClick(key); };

        doc->rt->SetText("a\n");
        // tabl indents the line and tabr takes the indent off again, restoring "a\n".
        click("tabl");
        QVERIFY(doc->rt->Text().at(0).isSpace());
        click("tabr");
        QCOMPARE(doc->rt->Text(), QString("a\n"));

        f.fake().prompter().answerInput("<b>");
        doc->rt->MoveCaret(0, 1);
        click("ctag");
        // The tag prompt offers "<>" by default; the queued "<b>" is inserted at column 1, before
        // the "a".
        QCOMPARE(f.fake().prompter().inputs.last().defaultText, QString("<>"));
        QCOMPARE(doc->rt->Text(), QString("<b>a\n"));

        const QString path = f.writeFile("r.bas", "from disk\n");
        modApp::OpenDocument(path);
        frmDoc* file = f.doc(2);
        MainWindowFixture::edit(file, "edit ");
        // Unsaved edits are not thrown away without a question: No keeps them.
        f.fake().prompter().answer(platform::MsgAnswer::No);
        // With an unsaved edit, reload asks first; the queued No keeps both the edited text and
        // the changed flag.
        click("reload");
        QCOMPARE(f.fake().prompter().messages.last().text,
                 "The file: " + path + "\nhas unsaved changes. Reload it from disk and lose them?");
        QCOMPARE(f.fake().prompter().messages.last().buttons, platform::MsgButtons::YesNo);
        QCOMPARE(file->rt->Text(), QString("edit from disk\n"));
        QVERIFY(file->Changed);
        f.fake().prompter().answer(platform::MsgAnswer::Yes);
        // Yes reloads from disk and clears the changed flag.
        click("reload");
        QCOMPARE(file->rt->Text(), QString("from disk\n"));
        QVERIFY(!file->Changed);
        // Unchanged, it reloads without asking.
        const int asked = f.fake().prompter().messages.size();
        // An unchanged document reloads without any message, so the count of messages stays the
        // same.
        click("reload");
        QCOMPARE(f.fake().prompter().messages.size(), asked);

        click("new");
        QVERIFY(f.doc(3));
        // An unknown key is handed to the handler too; the test only needs it to return so the
        // later clicks still run.
        click("unknown");
        // The new document has no history, so after undo both undo and redo stay switched off.
        click("undo");
        QVERIFY(!StandardToolbar::ButtonByKey(f.frame().tBar(), "undo")->isEnabled());
        QVERIFY(!StandardToolbar::ButtonByKey(f.frame().tBar(), "redo")->isEnabled());
    }

    // Closing the last document switches the document buttons off; the next one on again,
    // with the edit buttons following its editor.
    void buttonStatesFollowDocuments()
    {
        MainWindowFixture f;
        f.load();
        QToolBar* bar = f.frame().tBar();
        auto enabled = [&](const QString& key) { return StandardToolbar::ButtonByKey(bar, key)->isEnabled(); };
        QVERIFY(f.doc(1)->close());
        // Lets the deferred updates after the close run before the button states are read.
        MainWindowFixture::settle();
        for (const QString& key : kDocumentButtons)
            QVERIFY2(!enabled(key), qPrintable(key));
        for (const char* key : {"new", "open", "prop"})
            QVERIFY2(enabled(key), key);

        // An empty clipboard keeps paste switched off in the new document.
        f.fake().clipboard().contents.clear();
        f.frame().action("new")->trigger();
        for (const char* key : {"close", "save", "saveas", "saveall", "reload", "delete", "print", "find",
                                "findnext", "findprev", "tilehor", "tilever", "cascade", "tabl", "tabr"})
            QVERIFY2(enabled(key), key);
        // A fresh document has no history, no selection and nothing to paste, so these stay off
        // until an edit.
        for (const char* key : {"undo", "redo", "cut", "copy", "paste"})
            QVERIFY2(!enabled(key), key);
        MainWindowFixture::edit(f.doc(1), "x");
        QVERIFY(enabled("undo"));
    }
};

// Builds the application object and runs every private slot in order, with init before and cleanup
// after each test.
QTEST_MAIN(tst_editsearch)
#include "tst_editsearch.moc"
