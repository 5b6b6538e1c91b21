// The editor library's process-wide state: key bindings shared by every editor, macros and
// their export format, and languages with their colouring.
#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorProbe.h"

using namespace platform;
namespace probe = platform::editorprobe;
using Style = editorlexers::DefinitionLexer::Style;

namespace {

// Reads the style of one character in the editor's styled text, forcing colouring as needed;
// columns count from 1, so column 1 is a line's first character.
int styleAt(EditorControl& e, int line, int column)
{
    return probe::styleAt(e, line, column);
}

// "c-ish": the keyword "int" and /* */ comments, whose state carries from line to line.
void registerBlockCommentLanguage()
{
    // Registers a language under the name "c-ish". A later registration under the same name is
    // what the tests that call this again depend on, since init() runs reset() before each test.
    LanguageDefinition d;
    d.keywords = "int";
    d.blockCommentStart = "/*";
    d.blockCommentEnd = "*/";
    EditorGlobals::instance().RegisterLanguageDefinition("c-ish", d);
}

// A main window whose menu holds `key`, with an editor as its central widget.
struct Frame {
    QMainWindow window;
    EditorControl* editor = new EditorControl;
    QAction* action = new QAction("menu", &window);
    int triggered = 0;
    // Members are built in declaration order, so `window` exists before `action` takes it as
    // parent. setCentralWidget hands `editor` to the window, so both raw pointers die with
    // `window`.
    explicit Frame(const QKeySequence& key)
    {
        action->setShortcut(key);
        window.addAction(action);
        // Counts menu activations; a test reads `triggered` to learn whether the shortcut reached
        // the menu or the editor consumed the key.
        QObject::connect(action, &QAction::triggered, [this] { ++triggered; });
        window.setCentralWidget(editor);
        window.resize(400, 300);
        window.show();
        // Window shortcuts fire only in the active window, and focus on the editor makes key
        // clicks go through it first, so the editor gets the first chance to claim each key.
        QApplication::setActiveWindow(&window);
        editor->setFocus();
    }
};

} // namespace

class TestEditorGlobals : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so removed bindings, registered
    // languages and stored macros from one case never reach the next.
    void init() { EditorGlobals::instance().reset(); }

    void sevenBindingsOneKeyEach_data();
    void sevenBindingsOneKeyEach();
    void removedKeyReachesTheMenuInEveryEditor_data();
    void removedKeyReachesTheMenuInEveryEditor();
    void otherKeysStayWithTheEditor();
    void macroRecordExportImportPlay();
    void recordingGoesToTheLowestEmptySlot();
    void macroImportRefusesForeignBytes_data();
    void macroImportRefusesForeignBytes();
    void languageFromDefinitionColoursText_data();
    void languageFromDefinitionColoursText();
    void batariBasicColouring_data();
    void batariBasicColouring();
    void commentEndsAtALoneCarriageReturn();
    void blockCommentsCarryAcrossLines();
    void onlyTheLinesShownAreColoured();
    void blockCommentStateReachesALineFarBelow();
    void tagBasedLanguage();
    void builtInLexerNamesAndUnknownNames();
    void changingLanguageKeepsTextSelectionAndHistory();
    void coloursAndOptionsRoundTrip();
    void numbersDrawnForVisibleLinesOnly();
    void strikethroughIsKeptAndDrawnOverText();
};

// Each row pairs a command number with the single key it is bound to after reset(); the row names
// give the action. Cut and copy each have a second row with their other key.
void TestEditorGlobals::sevenBindingsOneKeyEach_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("undo") << 197 << QKeySequence("Ctrl+Z");
    QTest::newRow("redo") << 140 << QKeySequence("Ctrl+Y");
    QTest::newRow("cut") << 198 << QKeySequence("Ctrl+X");
    QTest::newRow("copy") << 161 << QKeySequence("Ctrl+C");
    QTest::newRow("select all") << 129 << QKeySequence("Ctrl+A");
    QTest::newRow("cut, second key") << 139 << QKeySequence("Shift+Del");
    QTest::newRow("copy, second key") << 160 << QKeySequence("Ctrl+Ins");
}

void TestEditorGlobals::sevenBindingsOneKeyEach()
{
    QFETCH(int, command);
    QFETCH(QKeySequence, key);
    EditorGlobals& g = EditorGlobals::instance();
    // Each command starts with exactly one key, so index 0 is the only binding GetCommandKey can
    // return here.
    QCOMPARE(g.CountCommandKeys(command), 1);
    const KeyBinding b = g.GetCommandKey(command, 0);
    QCOMPARE(b.command, command);
    QCOMPARE(b.key, key);
    g.RemoveKeyBinding(b);
    QCOMPARE(g.CountCommandKeys(command), 0);
    g.RemoveKeyBinding(b);   // a second removal changes nothing
    QCOMPARE(g.CountCommandKeys(command), 0);
    // Removing the bindings above leaves command 136 with no key as well.
    QCOMPARE(g.CountCommandKeys(136), 0);
}

// Reuses the seven command and key rows, so each default binding is checked against a real menu
// shortcut.
void TestEditorGlobals::removedKeyReachesTheMenuInEveryEditor_data()
{
    sevenBindingsOneKeyEach_data();
}

void TestEditorGlobals::removedKeyReachesTheMenuInEveryEditor()
{
    QFETCH(int, command);
    QFETCH(QKeySequence, key);
    // Only the first chord of the sequence is needed; each key in the data is a single chord.
    const Qt::Key code = key[0].key();
    const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
    EditorGlobals& g = EditorGlobals::instance();
    {
        Frame before(key);
        before.editor->SetText("some text");
        before.editor->ExecuteEditorCommand(137);
        QTest::keyClick(probe::keyTarget(*before.editor), code, modifiers);
        // While the binding exists, the editor handles the key itself and the menu action with the
        // same shortcut never fires.
        QCOMPARE(before.triggered, 0);   // the editor still holds the key

        // Removal is global: the editor already alive in `before` gives up the key at once, with
        // no call on that editor.
        g.RemoveKeyBinding(g.GetCommandKey(command, 0));
        before.editor->SetText("some text");
        before.editor->ExecuteEditorCommand(137);
        QTest::keyClick(probe::keyTarget(*before.editor), code, modifiers);
        QCOMPARE(before.triggered, 1);
        // The text staying "some text" shows the editor did not run the command as well as the
        // menu, e.g. a cut would have removed the selection.
        QCOMPARE(before.editor->Text(), QString("some text"));   // the editor did nothing
    }
    // An editor created after the removal does not claim the key either.
    Frame after(key);
    after.editor->SetText("x");
    QTest::keyClick(probe::keyTarget(*after.editor), code, modifiers);
    QCOMPARE(after.triggered, 1);
}

void TestEditorGlobals::otherKeysStayWithTheEditor()
{
    EditorGlobals& g = EditorGlobals::instance();
    // Removes only the select-all binding (command 129 in the data rows); Ctrl+Z must still go to
    // the editor, not the menu holding the same shortcut.
    g.RemoveKeyBinding(g.GetCommandKey(129, 0));
    Frame frame(QKeySequence("Ctrl+Z"));
    frame.editor->SetText("x");
    QTest::keyClick(probe::keyTarget(*frame.editor), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(frame.triggered, 0);
}

void TestEditorGlobals::macroRecordExportImportPlay()
{
    EditorGlobals& g = EditorGlobals::instance();
    // After reset() slot 0 holds nothing, so exporting it gives empty bytes.
    QVERIFY(g.ExportMacro(0).isEmpty());
    QWidget window;
    auto* recordIn = new EditorControl(&window);
    recordIn->SetText("alpha\nbeta\n");
    window.show();
    recordIn->setFocus();
    // Command 213 toggles recording, as the RecordingMacro() checks on each side of the keystrokes
    // show.
    recordIn->ExecuteEditorCommand(213);
    QVERIFY(recordIn->RecordingMacro());
    QTest::keyClick(probe::keyTarget(*recordIn), Qt::Key_End);
    QTest::keyClicks(probe::keyTarget(*recordIn), ": x");
    QTest::keyClick(probe::keyTarget(*recordIn), Qt::Key_Down);
    QTest::keyClick(probe::keyTarget(*recordIn), Qt::Key_Backspace);
    recordIn->ExecuteEditorCommand(213);
    QVERIFY(!recordIn->RecordingMacro());
    // Trace: End puts the caret after "alpha", typing gives "alpha: x", Down moves to the shorter
    // "beta" and lands at its end, and Backspace removes its "a".
    QCOMPARE(recordIn->Text(), QString("alpha: x\nbet\n"));

    // The recording went to slot 0, the lowest empty slot.
    const QByteArray bytes = g.ExportMacro(0);
    QVERIFY(bytes.startsWith("QVMACRO 1\n"));
    g.reset();
    QVERIFY(g.ExportMacro(0).isEmpty());
    // Importing into a different slot and exporting it again gives back the same bytes, so the
    // format carries the whole macro.
    QVERIFY(g.ImportMacro(4, bytes));
    QCOMPARE(g.ExportMacro(4), bytes);

    // The player is never shown or focused, so playback does not depend on keyboard input.
    EditorControl playIn;
    playIn.SetText("alpha\nbeta\n");
    playIn.ExecuteEditorCommand(218);   // macro slot 4
    QCOMPARE(playIn.Text(), QString("alpha: x\nbet\n"));
    playIn.UndoEdit();   // the whole macro is one step
    QCOMPARE(playIn.Text(), QString("alpha\nbeta\n"));
    playIn.ExecuteEditorCommand(214);   // an empty slot plays nothing
    QCOMPARE(playIn.Text(), QString("alpha\nbeta\n"));
}

void TestEditorGlobals::recordingGoesToTheLowestEmptySlot()
{
    EditorGlobals& g = EditorGlobals::instance();
    // A valid one-step macro, used only to fill slots so the recorder must look past them.
    const QByteArray one = "QVMACRO 1\n2170 0 =31\n";   // replaces the selection with "1"
    for (int slot : {0, 1, 3})
        QVERIFY(g.ImportMacro(slot, one));
    EditorControl e;
    auto record = [&](const QString& text) {
        e.ExecuteEditorCommand(213);
        e.SetSelectionText(text);
        e.ExecuteEditorCommand(213);
    };
    // Slots 0, 1 and 3 are full, so this recording lands in slot 2. Its text appears hex-encoded
    // in the export, which is why the check searches for toHex().
    record("two");
    QVERIFY(g.ExportMacro(2).contains(QByteArray("two").toHex()));
    for (int slot = 4; slot < 10; ++slot)
        QVERIFY(g.ImportMacro(slot, one));
    // With slots 0 to 9 all full there is no empty slot left, and the recorder falls back to slot
    // 0.
    record("zero");   // every slot holds a macro: slot 0 is overwritten
    QVERIFY(g.ExportMacro(0).contains(QByteArray("zero").toHex()));
    // A recording with nothing in it stores nothing.
    QVERIFY(g.ImportMacro(5, QByteArray()));
    e.ExecuteEditorCommand(213);
    e.ExecuteEditorCommand(213);
    // Slot 5 is still empty, so starting and stopping with no action in between stored nothing
    // there.
    QVERIFY(g.ExportMacro(5).isEmpty());
}

void TestEditorGlobals::macroImportRefusesForeignBytes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    // Each row should be refused. Slot 12 lies outside the ten slots 0 to 9, and the other rows
    // break the header, an action, a hex payload or the final newline.
    QTest::newRow("slot out of range") << 12 << QByteArray("QVMACRO 1\n2170 0 =61\n");
    QTest::newRow("no header") << 0 << QByteArray("2170 0 =61\n");
    QTest::newRow("not an action a macro holds") << 0 << QByteArray("QVMACRO 1\n2358 0 12345\n");
    QTest::newRow("text where a number belongs") << 0 << QByteArray("QVMACRO 1\n2300 0 =61\n");
    QTest::newRow("bad hexadecimal") << 0 << QByteArray("QVMACRO 1\n2170 0 =6g\n");
    QTest::newRow("cut short") << 0 << QByteArray("QVMACRO 1\n2170 0 =61");
}

void TestEditorGlobals::macroImportRefusesForeignBytes()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    EditorGlobals& g = EditorGlobals::instance();
    // A valid macro is put in slot 0 first, so a failed import, including rows that target slot 0,
    // can be shown to leave what was there untouched.
    const QByteArray kept = "QVMACRO 1\n2300 0 0\n";
    QVERIFY(g.ImportMacro(0, kept));
    QVERIFY(!g.ImportMacro(index, bytes));
    QCOMPARE(g.ExportMacro(0), kept);
}

void TestEditorGlobals::languageFromDefinitionColoursText_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");
    // while x <> 'a\'b' // note
    // WHILE y # alt
    // 12 endwhile
    QTest::newRow("keyword") << false << 0 << 1 << int(Style::Keyword);
    // Column 7 is "x", a word not in the keyword list.
    QTest::newRow("plain word") << false << 0 << 7 << int(Style::Default);
    // "<", ">" and "<>" are all operators; column 9 starts "<>", and the check expects Operator
    // there.
    QTest::newRow("longest operator") << false << 0 << 9 << int(Style::Operator);
    // Column 16 is "b", after the escaped quote at 14 and 15, so the escape kept the string open
    // up to the quote at 17.
    QTest::newRow("string with escape") << false << 0 << 16 << int(Style::String);
    // Column 21 is the space after "//", so the comment runs on past its marker.
    QTest::newRow("line comment") << false << 0 << 21 << int(Style::Comment);
    QTest::newRow("keyword, other case") << false << 1 << 1 << int(Style::Keyword);
    // With caseSensitive set, "WHILE" no longer matches "while".
    QTest::newRow("keyword, case counts") << true << 1 << 1 << int(Style::Default);
    // Column 9 of "WHILE y # alt" is "#", the second line-comment marker.
    QTest::newRow("second line comment") << false << 1 << 9 << int(Style::Comment);
    QTest::newRow("number") << false << 2 << 1 << int(Style::Number);
    // Column 4 of "12 endwhile" starts the word given as scopeEnd.
    QTest::newRow("scope end word") << false << 2 << 4 << int(Style::Scope);
}

void TestEditorGlobals::languageFromDefinitionColoursText()
{
    QFETCH(bool, caseSensitive);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, style);
    LanguageDefinition d;
    d.keywords = "while\nif then";
    d.operators = "< > <>";
    d.LineCommentMarker = "//";
    d.lineComment2 = "#";
    d.stringDelimiters = "' \"";
    d.escapeChar = "\\";
    d.scopeBegin = "begin";
    d.scopeEnd = "endwhile";
    d.caseSensitive = caseSensitive;
    EditorGlobals::instance().RegisterLanguageDefinition("Mine", d);
    // Lookup ignores case: a definition registered as "Mine" is found as "MINE" here and selected
    // as "mine" below.
    QVERIFY(EditorGlobals::instance().FindLanguageDefinition("MINE").has_value());
    EditorControl e;
    e.SetText("while x <> 'a\\'b' // note\nWHILE y # alt\n12 endwhile");
    e.SetLanguageName("mine");
    QCOMPARE(styleAt(e, line, column), style);
}

void TestEditorGlobals::batariBasicColouring_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");
    // Column 2 is the first letter after the leading space; a label in column 1 has no space
    // before it, as the last row shows.
    QTest::newRow("statement") << " drawscreen" << 2 << int(Style::Keyword);
    // Column 7 is inside "drawscreen", which is coloured as comment because "rem" comes before it.
    QTest::newRow("rem comment") << " rem drawscreen" << 7 << int(Style::Comment);
    // "remainder" starts with "rem" but is one word, so no comment begins.
    QTest::newRow("rem inside a word is no comment") << " remainder = 1" << 2 << int(Style::Default);
    // Column 11 falls in "goto", after the ";" at column 8.
    QTest::newRow("semicolon comment") << " x = 1 ; goto" << 11 << int(Style::Comment);
    QTest::newRow("binary number") << " %01010101" << 4 << int(Style::Number);
    // Column 12 is the "4" of "$4A", just after the "$" prefix.
    QTest::newRow("hexadecimal number") << " COLUBK = $4A" << 12 << int(Style::Number);
    QTest::newRow("register keyword") << " COLUBK = $4A" << 2 << int(Style::Keyword);
    QTest::newRow("operator") << " a = b + 1" << 8 << int(Style::Operator);
    QTest::newRow("label") << "main" << 1 << int(Style::Default);
}

void TestEditorGlobals::batariBasicColouring()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(int, style);
    const auto basic = EditorGlobals::instance().FindLanguageDefinition("basic");
    QVERIFY(basic.has_value());
    // The built-in "basic" definition is checked directly: its line-comment marker is ";".
    QCOMPARE(basic->LineCommentMarker, QString(";"));
    EditorControl e;
    e.SetLanguageName("basic");
    e.SetText(text);
    QCOMPARE(styleAt(e, 0, column), style);
}

// A sprite block pasted behind a rem line: its line ends are lone carriage returns.
void TestEditorGlobals::commentEndsAtALoneCarriageReturn()
{
    EditorControl e;
    e.SetLanguageName("basic");
    e.SetText(" rem sprite\r player0:\r  %00000000\nend\n\n");
    QCOMPARE(styleAt(e, 0, 3), int(Style::Comment));
    QCOMPARE(styleAt(e, 1, 2), int(Style::Keyword));
    QCOMPARE(styleAt(e, 2, 4), int(Style::Number));
}

void TestEditorGlobals::blockCommentsCarryAcrossLines()
{
    registerBlockCommentLanguage();
    EditorControl e;
    e.SetLanguageName("c-ish");
    e.SetText("int a; /* one\nint two\nend */ int b;");
    QCOMPARE(styleAt(e, 1, 1), int(Style::Comment));
    QCOMPARE(styleAt(e, 2, 8), int(Style::Keyword));
    // Closing the comment early restyles the lines after it.
    e.MoveCaret(0, 14);
    e.SetSelectionText(" */");
    QCOMPARE(styleAt(e, 1, 1), int(Style::Keyword));
}

namespace {

// A shown editor holding `lines` lines of `line`, scrolled to its last line and drawn.
void showScrolledToTheEnd(EditorControl& e, const QString& language, const QString& line, int lines)
{
    e.resize(400, 200);
    e.show();
    // Waiting for exposure makes the repaints below draw real lines, since the lines shown decide
    // which lines get coloured.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.SetLanguageName(language);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << line;
    e.SetText(text.join("\n"));
    probe::textArea(e)->repaint();
    // Moving the caret to the last line scrolls it into view; the repaint that follows colours the
    // lines now shown.
    e.MoveCaret(lines - 1, 1);
    probe::textArea(e)->repaint();
}

} // namespace

// batari Basic colours a line from that line alone: a jump to the end colours the lines shown
// and none above them; scrolling up colours the lines it shows.
void TestEditorGlobals::onlyTheLinesShownAreColoured()
{
    EditorControl e;
    showScrolledToTheEnd(e, "basic", " drawscreen", 3000);
    QCOMPARE(probe::currentStyleAt(e, 2999, 2), int(Style::Keyword));
    QCOMPARE(probe::currentStyleAt(e, 1500, 2), int(Style::Default));   // never drawn
    QCOMPARE(probe::currentStyleAt(e, 100, 2), int(Style::Default));
    e.MoveCaret(1500, 1);
    probe::textArea(e)->repaint();
    QCOMPARE(probe::currentStyleAt(e, 1500, 2), int(Style::Keyword));
    // An edit while the lines are out of sight is coloured when they come back.
    e.MoveCaret(2999, 1);
    probe::textArea(e)->repaint();
    e.MoveCaret(1500, 1);
    e.SetSelectionText(" rem");
    probe::textArea(e)->repaint();
    // Trace: inserting " rem" at column 1 of " drawscreen" gives " rem drawscreen"; column 8 is
    // inside "drawscreen", now a comment.
    QCOMPARE(probe::currentStyleAt(e, 1500, 8), int(Style::Comment));
}

// A language with block comments still colours a far line by what the lines above it carry.
void TestEditorGlobals::blockCommentStateReachesALineFarBelow()
{
    registerBlockCommentLanguage();
    EditorControl e;
    showScrolledToTheEnd(e, "c-ish", "int a;", 3000);
    QCOMPARE(probe::currentStyleAt(e, 2999, 1), int(Style::Keyword));
    e.MoveCaret(0, 1);
    e.SetSelectionText("/*");
    e.MoveCaret(2999, 1);
    probe::textArea(e)->repaint();
    QCOMPARE(probe::currentStyleAt(e, 2999, 1), int(Style::Comment));
    QCOMPARE(probe::currentStyleAt(e, 1500, 1), int(Style::Comment));
}

void TestEditorGlobals::tagBasedLanguage()
{
    LanguageDefinition d;
    // Style 1 selects the tag-based lexer; the element, attribute and entity lists below feed it.
    d.style = 1;
    d.stringDelimiters = "\"";
    d.tagElements = "p b";
    d.tagAttributes = "class";
    d.tagEntities = "amp";
    EditorGlobals::instance().RegisterLanguageDefinition("tags", d);
    EditorControl e;
    e.SetLanguageName("tags");
    e.SetText("<p class=\"x\">a &amp; b</p><!-- c\nd --><q>");
    QCOMPARE(styleAt(e, 0, 2), int(Style::TagElement));
    QCOMPARE(styleAt(e, 0, 4), int(Style::TagAttribute));
    QCOMPARE(styleAt(e, 0, 10), int(Style::String));
    // Column 14 is "a", text between tags, not inside one.
    QCOMPARE(styleAt(e, 0, 14), int(Style::TagText));
    // Column 16 is the "&" that opens "&amp;".
    QCOMPARE(styleAt(e, 0, 16), int(Style::TagEntity));
    // Column 25 is the "p" of the closing tag "</p>".
    QCOMPARE(styleAt(e, 0, 25), int(Style::TagElement));
    QCOMPARE(styleAt(e, 1, 1), int(Style::Comment));
    QCOMPARE(styleAt(e, 1, 7), int(Style::TagText));   // an element not in the list
}

void TestEditorGlobals::builtInLexerNamesAndUnknownNames()
{
    EditorControl e;
    e.SetText("int x; // c");
    e.SetLanguageName("C/C++");
    // The name shown to the user ("C/C++") and the lexer's own name ("C++") differ; LanguageName()
    // keeps the name as given.
    QCOMPARE(probe::lexerLanguage(e), QString("C++"));
    QCOMPARE(e.LanguageName(), QString("C/C++"));
    constexpr int CppKeyword = 5;   // Scintilla's C++ lexer colours the text, not just its name
    QCOMPARE(styleAt(e, 0, 1), CppKeyword);
    e.SetLanguageName("xml");
    QCOMPARE(probe::lexerLanguage(e), QString("XML"));
    e.SetLanguageName("nothing known");
    QCOMPARE(e.LanguageName(), QString("nothing known"));
    // An unknown name is still stored, but no lexer colours the text, so every character reads
    // style 0.
    QCOMPARE(styleAt(e, 0, 1), 0);
}

void TestEditorGlobals::changingLanguageKeepsTextSelectionAndHistory()
{
    EditorControl e;
    e.SetText(" rem note\n drawscreen\n");
    e.MoveCaret(1, 2);
    e.SetSelectionText("x");
    e.ExecuteEditorCommand(204);   // a bookmark on line 1
    QSignalSpy changed(&e, &EditorControl::TextChanged);
    e.SetLanguageName("basic");
    // Switching language only restyles: no TextChanged signal, and text, selection, undo history
    // and the bookmark all stay.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(e.Text(), QString(" rem note\n xdrawscreen\n"));
    QCOMPARE(e.SelectionText(), QString("x"));
    QVERIFY(e.UndoAvailable());
    QVERIFY(probe::bookmarked(e, 1));
    QCOMPARE(styleAt(e, 0, 3), int(Style::Comment));
    // An empty name removes colouring, and selecting "basic" again brings it back.
    e.SetLanguageName("");
    QCOMPARE(styleAt(e, 0, 3), 0);
    e.SetLanguageName("basic");
    QCOMPARE(styleAt(e, 0, 3), int(Style::Comment));
}

void TestEditorGlobals::coloursAndOptionsRoundTrip()
{
    EditorControl e;
    QCOMPARE(e.GetElementColour(14), 32896);
    QCOMPARE(e.GetElementColour(30), 65535);
    // Element 0 starts at -1, the same value that the loop below stores in every third element.
    QCOMPARE(e.GetElementColour(0), -1);
    for (int i = 0; i <= 30; ++i) {
        // Every third element gets -1; the others get a value masked to 24 bits, e.g. element 2
        // gets 0x020406.
        const qint32 colour = i % 3 == 0 ? -1 : (i * 0x010203) & 0xFFFFFF;
        e.SetElementColour(i, colour);
    }
    // A value with the top bit set is stored as-is, not masked to 24 bits like the others.
    e.SetElementColour(5, qint32(0x80000005u));   // a system colour is kept as given
    for (int i = 0; i <= 30; ++i) {
        const qint32 expected = i == 5 ? qint32(0x80000005u) : i % 3 == 0 ? -1 : (i * 0x010203) & 0xFFFFFF;
        QCOMPARE(e.GetElementColour(i), expected);
    }
    // Element 31 lies beyond the 0 to 30 range set above, and reads -1.
    QCOMPARE(e.GetElementColour(31), -1);

    // Keywords are drawn in the keyword colour (&HBBGGRR&: 0x0000FF is red).
    e.SetLanguageName("basic");
    // Element 8 is the keyword colour; the probe reads it back from the Keyword style's
    // foreground.
    e.SetElementColour(8, 0x0000FF);
    QCOMPARE(probe::styleForeground(e, int(Style::Keyword)), 0x0000FF);

    e.SetSelectionBoundsOption(false);
    e.SetLeftMarginOption(true);
    e.SetLineTipsOption(false);
    e.SetNumberingOption(false);
    e.SetNumberingStart(-5);
    e.SetNumberingStyle(3);
    QVERIFY(!e.SelectionBoundsOption());
    QVERIFY(e.LeftMarginOption());
    QVERIFY(!e.LineTipsOption());
    QVERIFY(!e.NumberingOption());
    QCOMPARE(e.NumberingStart(), -5);
    QCOMPARE(e.NumberingStyle(), 3);
    // LeftMarginOption(true) gives margin 0 a width, and NumberingOption(false) leaves margin 2 at
    // zero width.
    QVERIFY(probe::marginWidth(e, 0) > 0);   // the left margin
    QCOMPARE(probe::marginWidth(e, 2), 0);  // no numbers

    // Fields in order: face name, size, bold, italic, underline, strikethrough.
    EditorFont f{"DejaVu Sans Mono", 14, true, true, true, true};
    e.SetFont(f);
    const EditorFont back = e.Font();
    QCOMPARE(back.name, f.name);
    QCOMPARE(back.size, 14);
    QVERIFY(back.bold && back.italic && back.underline && back.strikethrough);
    // An empty face name leaves the face as it is.
    f.name.clear();
    e.SetFont(f);
    QCOMPARE(e.Font().name, QString("DejaVu Sans Mono"));
}

void TestEditorGlobals::numbersDrawnForVisibleLinesOnly()
{
    EditorControl e;
    e.resize(400, 200);
    e.show();
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString("line %1").arg(i);
    e.SetText(lines.join('\n'));
    e.SetNumberingStart(0);
    e.SetNumberingStyle(2);
    auto labelOf = [&](int line) { return probe::marginText(e, line); };
    QCOMPARE(labelOf(0), QString("0"));
    QCOMPARE(labelOf(10), QString("A"));
    QCOMPARE(labelOf(4000), QString());
    e.MoveCaret(4000, 1);
    // Labels are made once lines become visible, which need not happen inside MoveCaret, so
    // QTRY_COMPARE waits for the label.
    QTRY_COMPARE(labelOf(4000), QString("FA0"));
}

void TestEditorGlobals::strikethroughIsKeptAndDrawnOverText()
{
    EditorControl e;
    e.SetText("abc");
    EditorFont f = e.Font();
    f.strikethrough = true;
    e.SetFont(f);
    QVERIFY(probe::struckThrough(e, 0, 2));
    e.MoveCaret(0, 4);
    e.SetSelectionText("def");   // typed text is struck through too
    // Column 5 is the "e" of "def", inserted after "abc", so new text takes the strikethrough as
    // well.
    QVERIFY(probe::struckThrough(e, 0, 5));
    e.SetText("new text");
    // Strikethrough survives replacing all of the text with SetText.
    QVERIFY(probe::struckThrough(e, 0, 3));
    f.strikethrough = false;
    e.SetFont(f);
    QVERIFY(!e.Font().strikethrough);
    // Clearing the flag removes the strikethrough from text already drawn, not just the flag that
    // Font() reports.
    QVERIFY(!probe::struckThrough(e, 0, 3));
}

QTEST_MAIN(TestEditorGlobals)
#include "tst_editorglobals.moc"
