// Editor commands by number: tab shifts, line and text selection, delete, bookmarks, go to
// line, find, replace and the options dialog, with the dialogs answered from a script.
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <deque>

#include "platform/editor/EditorCommands.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorOptionsDialog.h"
#include "platform/editor/EditorProbe.h"
#include "support/EditorSelection.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

using namespace platform;
namespace probe = platform::editorprobe;

namespace {

// Stands in for the editor's dialogs: each ask pops the next scripted answer from its own queue,
// where an empty optional acts as a cancel, and running out of answers fails the test. The find
// dialog's starting request and each not-found report are recorded so tests can check what the
// editor offered and when it missed.
class ScriptedEditorDialogs : public EditorDialogs {
public:
    // One answer per go-to-line request, taken front first.
    std::deque<std::optional<int>> lines;
    std::deque<std::optional<FindRequest>> finds;
    std::deque<std::optional<ReplaceRequest>> replaces;
    std::function<bool(EditorOptions&)> options;
    // The initial request handed to each find dialog, in the order the dialogs were asked.
    QList<FindRequest> offeredFinds;
    // The search text of each not-found report, one entry per miss.
    QList<QString> misses;

    // The range arguments are ignored, so a scripted line beyond the text, such as 99, reaches the
    // editor unchanged.
    std::optional<int> askLine(QWidget*, int, int) override { return take(lines); }
    std::optional<FindRequest> askFind(QWidget*, const FindRequest& initial) override
    {
        offeredFinds.append(initial);
        return take(finds);
    }
    std::optional<ReplaceRequest> askReplace(QWidget*, const ReplaceRequest&) override
    {
        return take(replaces);
    }
    // With no callback set, the options dialog behaves as if cancelled and the editor must keep
    // its settings.
    bool editOptions(QWidget*, EditorOptions& o) override { return options ? options(o) : false; }
    void notFound(QWidget*, const FindRequest& r) override { misses.append(r.text); }

private:
    // QTest::qFail marks the test failed but does not leave this helper, so the command under test
    // carries on and sees a cancel.
    template <class T> std::optional<T> take(std::deque<std::optional<T>>& script)
    {
        if (script.empty()) {
            QTest::qFail("unscripted editor dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        // The front is copied out before pop_front, which would end the life of the element it
        // refers to.
        auto value = script.front();
        script.pop_front();
        return value;
    }
};


// Formats the selection as start line, start column, end line, end column, so a bare caret reads
// like "2,1-2,1". Lines count from 0 and columns from 1, so after selecting "one\nthree" entirely
// the end is "1,6", one past the five letters of "three".
QString caretText(EditorControl& e)
{
    const SelectionRange r = e.QuerySelection();
    return QStringLiteral("%1,%2-%3,%4").arg(r.StartLine).arg(r.StartColumn).arg(r.EndLine).arg(r.EndColumn);
}

} // namespace

class TestEditorCommands : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from reset editor globals and fresh scripted dialogs; ownership moves into
    // setEditorDialogs while the raw pointer is kept for scripting. Tests that install the real
    // dialogs do not touch that pointer afterwards.
    void init()
    {
        EditorGlobals::instance().reset();
        auto d = std::make_unique<ScriptedEditorDialogs>();
        dialogs = d.get();
        setEditorDialogs(std::move(d));
    }
    // Drops the installed dialogs so none are left over for the next test.
    void cleanup() { setEditorDialogs(nullptr); }

    void tabShiftMovesEverySelectedLine();
    void selectLineSelectAllAndDelete();
    void bookmarksToggleWalkAndClear();
    void goToLineAsks();
    void caretJumpsForgetTheOldColumn();
    void findNextAndPrevious_data();
    void findNextAndPrevious();
    void findDialogSetsTheSearch();
    void replaceStepsAndReplaceAll();
    void replaceAllOutOfSightIsColouredWhenShown();
    void replaceDialogTabsFromTheSearchToTheReplacement();
    void searchDialogLabelsReachTheirFields_data();
    void searchDialogLabelsReachTheirFields();
    void optionsDialogAppliesOnlyWhenAccepted();
    void optionsDialogGivesBackWhatItWasGiven_data();
    void optionsDialogGivesBackWhatItWasGiven();

private:
    // Not owned; points at the dialogs that init handed to setEditorDialogs.
    ScriptedEditorDialogs* dialogs = nullptr;
};

void TestEditorCommands::tabShiftMovesEverySelectedLine()
{
    EditorControl e;
    e.SetText("a\n\tb\nc\nd");
    // From the middle of line 0 to the very start of line 3: line 3 is not taken along.
    selectRange(e, 0, 2, 3, 1);
    e.ExecuteEditorCommand(163);
    QCOMPARE(e.Text(), QString("\ta\n\t\tb\n\tc\nd"));
    e.ExecuteEditorCommand(127);
    e.ExecuteEditorCommand(127);
    QCOMPARE(e.Text(), QString("a\nb\nc\nd"));
    QVERIFY(e.UndoAvailable());
    e.UndoEdit();
    QCOMPARE(e.Text(), QString("a\n\tb\nc\nd"));
}

void TestEditorCommands::selectLineSelectAllAndDelete()
{
    EditorControl e;
    e.SetText("one\ntwo\nthree");
    e.MoveCaret(1, 2);
    e.ExecuteEditorCommand(136);
    QCOMPARE(e.SelectionText(), QString("two\n"));
    e.ExecuteEditorCommand(195);
    QCOMPARE(e.Text(), QString("one\nthree"));
    // With nothing selected, delete leaves the text alone.
    e.MoveCaret(0, 1);
    e.ExecuteEditorCommand(195);
    QCOMPARE(e.Text(), QString("one\nthree"));
    e.ExecuteEditorCommand(137);
    QCOMPARE(e.SelectionText(), e.Text());
    QCOMPARE(caretText(e), QString("0,1-1,6"));
}

void TestEditorCommands::bookmarksToggleWalkAndClear()
{
    EditorControl e;
    e.SetText("0\n1\n2\n3\n4\n5\n6");
    e.MoveCaret(2, 1);
    e.ExecuteEditorCommand(204);
    e.MoveCaret(5, 1);
    e.ExecuteEditorCommand(204);
    QVERIFY(probe::bookmarked(e, 5));

    e.MoveCaret(3, 1);
    e.ExecuteEditorCommand(206);
    QCOMPARE(e.QuerySelection().EndLine, 5);
    e.ExecuteEditorCommand(206);   // wraps round to the first
    QCOMPARE(e.QuerySelection().EndLine, 2);
    e.ExecuteEditorCommand(205);   // wraps round to the last
    QCOMPARE(e.QuerySelection().EndLine, 5);

    e.ExecuteEditorCommand(204);   // off again on line 5
    e.MoveCaret(0, 1);
    e.ExecuteEditorCommand(206);
    QCOMPARE(e.QuerySelection().EndLine, 2);
    e.ExecuteEditorCommand(206);
    QCOMPARE(e.QuerySelection().EndLine, 2);

    e.ExecuteEditorCommand(207);
    QVERIFY(!probe::bookmarked(e, 2));
    e.MoveCaret(0, 1);
    e.ExecuteEditorCommand(206);
    QCOMPARE(e.QuerySelection().EndLine, 0);
}

// Answers count lines from 1, so 3 lands on line index 2; a cancel leaves the caret; 99 in a
// four-line text ends on the last line, index 3.
void TestEditorCommands::goToLineAsks()
{
    EditorControl e;
    e.SetText("a\nb\nc\nd");
    dialogs->lines = {3, std::nullopt, 99};
    e.ExecuteEditorCommand(168, -1);
    QCOMPARE(caretText(e), QString("2,1-2,1"));
    e.ExecuteEditorCommand(168, -1);   // cancelled: the caret stays
    QCOMPARE(caretText(e), QString("2,1-2,1"));
    e.ExecuteEditorCommand(168, -1);
    QCOMPARE(caretText(e), QString("3,1-3,1"));
}

// After a jump to a line, Down keeps to the column the jump set, not one chosen before it.
void TestEditorCommands::caretJumpsForgetTheOldColumn()
{
    EditorControl e;
    e.resize(300, 200);
    e.show();
    e.SetText("line zero\nline one\nline two\nline three\nline four");
    QTest::keyClick(probe::keyTarget(e), Qt::Key_End);
    dialogs->lines = {2};
    e.ExecuteEditorCommand(168, -1);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Down);
    QCOMPARE(caretText(e), QString("2,1-2,1"));
    e.MoveCaret(3, 3);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Down);
    QCOMPARE(caretText(e), QString("4,3-4,3"));
    // A found match: Down goes on from the end of the match.
    QTest::keyClick(probe::keyTarget(e), Qt::Key_End);
    e.MoveCaret(0, 1);
    // "one" in "line one" spans columns 6 to 9, so Down continues from column 9, the end of "line
    // two".
    dialogs->finds = {FindRequest{"one", false, false, false}};
    e.ExecuteEditorCommand(178);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Down);
    QCOMPARE(caretText(e), QString("2,9-2,9"));
}

void TestEditorCommands::findNextAndPrevious_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretColumn");
    QTest::addColumn<QString>("expected");   // the selection after the command, or "none"
    const QString doc = "Score score\nscored SCORE\nscore";
    QTest::newRow("next, any case") << doc << false << false << 176 << 0 << 2 << "0,7-0,12";
    QTest::newRow("next, match case") << doc << false << true << 176 << 0 << 1 << "0,7-0,12";
    QTest::newRow("next, whole word skips scored") << doc << true << false << 176 << 0 << 8 << "1,8-1,13";
    QTest::newRow("next, whole word and case") << doc << true << true << 176 << 0 << 8 << "2,1-2,6";
    QTest::newRow("next wraps to the start") << doc << false << true << 176 << 2 << 3 << "0,7-0,12";
    QTest::newRow("previous") << doc << false << false << 174 << 2 << 1 << "1,8-1,13";
    QTest::newRow("previous, match case") << doc << false << true << 174 << 2 << 1 << "1,1-1,6";
    QTest::newRow("previous wraps to the end") << doc << false << true << 174 << 0 << 1 << "2,1-2,6";
    QTest::newRow("nothing to find") << "abc" << false << false << 176 << 0 << 1 << "none";
}

// Command 178 consumes the one scripted find and already searches once before the caret is moved.
// In the "none" row that first run misses too, which is why two misses are expected, and the caret
// stays where MoveCaret put it.
void TestEditorCommands::findNextAndPrevious()
{
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(int, command);
    QFETCH(int, caretLine);
    QFETCH(int, caretColumn);
    QFETCH(QString, expected);
    EditorControl e;
    e.SetText(text);
    dialogs->finds = {FindRequest{"score", wholeWord, matchCase, false}};
    e.ExecuteEditorCommand(178);   // sets the search (and runs it once)
    e.MoveCaret(caretLine, caretColumn);
    e.ExecuteEditorCommand(command);
    if (expected == "none") {
        QCOMPARE(dialogs->misses.size(), 2);
        QCOMPARE(caretText(e), QString("%1,%2-%1,%2").arg(caretLine).arg(caretColumn));
    } else {
        QCOMPARE(caretText(e), expected);
        QCOMPARE(e.SelectionText().toLower(), QString("score"));
    }
}

// The scripted find is not used by 176 here, because the selected "beta" itself becomes the
// search; it stays queued for 178 below.
void TestEditorCommands::findDialogSetsTheSearch()
{
    EditorControl e;
    e.SetText("alpha beta alpha");
    // Find Next before any search asks for one; the selected word is offered.
    selectRange(e, 0, 7, 0, 11);
    dialogs->finds = {FindRequest{"alpha", false, false, true}};
    e.ExecuteEditorCommand(176);
    QCOMPARE(dialogs->offeredFinds.size(), 0);   // the selection itself became the search
    QCOMPARE(dialogs->misses.size(), 0);
    // The find dialog is offered the current search, "beta", and answers with "alpha" searching
    // upwards.
    e.MoveCaret(0, 1);
    e.ExecuteEditorCommand(178);
    QCOMPARE(dialogs->offeredFinds.size(), 1);
    QCOMPARE(dialogs->offeredFinds.first().text, QString("beta"));
    // The dialog asked to search upwards from the start: it wraps to the last alpha.
    QCOMPARE(caretText(e), QString("0,12-0,17"));
    // Find Next and Find Previous then walk with the same text.
    e.ExecuteEditorCommand(176);
    QCOMPARE(caretText(e), QString("0,1-0,6"));
}

// The replace dialog is asked again after each action until a cancel arrives. FindNext selects the
// first "cat", Replace turns it into "cow" and selects the next case-matching "cat" at 0,9-0,12,
// skipping nothing since "Cat" comes later.
void TestEditorCommands::replaceStepsAndReplaceAll()
{
    EditorControl e;
    e.SetText("cat dog cat Cat");
    e.MoveCaret(0, 1);
    const FindRequest cat{"cat", false, true, false};
    dialogs->replaces = {ReplaceRequest{cat, "cow", ReplaceAction::FindNext},
                         ReplaceRequest{cat, "cow", ReplaceAction::Replace},
                         std::nullopt};
    e.ExecuteEditorCommand(169);
    QCOMPARE(e.Text(), QString("cow dog cat Cat"));
    QCOMPARE(caretText(e), QString("0,9-0,12"));   // the next match is selected

    // Without match case, both "cat" and "Cat" become "ox" in a single step.
    const FindRequest anyCat{"cat", false, false, false};
    dialogs->replaces = {ReplaceRequest{anyCat, "ox", ReplaceAction::ReplaceAll}, std::nullopt};
    e.ExecuteEditorCommand(169);
    QCOMPARE(e.Text(), QString("cow dog ox ox"));
    e.UndoEdit();   // one step undoes the whole replace-all
    QCOMPARE(e.Text(), QString("cow dog cat Cat"));
}

// Lines changed while out of sight, above or below the lines shown, are coloured afresh once
// they are shown, though colouring only ever looks at the lines shown.
void TestEditorCommands::replaceAllOutOfSightIsColouredWhenShown()
{
    // The window must be exposed before repaint, or no lines are shown and nothing gets coloured.
    EditorControl e;
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.SetLanguageName("basic");
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << " x = 1";
    e.SetText(lines.join('\n'));
    e.MoveCaret(1500, 1);
    probe::textArea(e)->repaint();
    // The style number the test takes as a comment in this language.
    constexpr int Comment = 1;
    QVERIFY(probe::currentStyleAt(e, 1500, 4) != Comment);
    // The replacement "rem x" makes every one of the 3000 lines a comment, most of them off screen
    // when the replace runs.
    dialogs->replaces = {ReplaceRequest{FindRequest{"x = 1", false, true, false}, "rem x", ReplaceAction::ReplaceAll},
                         std::nullopt};
    e.ExecuteEditorCommand(169);
    // The middle, first and last lines are each brought into view and repainted before their style
    // is read.
    for (int line : {1500, 0, 2999}) {
        e.MoveCaret(line, 1);
        probe::textArea(e)->repaint();
        QCOMPARE(probe::currentStyleAt(e, line, 4), Comment);
    }
}

// The real dialog, typed into as a user would: search text, Tab, replacement, Replace All.
void TestEditorCommands::replaceDialogTabsFromTheSearchToTheReplacement()
{
    // Replaces the scripted dialogs with the real ones, so answers come from widgets the callback
    // below drives.
    setEditorDialogs(createQtEditorDialogs());
    EditorControl e;
    e.SetText("x = 1");
    e.MoveCaret(0, 1);
    // The callback runs once the replace dialog is modal; the search becomes "=" and whatever
    // field Tab reaches receives "==". Only if Tab reaches the replacement field does the text
    // become "x == 1".
    TestSupport::whenModalShows<QDialog>([](QDialog* dialog) {
        auto* what = dialog->findChild<QLineEdit*>("txtFind");
        what->setFocus();
        QTest::keyClicks(what, "=");
        QTest::keyClick(what, Qt::Key_Tab);
        QWidget* next = dialog->focusWidget();
        QTest::keyClicks(next, "==");
        // Armed before Replace All so that the next modal dialog to appear is rejected instead of
        // blocking the test.
        TestSupport::whenModalShows<QDialog>([](QDialog* again) { again->reject(); });
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "Replace &All")
                button->click();
        }
    });
    e.ExecuteEditorCommand(169);
    QCOMPARE(e.Text(), QString("x == 1"));
}

// Each row names the command, the Alt key, the label text without its ampersand, and the object
// name of the field the key should focus.
void TestEditorCommands::searchDialogLabelsReachTheirFields_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addRow("find, Alt+N") << int(editorcommands::Find) << int(Qt::Key_N) << "Find what:" << "txtFind";
    QTest::addRow("replace, Alt+N") << int(editorcommands::Replace) << int(Qt::Key_N) << "Find what:" << "txtFind";
    QTest::addRow("replace, Alt+P") << int(editorcommands::Replace) << int(Qt::Key_P) << "Replace with:" << "txtReplace";
}

// The labels' mnemonics take the user to their fields; the ampersand is never shown.
void TestEditorCommands::searchDialogLabelsReachTheirFields()
{
    // The check box is the focus start so that the Alt key has to move focus; the test relies on
    // the dialog having one.
    QFETCH(int, command);
    QFETCH(int, key);
    QFETCH(QString, label);
    QFETCH(QString, field);
    setEditorDialogs(createQtEditorDialogs());
    EditorControl e;
    e.SetText("x = 1");
    QString focused;
    bool labelled = false;
    TestSupport::whenModalShows<QDialog>([&](QDialog* dialog) {
        // Every label whose text matches sets the flag, so the last matching label decides it.
        for (auto* l : dialog->findChildren<QLabel*>()) {
            if (l->text().remove('&') == label)
                labelled = l->buddy() && l->buddy()->objectName() == field;
        }
        // Start from the other field (or a check box) so the key has to move the focus.
        auto* start = dialog->findChild<QCheckBox*>();
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key), Qt::AltModifier);
        if (QWidget* now = dialog->focusWidget())
            focused = now->objectName();
        dialog->reject();
    });
    e.ExecuteEditorCommand(command);
    QVERIFY(labelled);
    QCOMPARE(focused, field);
}

void TestEditorCommands::optionsDialogAppliesOnlyWhenAccepted()
{
    // The callback records what the editor handed the dialog, changes every kind of setting, and
    // accepts.
    EditorControl e;
    EditorOptions seen;
    dialogs->options = [&](EditorOptions& o) {
        seen = o;
        o.colours[14] = 0x123456;
        o.colours[0] = -1;
        o.numberingStart = 0;
        o.numberingStyle = 2;
        o.leftMargin = true;
        o.font.size = 12;
        o.font.strikethrough = true;
        return true;
    };
    e.ExecuteEditorCommand(224);
    // These are the editor's values before any change, checked only as given.
    QCOMPARE(seen.colours[14], 32896);
    QCOMPARE(seen.numberingStart, 1);
    QCOMPARE(e.GetElementColour(14), 0x123456);
    // A colour of -1 is stored and returned as it is.
    QCOMPARE(e.GetElementColour(0), -1);
    QCOMPARE(e.NumberingStart(), 0);
    QCOMPARE(e.NumberingStyle(), 2);
    QVERIFY(e.LeftMarginOption());
    QCOMPARE(e.Font().size, 12);
    QVERIFY(e.Font().strikethrough);

    // Changes made before a cancel must not reach the editor.
    dialogs->options = [](EditorOptions& o) {
        o.colours[14] = 1;
        return false;
    };
    e.ExecuteEditorCommand(224);
    QCOMPARE(e.GetElementColour(14), 0x123456);
}

// Four numbering styles, each with the flags on and off, giving eight rows.
void TestEditorCommands::optionsDialogGivesBackWhatItWasGiven_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("flags");
    for (int style = 1; style <= 4; ++style) {
        QTest::addRow("style %d, options on", style) << style << true;
        QTest::addRow("style %d, options off", style) << style << false;
    }
}

// The dialog is built and read back without being shown, so every value must survive the round
// trip unchanged. Odd colour indices get -1 and even ones i times 1000, for example index 4 gives
// 4000. The font family is the system fixed font so the dialog can hold it, and the style flags
// alternate with the row's flag.
void TestEditorCommands::optionsDialogGivesBackWhatItWasGiven()
{
    QFETCH(int, style);
    QFETCH(bool, flags);
    EditorOptions in;
    for (int i = 0; i < editorcolours::ElementCount; ++i)
        in.colours[size_t(i)] = i % 2 ? -1 : i * 1000;
    in.font = EditorFont{QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 11,
                         flags, !flags, flags, !flags};
    in.numbering = flags;
    // A negative start checks that the value is not clamped on the way through.
    in.numberingStart = -7;
    in.numberingStyle = style;
    in.leftMargin = flags;
    in.selectionBounds = !flags;
    in.lineTips = flags;
    EditorOptionsDialog dialog(in);
    const EditorOptions out = dialog.options();
    QCOMPARE(out.colours, in.colours);
    QCOMPARE(out.font.size, 11);
    QCOMPARE(out.font.bold, in.font.bold);
    QCOMPARE(out.font.italic, in.font.italic);
    QCOMPARE(out.font.underline, in.font.underline);
    QCOMPARE(out.font.strikethrough, in.font.strikethrough);
    QCOMPARE(out.numbering, in.numbering);
    QCOMPARE(out.numberingStart, -7);
    QCOMPARE(out.numberingStyle, style);
    QCOMPARE(out.leftMargin, in.leftMargin);
    QCOMPARE(out.selectionBounds, in.selectionBounds);
    QCOMPARE(out.lineTips, in.lineTips);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"
