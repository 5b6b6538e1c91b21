// The editor control's text, files, selection numbering, signals, undo and clipboard, and what
// a screen reader reads of it.
#include <QAccessible>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/LineEnds.h"
#include "platform/TextFile.h"
#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorCapacity.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorProbe.h"
#include "support/EditorSelection.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

using platform::EditorControl;
using platform::SelectionRange;
namespace probe = platform::editorprobe;

namespace {


QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

namespace {

// Turns assistive technology on for one test and notes what it is told of text and caret.
struct ScreenReader {
    struct Told {
        QAccessible::Event type;
        int offset;
        QString text;
    };
    QList<Told> told;

    ScreenReader()
    {
        platform::editoraccessible::setListener([this](QAccessibleEvent* event) { hear(event); });
    }
    ~ScreenReader() { platform::editoraccessible::setListener({}); }
    void hear(QAccessibleEvent* event)
    {
        ScreenReader* current = this;
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            current->told.append({event->type(), e->changePosition(), e->textInserted()});
            break;
        }
        case QAccessible::TextRemoved: {
            auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            current->told.append({event->type(), e->changePosition(), e->textRemoved()});
            break;
        }
        case QAccessible::TextCaretMoved:
            current->told.append(
                {event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), {}});
            break;
        default:
            break;
        }
    }
};

} // namespace

class TestEditorControl : public QObject {
    Q_OBJECT
private slots:
    void init() { platform::EditorGlobals::instance().reset(); }

    void moveCaretClampsAndCountsCharacters_data();
    void moveCaretClampsAndCountsCharacters();
    void selectionRunsFromAnchorToCaret();
    void writtenSelectionIsSelected();
    void lineTotalAndMarkedLine();
    void replacingTheTextRaisesNoTextChangedAndClearsUndo();
    void loadFailsAndKeepsText_data();
    void loadFailsAndKeepsText();
    void documentsCountPastTwoGibibytes();
    void caretStandsStillOnALineOfMegabytes();
    void aLongLineIsColouredOnlyWhenItChanges_data();
    void aLongLineIsColouredOnlyWhenItChanges();
    void aLineEditedInPlaceIsColouredAsAFreshOne_data();
    void aLineEditedInPlaceIsColouredAsAFreshOne();
    void aReloadedFileIsColouredByItsLanguage_data();
    void aReloadedFileIsColouredByItsLanguage();
    void memoryLeftFollowsTheProcessLimits_data();
    void memoryLeftFollowsTheProcessLimits();
    void fileTooLargeForTheMemoryLeftIsRefused_data();
    void fileTooLargeForTheMemoryLeftIsRefused();
    void linesAreCountedAsTheEditorCountsThem_data();
    void linesAreCountedAsTheEditorCountsThem();
    void openingAFileTooLargeKeepsTheOtherDocuments();
    void saveKeepsEncodingAndLineEnds_data();
    void saveKeepsEncodingAndLineEnds();
    void saveSwitchesToUtf8WhenWindows1252CannotHoldTheText();
    void byteOrderMarkIsNoPartOfTheText_data();
    void byteOrderMarkIsNoPartOfTheText();
    void clipboardCommandsAndAvailability();
    void pasteKeys_data();
    void pasteKeys();
    void selectionWithANulCharacterIsCutWhole();
    void undoRedoAvailability();
    void selectionChangedFollowsTheCaret();
    void altWithALetterTypesNothing_data();
    void altWithALetterTypesNothing();
    void rightClickRaisesMouseButton();
    void focusRaisesGotFocus();
    void printsThroughThePrintDialogs();
    void droppedFilesAreHandedOnNotPasted();
    void screenReaderReadsTheText();
    void screenReaderHearsOfEditsAndCaretMoves();
    void screenReaderHearsABoundedPieceOfALargeEdit_data();
    void screenReaderHearsABoundedPieceOfALargeEdit();
};

void TestEditorControl::moveCaretClampsAndCountsCharacters_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expectedLine");
    QTest::addColumn<int>("expectedColumn");
    // Text: "abc" / "déf" (é is two bytes) / "0123456789é0123456789😀x" (😀 is four) / ""
    // (after the final line end).
    QTest::newRow("first character") << 0 << 1 << 0 << 1;
    QTest::newRow("end of line") << 0 << 4 << 0 << 4;
    QTest::newRow("past the end of line") << 0 << 40 << 0 << 4;
    QTest::newRow("after a two-byte character") << 1 << 3 << 1 << 3;
    QTest::newRow("end of a line with a two-byte character") << 1 << 99 << 1 << 4;
    QTest::newRow("after long runs of ASCII and a two-byte character") << 2 << 13 << 2 << 13;
    QTest::newRow("after a four-byte character") << 2 << 23 << 2 << 23;
    QTest::newRow("end of a long mixed line") << 2 << 99 << 2 << 24;
    QTest::newRow("below the last line") << 9 << 2 << 3 << 1;
    QTest::newRow("before the start") << -3 << 0 << 0 << 1;
}

void TestEditorControl::moveCaretClampsAndCountsCharacters()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, expectedLine);
    QFETCH(int, expectedColumn);
    EditorControl e;
    e.SetText(QString::fromUtf8("abc\nd\xC3\xA9" "f\n0123456789\xC3\xA9" "0123456789\xF0\x9F\x98\x80x\n"));
    e.MoveCaret(line, column);
    const SelectionRange r = e.QuerySelection(true);
    QCOMPARE(r.EndLine, expectedLine);
    QCOMPARE(r.EndColumn, expectedColumn);
    QCOMPARE(r.StartLine, expectedLine);
    QCOMPARE(r.StartColumn, expectedColumn);
}

void TestEditorControl::selectionRunsFromAnchorToCaret()
{
    EditorControl e;
    e.SetText("first line\nsecond line\nthird");
    selectRange(e, 2, 3, 0, 7);   // dragged upwards
    SelectionRange r = e.QuerySelection(true);
    QCOMPARE(r.StartLine, 2);
    QCOMPARE(r.StartColumn, 3);
    QCOMPARE(r.EndLine, 0);
    QCOMPARE(r.EndColumn, 7);
    QCOMPARE(e.SelectionText(), QString("line\nsecond line\nth"));
    r = e.QuerySelection(false);
    QCOMPARE(r.EndLine, 0);
}

void TestEditorControl::writtenSelectionIsSelected()
{
    EditorControl e;
    e.SetText("hello world");
    selectRange(e, 0, 7, 0, 12);
    QCOMPARE(e.SelectionText(), QString("world"));
    e.SetSelectionText(QString::fromUtf8("th\xC3\xA9re\nfriend"));
    QCOMPARE(e.Text(), QString::fromUtf8("hello th\xC3\xA9re\nfriend"));
    QCOMPARE(e.SelectionText(), QString::fromUtf8("th\xC3\xA9re\nfriend"));
    const SelectionRange r = e.QuerySelection();
    QCOMPARE(r.StartLine, 0);
    QCOMPARE(r.StartColumn, 7);
    QCOMPARE(r.EndLine, 1);
    QCOMPARE(r.EndColumn, 7);

    // An empty selection: the text goes in at the caret and is selected all the same.
    e.MoveCaret(0, 1);
    e.SetSelectionText(";");
    QCOMPARE(e.SelectionText(), QString(";"));
    QCOMPARE(e.QuerySelection().EndColumn, 2);
}

void TestEditorControl::lineTotalAndMarkedLine()
{
    EditorControl e;
    QCOMPARE(e.LineTotal(), 1);
    e.SetText("a\nb\nc\n");
    QCOMPARE(e.LineTotal(), 4);
    QCOMPARE(e.MarkedLine(), -1);
    e.SetMarkedLine(2);
    QCOMPARE(e.MarkedLine(), 2);
    // The mark stays with its line when lines are inserted above it.
    e.MoveCaret(0, 1);
    e.SetSelectionText("new\n");
    QCOMPARE(e.MarkedLine(), 3);
    e.SetMarkedLine(-1);
    QCOMPARE(e.MarkedLine(), -1);
    e.SetMarkedLine(99);
    QCOMPARE(e.MarkedLine(), -1);
    QVERIFY(!e.WhitespaceVisible());
    e.SetWhitespaceVisible(true);
    QVERIFY(e.WhitespaceVisible());
}

void TestEditorControl::replacingTheTextRaisesNoTextChangedAndClearsUndo()
{
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/game.bas";
    writeBytes(path, "  player0x = 50\r\n  drawscreen\r\n");
    EditorControl e;
    QSignalSpy changed(&e, &EditorControl::TextChanged);
    e.SetText("something");
    e.SetSelectionText("x");
    QCOMPARE(changed.count(), 1);
    QVERIFY(e.UndoAvailable());

    changed.clear();
    QVERIFY(e.LoadFromFile(path));
    QCOMPARE(e.Text(), QString("  player0x = 50\r\n  drawscreen\r\n"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!e.UndoAvailable());
    QVERIFY(!e.RedoAvailable());

    e.SetText("other");
    QCOMPARE(changed.count(), 0);
    QVERIFY(!e.UndoAvailable());

    e.MoveCaret(0, 6);
    e.SetSelectionText("!");
    QCOMPARE(changed.count(), 1);
    QVERIFY(e.UndoAvailable());
}

void TestEditorControl::loadFailsAndKeepsText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("unreadable file") << "unreadable";
}

void TestEditorControl::loadFailsAndKeepsText()
{
    QFETCH(QString, kind);
    ScopedFakePlatform fake;
    QString path = fake.scratchFolder() + "/target";
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "unreadable") {
        if (TestSupport::rerunUnprivileged())
            return;
        writeBytes(path, "secret");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
    }
    EditorControl e;
    e.SetText("kept");
    QVERIFY(!e.LoadFromFile(path));
    QCOMPARE(e.Text(), QString("kept"));
}

// A text past 2 GiB (and the line index a screen reader uses) overflowed the 32-bit positions
// of Scintilla's default document and ended the program.
void TestEditorControl::documentsCountPastTwoGibibytes()
{
    EditorControl e;
    QVERIFY(probe::largeDocument(e));
    e.SetText("still\r\nworks");
    QCOMPARE(e.LineTotal(), 2);
}

// Each blink draws the caret's line anew, which on a line of megabytes takes long enough to
// keep the window from ever answering.
void TestEditorControl::caretStandsStillOnALineOfMegabytes()
{
    EditorControl e;
    e.SetText("short\n" + QString(2 * 1024 * 1024, 'a') + "\nshort");
    QVERIFY(probe::caretBlinks(e));
    e.MoveCaret(1, 5);
    QVERIFY(!probe::caretBlinks(e));
    e.MoveCaret(2, 1);
    QVERIFY(probe::caretBlinks(e));
}

// A document of one long line, opened from File > Open, is coloured as it is first drawn.
// Drawing it again, as every caret move, scroll and uncovering of the window does, colours
// nothing: colouring the whole line each time kept the window from answering for seconds.
// A key typed at its end colours what follows the last blank, not the line.
void TestEditorControl::aLongLineIsColouredOnlyWhenItChanges_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<bool>("changed");
    QTest::newRow("drawn again") << QList<QKeyCombination>{} << false;
    QTest::newRow("Ctrl+End") << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_End)} << false;
    QTest::newRow("typed at its end")
        << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_End), QKeyCombination(Qt::Key_X)} << true;
}

void TestEditorControl::aLongLineIsColouredOnlyWhenItChanges()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(bool, changed);
    constexpr qint64 Length = 400'000;
    const QByteArray statement = "player0x = player0x + 1 : COLUBK = $4A : ";
    QByteArray line;
    while (line.size() < Length)
        line += statement;
    line.truncate(Length);

    MainWindowFixture f;
    f.load();
    f.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
    f.fake().fileDialogs().answer(f.writeFile("one line.bas", line));
    f.frame().open_Click();
    EditorControl* rt = modApp::ActiveDocument()->rt;
    QCOMPARE(rt->LineTotal(), 1);
    rt->setFocus();
    probe::textArea(*rt)->repaint();
    const qint64 atOpen = probe::colouredBytes(*rt);
    QVERIFY2(atOpen >= Length, "the line is coloured as it is first drawn");

    for (const QKeyCombination key : keys)
        QTest::keyClick(probe::keyTarget(*rt), key.key(), key.keyboardModifiers(),
                        key.key() == Qt::Key_X ? 'x' : char(0));
    probe::textArea(*rt)->repaint();
    probe::textArea(*rt)->repaint();
    const qint64 colouredSince = probe::colouredBytes(*rt) - atOpen;
    if (changed)
        QVERIFY2(colouredSince > 0 && colouredSince < statement.size(), qPrintable(QString::number(colouredSince)));
    else
        QCOMPARE(colouredSince, 0);
}

// A key typed into a coloured line colours it again from the last plain blank before the
// caret, not from the line's start; whatever the key did to the words, strings and comments
// around it, the line ends up coloured as a line coloured afresh.
void TestEditorControl::aLineEditedInPlaceIsColouredAsAFreshOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");   // of the caret, from 1
    QTest::addColumn<QString>("typed");   // "\b" is Backspace
    QTest::newRow("a keyword completed") << "x = 1 : drawscree : y = 2" << 18 << "n";
    QTest::newRow("a keyword cut short") << "x = 1 : drawscreen : y = 2" << 19 << "\b";
    QTest::newRow("a comment marker made a word") << "x = 1 : rem y = 2" << 12 << "ark";
    QTest::newRow("a comment begun mid-line") << "x = 1 : y = 2 : z = 3" << 9 << "rem ";
    QTest::newRow("a blank that ended a comment marker removed") << "x = 1 : rem y = 2" << 13 << "\b";
    QTest::newRow("a string opened") << "x = 1 : y = 2 : z = 3" << 9 << "\"";
    QTest::newRow("a string closed") << "x = \"a b : y = 2" << 10 << "\"";
    QTest::newRow("a number completed") << "x = 1 : COLUBK = $4" << 20 << "A";
    QTest::newRow("blanks typed in a string") << "x = \"a b\" : y = 2" << 8 << "  ";
}

void TestEditorControl::aLineEditedInPlaceIsColouredAsAFreshOne()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, typed);
    EditorControl e;
    e.resize(600, 200);
    e.show();
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    e.SetLanguageName("basic");
    e.SetText(text);
    probe::textArea(e)->repaint();
    e.MoveCaret(0, column);
    for (const QChar c : typed) {
        if (c == '\b')
            QTest::keyClick(probe::keyTarget(e), Qt::Key_Backspace);
        else
            QTest::keyClicks(probe::keyTarget(e), QString(c));
    }
    probe::textArea(e)->repaint();

    EditorControl fresh;
    fresh.SetLanguageName("basic");
    fresh.SetText(e.Text());
    QVERIFY(e.Text() != text);
    for (int c = 1; c <= e.Text().size(); ++c)
        QVERIFY2(probe::currentStyleAt(e, 0, c) == probe::styleAt(fresh, 0, c),
                 qPrintable(QString("column %1 of \"%2\"").arg(c).arg(e.Text())));
}

// A file is loaded into a document of its own: the language's lexer, its keywords and
// properties (which Scintilla keeps with the document) colour a file loaded again into an
// editor on screen as they colour a fresh one.
void TestEditorControl::aReloadedFileIsColouredByItsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("basic") << "basic" << "10 rem a comment\n  x = \"text\" : goto 10\n";
    QTest::newRow("C++") << "c/c++" << "int main() { return 0; } // done\n#define X \"s\"\n";
}

void TestEditorControl::aReloadedFileIsColouredByItsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/coloured.txt";
    writeBytes(path, text.toUtf8());
    EditorControl e;
    e.SetLanguageName(language);
    e.show();
    QVERIFY(e.LoadFromFile(path));
    QVERIFY(e.LoadFromFile(path));
    EditorControl fresh;
    fresh.SetLanguageName(language);
    fresh.SetText(text);
    const QStringList lines = text.split('\n');
    for (int line = 0; line < lines.size(); ++line)
        for (int c = 1; c <= lines[line].size(); ++c)
            QVERIFY2(probe::styleAt(e, line, c) == probe::styleAt(fresh, line, c),
                     qPrintable(QString("line %1, column %2").arg(line).arg(c)));
}

// The memory left is the least of what the system has available (and free swap) and what the
// limits of the process's control groups leave: its own group's and every group's above it,
// in the v2 hierarchy or the v1 memory controller's, as far as the process sees them.
void TestEditorControl::memoryLeftFollowsTheProcessLimits_data()
{
    QTest::addColumn<QStringList>("files");   // path, contents, path, contents, ...
    QTest::addColumn<qint64>("left");
    const QString meminfo = "/proc/meminfo";
    const QString available = "MemTotal:  8000 kB\nMemAvailable:    1000 kB\nSwapFree:  500 kB\n";
    const QString v2 = "29 22 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw,nsdelegate\n";
    const QString v1 = "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";
    QTest::newRow("no limit") << QStringList{meminfo, available} << qint64(1500 * 1024);
    QTest::newRow("v2, the group at the top")
        << QStringList{meminfo, available, "/proc/self/cgroup", "0::/\n", "/proc/self/mountinfo", v2,
                       "/sys/fs/cgroup/memory.max", "400000\n", "/sys/fs/cgroup/memory.current", "100000\n"}
        << qint64(300000);
    QTest::newRow("v2, the process's own group")
        << QStringList{meminfo, available, "/proc/self/cgroup", "0::/user.slice/app.scope\n",
                       "/proc/self/mountinfo", v2, "/sys/fs/cgroup/user.slice/app.scope/memory.max", "300000\n",
                       "/sys/fs/cgroup/user.slice/app.scope/memory.current", "100000\n",
                       "/sys/fs/cgroup/user.slice/memory.max", "max\n", "/sys/fs/cgroup/user.slice/memory.current", "900000\n"}
        << qint64(200000);
    QTest::newRow("v2, a group above")
        << QStringList{meminfo, available, "/proc/self/cgroup", "0::/user.slice/app.scope\n",
                       "/proc/self/mountinfo", v2, "/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n",
                       "/sys/fs/cgroup/user.slice/app.scope/memory.current", "100000\n",
                       "/sys/fs/cgroup/user.slice/memory.max", "250000\n", "/sys/fs/cgroup/user.slice/memory.current", "150000\n"}
        << qint64(100000);
    QTest::newRow("v1, a group above, unlimited below")
        << QStringList{meminfo, available, "/proc/self/cgroup", "5:devices:/\n4:cpu,memory:/jobs/42\n0::/\n",
                       "/proc/self/mountinfo", v1,
                       "/sys/fs/cgroup/memory/jobs/42/memory.limit_in_bytes", "9223372036854771712\n",
                       "/sys/fs/cgroup/memory/jobs/42/memory.usage_in_bytes", "100000\n",
                       "/sys/fs/cgroup/memory/jobs/memory.limit_in_bytes", "500000\n",
                       "/sys/fs/cgroup/memory/jobs/memory.usage_in_bytes", "200000\n"}
        << qint64(300000);
    QTest::newRow("v1, a container shown its own group only")
        << QStringList{meminfo, available, "/proc/self/cgroup", "4:memory:/docker/abc\n", "/proc/self/mountinfo",
                       "35 31 0:32 /docker/abc /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n",
                       "/sys/fs/cgroup/memory/memory.limit_in_bytes", "700000\n",
                       "/sys/fs/cgroup/memory/memory.usage_in_bytes", "600000\n"}
        << qint64(100000);
    QTest::newRow("limit already passed")
        << QStringList{meminfo, available, "/proc/self/cgroup", "0::/\n", "/proc/self/mountinfo", v2,
                       "/sys/fs/cgroup/memory.max", "100000\n", "/sys/fs/cgroup/memory.current", "120000\n"}
        << qint64(0);
    QTest::newRow("the system has less") << QStringList{meminfo, "MemAvailable: 100 kB\n", "/proc/self/cgroup", "0::/\n",
                                                        "/proc/self/mountinfo", v2, "/sys/fs/cgroup/memory.max", "900000\n",
                                                        "/sys/fs/cgroup/memory.current", "100000\n"}
                                         << qint64(100 * 1024);
    // A group's usage counts the file cache its processes read through; the system takes back
    // what of it is on the reclaim lists, clean and mapped by none, as the group needs room.
    const QString v2Top = "/sys/fs/cgroup/";
    const QStringList v2Group = {meminfo, available, "/proc/self/cgroup", "0::/\n", "/proc/self/mountinfo", v2,
                                 v2Top + "memory.max", "400000\n", v2Top + "memory.current", "300000\n"};
    QTest::newRow("v2, file cache")
        << v2Group + QStringList{v2Top + "memory.stat", "anon 50000\nfile 250000\ninactive_file 150000\nactive_file 100000\n"}
        << qint64(350000);
    QTest::newRow("v2, cache written, waiting to be written or mapped")
        << v2Group + QStringList{v2Top + "memory.stat", "file 250000\nfile_mapped 20000\nfile_dirty 30000\n"
                                                        "file_writeback 40000\ninactive_file 150000\nactive_file 100000\n"}
        << qint64(260000);
    QTest::newRow("v2, tmpfs and shared memory are no cache")
        << v2Group + QStringList{v2Top + "memory.stat", "file 250000\nshmem 200000\ninactive_file 30000\nactive_file 20000\n"}
        << qint64(150000);
    QTest::newRow("v2, more cache than usage")
        << v2Group + QStringList{v2Top + "memory.stat", "inactive_file 900000\n"} << qint64(400000);
    const QString v1Group = "/sys/fs/cgroup/memory/jobs/";
    const QStringList v1Files = {meminfo, available, "/proc/self/cgroup", "4:memory:/jobs\n", "/proc/self/mountinfo", v1,
                                 v1Group + "memory.limit_in_bytes", "500000\n", v1Group + "memory.usage_in_bytes", "450000\n"};
    QTest::newRow("v1, the cache of the group and the groups below")
        << v1Files + QStringList{v1Group + "memory.stat", "cache 300000\ninactive_file 10000\nactive_file 10000\n"
                                                          "total_cache 300000\ntotal_inactive_file 200000\n"
                                                          "total_active_file 100000\ntotal_mapped_file 50000\n"}
        << qint64(300000);
    QTest::newRow("v1, the group's own cache")
        << v1Files + QStringList{v1Group + "memory.stat", "cache 300000\nmapped_file 50000\ndirty 20000\nwriteback 10000\n"
                                                          "inactive_file 200000\nactive_file 100000\n"}
        << qint64(270000);
}

void TestEditorControl::memoryLeftFollowsTheProcessLimits()
{
    QFETCH(QStringList, files);
    QFETCH(qint64, left);
    QTemporaryDir root;
    for (int i = 0; i + 1 < files.size(); i += 2) {
        const QString path = root.path() + files[i];
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        writeBytes(path, files[i + 1].toUtf8());
    }
    platform::editorcapacity::setSystemRoot(root.path());
    const qint64 memory = platform::editorcapacity::availableMemory();
    platform::editorcapacity::setSystemRoot(QString());
    QCOMPARE(memory, left);
}

namespace {
// Pretends the system has this much memory left while it lives.
struct ScopedMemory {
    explicit ScopedMemory(qint64 bytes) { probe::setAvailableMemory(bytes); }
    ~ScopedMemory() { probe::setAvailableMemory(-1); }
};
} // namespace

// Loading a file takes what its text and colours take (2.5 bytes a byte), what the reading
// takes (4 MiB) and an index of the lines (20 bytes a line, as the editor counts lines: each
// CR LF, lone CR or lone LF ends one); a listening screen reader adds an index of its own and
// the bounded extracts of text it is told. A file the memory left cannot hold is refused.
void TestEditorControl::fileTooLargeForTheMemoryLeftIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("reader");
    QTest::addColumn<bool>("loads");
    constexpr qint64 Reading = 4 << 20;
    constexpr qint64 Told = 2 * 4 * 64 * 1024;
    const QByteArray oneLine(10'000, 'a');
    const QByteArray lineFeeds(10'000, '\n');
    const QByteArray crLf = QByteArray("\r\n").repeated(5'000);
    const QByteArray carriageReturns(10'000, '\r');
    QTest::newRow("room to spare") << oneLine << qint64(10'000'000) << false << true;
    QTest::newRow("one line, just enough") << oneLine << Reading + 25'020 << false << true;
    QTest::newRow("one line, a byte short") << oneLine << Reading + 25'019 << false << false;
    QTest::newRow("line feeds, just enough") << lineFeeds << Reading + 25'000 + 200'020 << false << true;
    QTest::newRow("line feeds, a byte short") << lineFeeds << Reading + 25'000 + 200'019 << false << false;
    QTest::newRow("CR LF, just enough") << crLf << Reading + 25'000 + 100'020 << false << true;
    QTest::newRow("CR LF, a byte short") << crLf << Reading + 25'000 + 100'019 << false << false;
    QTest::newRow("lone CR, a byte short") << carriageReturns << Reading + 25'000 + 200'019 << false << false;
    QTest::newRow("enough without a screen reader") << lineFeeds << Reading + 25'000 + 200'020 << true << false;
    QTest::newRow("enough with a screen reader") << lineFeeds << Reading + 25'000 + 400'040 + Told << true << true;
    QTest::newRow("a byte short with a screen reader")
        << lineFeeds << Reading + 25'000 + 400'039 + Told << true << false;
}

void TestEditorControl::fileTooLargeForTheMemoryLeftIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, available);
    QFETCH(bool, reader);
    QFETCH(bool, loads);
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/big.bas";
    writeBytes(path, text);
    EditorControl e;
    std::optional<ScreenReader> listening;
    if (reader)
        listening.emplace();
    e.SetText("kept");
    ScopedMemory memory(available);
    QCOMPARE(e.LoadFromFile(path), loads);
    QCOMPARE(e.Text().toUtf8(), loads ? text : QByteArray("kept"));
}

// The memory check counts a file's lines before it loads, reading the file a mebibyte at a time:
// as many as the editor then has, however the chunks cut the text.
void TestEditorControl::linesAreCountedAsTheEditorCountsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no line end") << QByteArray("10 rem");
    QTest::newRow("a closing line end") << QByteArray("10 rem\n");
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd");
    QTest::newRow("CR, CR LF, LF") << QByteArray("\r\r\n\n");
    QTest::newRow("LF CR is two") << QByteArray("\n\r");
    QTest::newRow("NUL and Windows-1252") << QByteArray("caf\xE9\0\r\n\x85\r", 9);
    // The file is read a mebibyte at a time.
    QTest::newRow("CR LF across two chunks") << QByteArray((1 << 20) - 1, 'a') + "\r\nb\r";
}

void TestEditorControl::linesAreCountedAsTheEditorCountsThem()
{
    QFETCH(QByteArray, bytes);
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/lines.bas";
    writeBytes(path, bytes);
    EditorControl e;
    QVERIFY(e.LoadFromFile(path));
    QCOMPARE(platform::textFileLines(path), qint64(e.LineTotal()));
    if (bytes.size() > 100)
        return;
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        platform::LineEndCounter counter;
        counter.add(QByteArrayView(bytes).first(cut));
        counter.add(QByteArrayView(bytes).sliced(cut));
        QCOMPARE(counter.count() + 1, qint64(e.LineTotal()));
    }
}

// The refusal as the user meets it: File > Open shows that the file could not be read, and
// the open documents stay as they were, unsaved edits and all.
void TestEditorControl::openingAFileTooLargeKeepsTheOtherDocuments()
{
    MainWindowFixture f;
    f.load();
    MainWindowFixture::edit(f.doc(1), "unsaved work");
    const QString path = f.writeFile("big.bas", QByteArray(10'000, 'a'));
    ScopedMemory memory(10'000);
    f.fake().fileDialogs().answer(path);
    f.fake().prompter().answer(platform::MsgAnswer::Ok);
    f.frame().open_Click();
    QCOMPARE(f.fake().prompter().messages.size(), 1);
    QCOMPARE(f.fake().prompter().messages[0].text, "The file: " + path + "\ncould not be read.");
    MainWindowFixture::settle();
    QVERIFY(!f.doc(2));
    QCOMPARE(f.doc(1)->rt->Text(), QString("unsaved work"));
    QVERIFY(f.doc(1)->Changed);
}

void TestEditorControl::saveKeepsEncodingAndLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("utf-8, CR LF") << QByteArray("caf\xC3\xA9\r\n rem x\r\n");
    QTest::newRow("windows-1252, LF") << QByteArray("caf\xE9\n\x80 euro\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r");
    // Bytes the code page leaves undefined still belong to a Windows-1252 file.
    QTest::newRow("NUL byte") << QByteArray("a\0b\nc\n", 6);
    QTest::newRow("windows-1252, undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D \xE9\n");
    QTest::newRow("empty") << QByteArray();
}

void TestEditorControl::saveKeepsEncodingAndLineEnds()
{
    QFETCH(QByteArray, bytes);
    ScopedFakePlatform fake;
    const QString in = fake.scratchFolder() + "/in.bas";
    const QString out = fake.scratchFolder() + "/out.bas";
    writeBytes(in, bytes);
    EditorControl e;
    QVERIFY(e.LoadFromFile(in));
    QVERIFY(e.SaveToFile(out, true));
    QCOMPARE(fileBytes(out), bytes);
}

void TestEditorControl::saveSwitchesToUtf8WhenWindows1252CannotHoldTheText()
{
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/old.bas";
    writeBytes(path, "caf\xE9\n");
    EditorControl e;
    QVERIFY(e.LoadFromFile(path));
    QCOMPARE(e.Encoding(), platform::TextEncoding::Windows1252);
    e.MoveCaret(1, 1);
    e.SetSelectionText(QString::fromUtf8("\xE2\x86\x92"));   // an arrow
    QVERIFY(e.SaveToFile(path, false));
    QCOMPARE(fileBytes(path), QByteArray("caf\xC3\xA9\n\xE2\x86\x92"));
    QCOMPARE(e.Encoding(), platform::TextEncoding::Utf8);
}

// A byte-order mark in front of a UTF-8 file is no character of the text (the caret's first
// column is the first letter, Count All does not count it) and goes back in front on saving.
void TestEditorControl::byteOrderMarkIsNoPartOfTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("with a mark") << QByteArray("\xEF\xBB\xBF  rem caf\xC3\xA9\r\n") << QString::fromUtf8("  rem caf\xC3\xA9\r\n");
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF") << QString();
    QTest::newRow("a mark later on is text") << QByteArray("a\xEF\xBB\xBF") << QString::fromUtf8("a\xEF\xBB\xBF");
}

void TestEditorControl::byteOrderMarkIsNoPartOfTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/marked.bas";
    writeBytes(path, bytes);
    for (bool intoEmptyEditor : {true, false}) {
        EditorControl e;
        if (!intoEmptyEditor)
            e.SetText("before");
        QVERIFY(e.LoadFromFile(path));
        QCOMPARE(e.Text(), text);
        e.MoveCaret(0, 2);
        QCOMPARE(e.SelectionText(), QString());
        QCOMPARE(e.QuerySelection().EndColumn, text.isEmpty() ? 1 : 2);
        const QString copy = fake.scratchFolder() + "/copy.bas";
        QVERIFY(e.SaveToFile(copy, true));
        QCOMPARE(fileBytes(copy), bytes);
    }
    // A text that never came from a file with a mark is saved without one.
    EditorControl fresh;
    fresh.SetText("x");
    QVERIFY(fresh.SaveToFile(fake.scratchFolder() + "/fresh.bas", true));
    QCOMPARE(fileBytes(fake.scratchFolder() + "/fresh.bas"), QByteArray("x"));
}

void TestEditorControl::clipboardCommandsAndAvailability()
{
    ScopedFakePlatform fake;
    EditorControl e;
    e.SetText("alpha beta");
    QVERIFY(!e.CopyAvailable());
    QVERIFY(!e.CutAvailable());
    QVERIFY(!e.PasteAvailable());

    selectRange(e, 0, 1, 0, 6);
    QVERIFY(e.CopyAvailable());
    QVERIFY(e.CutAvailable());
    e.CopySelection();
    QCOMPARE(fake.clipboard().contents, QString("alpha"));
    QVERIFY(e.PasteAvailable());

    e.CutSelection();
    QCOMPARE(e.Text(), QString(" beta"));
    QCOMPARE(fake.clipboard().contents, QString("alpha"));

    e.MoveCaret(0, 6);
    e.PasteClipboard();
    QCOMPARE(e.Text(), QString(" betaalpha"));
    QCOMPARE(e.QuerySelection().EndColumn, 11);

    // A block with mixed line ends takes the document's own, as a typed paste does.
    EditorControl crlf;
    crlf.SetText("x\r\n");
    crlf.MoveCaret(1, 1);
    fake.clipboard().contents = " player0:\r  %00011000\nend\n";
    crlf.PasteClipboard();
    QCOMPARE(crlf.Text(), QString("x\r\n player0:\r\n  %00011000\r\nend\r\n"));

    fake.clipboard().contents.clear();
    QVERIFY(!e.PasteAvailable());

    // Asked at every caret move: the answer must not fetch the clipboard's whole text, which
    // another program may hold megabytes of.
    fake.clipboard().contents = "elsewhere";
    fake.clipboard().textReads = 0;
    QVERIFY(e.PasteAvailable());
    QCOMPARE(fake.clipboard().textReads, 0);
}

// Ctrl+V and Shift+Insert paste what the editor's own copy keys put on the clipboard: a text
// with the document's line ends, and a block copied as a rectangle as a block again, at the
// caret's column, lines too short for it filled up with blanks.
void TestEditorControl::pasteKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rectangle");   // the copied lines 1-2, columns 2-3
    QTest::addColumn<int>("pasteKey");
    QTest::addColumn<QString>("pasted");   // at the end of the text
    QTest::newRow("text") << "x\r\n player0:\r  %00011000\nend\r\n" << false << int(Qt::Key_V)
                          << "x\r\n player0:\r  %00011000\nend\r\nx\r\n player0:\r\n  %00011000\r\nend\r\n";
    QTest::newRow("rectangle") << "abcd\nefgh\nij" << true << int(Qt::Key_V) << "abcd\nefgh\nijbc\n  fg";
    QTest::newRow("rectangle, Shift+Insert") << "abcd\nefgh\nij" << true << int(Qt::Key_Insert)
                                             << "abcd\nefgh\nijbc\n  fg";
}

void TestEditorControl::pasteKeys()
{
    QFETCH(QString, text);
    QFETCH(bool, rectangle);
    QFETCH(int, pasteKey);
    QFETCH(QString, pasted);
    EditorControl e;
    e.SetText(text);
    QWidget* keys = probe::keyTarget(e);
    if (rectangle)
        probe::selectRectangle(e, 0, 2, 1, 4);
    else
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key(pasteKey), pasteKey == Qt::Key_V ? Qt::ControlModifier : Qt::ShiftModifier);
    QCOMPARE(e.Text(), pasted);
}

void TestEditorControl::selectionWithANulCharacterIsCutWhole()
{
    ScopedFakePlatform fake;
    EditorControl e;
    const QString text = QString::fromLatin1("a\0b c", 5);
    e.SetText(text);
    QCOMPARE(e.Text(), text);
    selectRange(e, 0, 1, 0, 4);
    QCOMPARE(e.SelectionText(), QString::fromLatin1("a\0b", 3));
    e.CutSelection();
    QCOMPARE(fake.clipboard().contents, QString::fromLatin1("a\0b", 3));
    QCOMPARE(e.Text(), QString(" c"));

    // A rectangular selection gives its pieces, each ended as Scintilla ends them, not the
    // text between its corners.
    e.SetText("abcd\nefgh");
    probe::selectRectangle(e, 0, 2, 1, 4);
    QCOMPARE(e.SelectionText(), QString("bc\nfg\n"));
    // U+FEFF is text like any other, first in a selection too.
    e.SetText(QStringLiteral(u"\uFEFFbcd\nefgh"));
    selectRange(e, 0, 1, 0, 3);
    QCOMPARE(e.SelectionText(), QStringLiteral(u"\uFEFFb"));
    probe::selectRectangle(e, 0, 1, 1, 3);
    QCOMPARE(e.SelectionText(), QStringLiteral(u"\uFEFFb\nef\n"));
}

void TestEditorControl::undoRedoAvailability()
{
    EditorControl e;
    e.SetText("x");
    QVERIFY(!e.UndoAvailable());
    e.MoveCaret(0, 2);
    e.SetSelectionText("y");
    QVERIFY(e.UndoAvailable());
    e.UndoEdit();
    QCOMPARE(e.Text(), QString("x"));
    QVERIFY(e.RedoAvailable());
    e.RedoEdit();
    QCOMPARE(e.Text(), QString("xy"));
    QVERIFY(!e.RedoAvailable());
}

void TestEditorControl::selectionChangedFollowsTheCaret()
{
    EditorControl e;
    e.resize(400, 300);
    e.show();
    e.SetText("one\ntwo\nthree");
    QSignalSpy moved(&e, &EditorControl::SelectionChanged);
    e.MoveCaret(1, 2);
    QCOMPARE(moved.count(), 1);
    e.MoveCaret(1, 2);
    QCOMPARE(moved.count(), 1);

    // Keys move the caret and report it at once.
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Down);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(e.QuerySelection().EndLine, 2);
    const int column = e.QuerySelection().EndColumn;
    QTest::keyClicks(probe::keyTarget(e), "ab");
    QCOMPARE(moved.count(), 4);
    QCOMPARE(e.QuerySelection().EndColumn, column + 2);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Backspace);
    QCOMPARE(moved.count(), 5);
}

void TestEditorControl::altWithALetterTypesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << "";
    QTest::addRow("Alt+Shift+Q") << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ShiftModifier) << "";
    QTest::addRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << "";
    QTest::addRow("plain x") << int(Qt::Key_X) << int(Qt::NoModifier) << "x";
    QTest::addRow("Shift+Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << "Q";
    // AltGr makes characters on many keyboards and must keep typing them.
    QTest::addRow("AltGr+Q") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@";
}

// An Alt key combination with no command of the editor's (a menu key, say) types nothing.
void TestEditorControl::altWithALetterTypesNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    EditorControl e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QString text = QKeySequence(key).toString().toLower();
    if (mods & Qt::ShiftModifier)
        text = text.toUpper();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(probe::keyTarget(e), &press);
    QCOMPARE(e.Text(), typed);
}

void TestEditorControl::rightClickRaisesMouseButton()
{
    EditorControl e;
    e.resize(400, 300);
    e.show();
    QSignalSpy clicks(&e, &EditorControl::MouseButton);
    QTest::mouseClick(probe::textArea(e), Qt::RightButton, Qt::NoModifier, QPoint(50, 20));
    QTest::mouseClick(probe::textArea(e), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    QCOMPARE(clicks.at(1).at(0).toInt(), 1);
}

void TestEditorControl::focusRaisesGotFocus()
{
    QWidget window;
    auto* first = new EditorControl(&window);
    auto* second = new EditorControl(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QSignalSpy focused(second, &EditorControl::GotFocus);
    first->setFocus();
    second->setFocus();
    QTRY_COMPARE(focused.count(), 1);
}

void TestEditorControl::printsThroughThePrintDialogs()
{
    ScopedFakePlatform fake;
    EditorControl e;
    e.SetText("  drawscreen\n  goto main\n");
    fake.printDialogs().acceptPrint = false;
    e.PrintText(0, 13);
    QCOMPARE(fake.printDialogs().printCalls, 1);
    QVERIFY(!QFile::exists(fake.pdfPath()));

    fake.printDialogs().acceptPrint = true;
    e.PrintText(0, 13);
    QCOMPARE(fake.printDialogs().printCalls, 2);
    QVERIFY(QFileInfo(fake.pdfPath()).size() > 0);

    e.PrintText(0, 12);
    QCOMPARE(fake.printDialogs().setupCalls, 1);
    QCOMPARE(fake.printDialogs().printCalls, 2);

    // The job carries the file name of the title the document's window gave the editor.
    e.SetDocumentTitle("/home/user/games/pong.bas");
    e.PrintText(0, 13);
    QCOMPARE(fake.printDialogs().printer().docName(), QString("pong.bas"));
}

void TestEditorControl::droppedFilesAreHandedOnNotPasted()
{
    EditorControl e;
    e.resize(300, 200);
    e.show();
    e.SetText("kept");
    QSignalSpy dropped(&e, &EditorControl::FilesDropped);
    QMimeData data;
    data.setText("pasted?");
    data.setUrls({QUrl::fromLocalFile("/tmp/a.bas"), QUrl::fromLocalFile("/tmp/b.bas")});
    QWidget* area = probe::textArea(e);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &drop);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).value<QList<QUrl>>(), data.urls());
    QCOMPARE(e.Text(), QString("kept"));
}


// The editor offers a text interface: offsets count UTF-16 units as QString does, lines and
// words are read around an offset, and the tool can move the caret and edit.
void TestEditorControl::screenReaderReadsTheText()
{
    ScreenReader reader;
    EditorControl e;
    e.resize(400, 300);
    e.show();
    const QString text = QString::fromUtf8("first line\r\ns\xC3\xA9" "cond \xF0\x9F\x98\x80 word\nlast");
    e.SetText(text);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(probe::keyTarget(e));
    QVERIFY(iface);
    QAccessibleTextInterface* t = iface->textInterface();
    QVERIFY(t);
    QVERIFY(iface->editableTextInterface());
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().multiLine);

    QCOMPARE(t->characterCount(), int(text.size()));
    QCOMPARE(t->text(0, t->characterCount()), text);
    const int second = int(text.indexOf("s\u00e9cond"));
    const int word = int(text.indexOf("word"));
    e.MoveCaret(1, 10);   // before "word": the emoji counts two units for the reader
    QCOMPARE(t->cursorPosition(), word);
    int start = -1, end = -1;
    QCOMPARE(t->textAtOffset(word + 1, QAccessible::LineBoundary, &start, &end),
             text.mid(second, text.indexOf("last") - second));
    QCOMPARE(start, second);
    QCOMPARE(t->textAtOffset(word + 1, QAccessible::WordBoundary, &start, &end), QString("word"));
    QCOMPARE(t->textAtOffset(word, QAccessible::CharBoundary, &start, &end), QString("w"));
    QCOMPARE(t->textBeforeOffset(second, QAccessible::LineBoundary, &start, &end), QString("first line\r\n"));
    QCOMPARE(t->textAfterOffset(second, QAccessible::LineBoundary, &start, &end), QString("last"));
    const int emoji = int(text.indexOf(QString::fromUtf8("\xF0\x9F\x98\x80")));
    QCOMPARE(t->textAtOffset(emoji, QAccessible::CharBoundary, &start, &end).size(), 2);

    t->setCursorPosition(second + 2);
    QCOMPARE(e.QuerySelection().EndLine, 1);
    QCOMPARE(e.QuerySelection().EndColumn, 3);
    t->setSelection(0, 0, 5);
    QCOMPARE(e.SelectionText(), QString("first"));
    int selStart = -1, selEnd = -1;
    t->selection(0, &selStart, &selEnd);
    QCOMPARE(selStart, 0);
    QCOMPARE(selEnd, 5);
    iface->editableTextInterface()->insertText(word, "a ");
    QVERIFY(e.Text().contains("a word"));
    QVERIFY(t->characterRect(word).isValid());
}

void TestEditorControl::screenReaderHearsOfEditsAndCaretMoves()
{
    EditorControl e;
    e.resize(400, 300);
    e.show();
    e.SetText(QString::fromUtf8("\xC3\xA9t\xC3\xA9\nline"));
    ScreenReader reader;
    QVERIFY(QAccessible::queryAccessibleInterface(probe::keyTarget(e))->textInterface());
    e.MoveCaret(1, 5);
    reader.told.clear();
    QTest::keyClicks(probe::keyTarget(e), "s");
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Backspace);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Backspace);
    QTest::keyClick(probe::keyTarget(e), Qt::Key_Home);
    QList<ScreenReader::Told> expected = {
        {QAccessible::TextInserted, 8, "s"},  {QAccessible::TextCaretMoved, 9, {}},
        {QAccessible::TextRemoved, 8, "s"},   {QAccessible::TextCaretMoved, 8, {}},
        {QAccessible::TextRemoved, 7, "e"},   {QAccessible::TextCaretMoved, 7, {}},
        {QAccessible::TextCaretMoved, 4, {}},
    };
    QCOMPARE(reader.told.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(reader.told[i].type, expected[i].type);
        QCOMPARE(reader.told[i].offset, expected[i].offset);
        QCOMPARE(reader.told[i].text, expected[i].text);
    }
}

// One announcement carries at most a bounded piece of text, its first, cut at a character's
// end, at the edit's true offset; an edit within the bound is heard whole.
void TestEditorControl::screenReaderHearsABoundedPieceOfALargeEdit_data()
{
    QTest::addColumn<QString>("edit");        // "paste", "delete" (the whole text) or "load"
    QTest::addColumn<QByteArray>("text");     // pasted, deleted or loaded
    QTest::addColumn<QByteArray>("heard");    // what the reader hears of it
    const int bound = int(platform::editoraccessible::LongestAnnouncement);
    QByteArray lines;
    for (int i = 0; lines.size() < 3 * bound; ++i)
        lines += "  rem line " + QByteArray::number(i) + "\r\n";
    const QByteArray tail = "\r\n  drawscreen\r\n";
    const QByteArray e2 = "\xC3\xA9", e4 = "\xF0\x9F\x98\x80";   // two and four bytes
    QTest::newRow("a pasted line") << "paste" << QByteArray("  goto main\r\n") << QByteArray("  goto main\r\n");
    QTest::newRow("a paste as long as the bound") << "paste" << lines.left(bound) << lines.left(bound);
    QTest::newRow("a paste longer than the bound") << "paste" << lines << lines.left(bound);
    QTest::newRow("a character ending at the bound")
        << "paste" << QByteArray(bound - 2, 'a') + e2 + tail << QByteArray(bound - 2, 'a') + e2;
    QTest::newRow("a two-byte character across the bound")
        << "paste" << QByteArray(bound - 1, 'a') + e2 + tail << QByteArray(bound - 1, 'a');
    QTest::newRow("a four-byte character across the bound")
        << "paste" << QByteArray(bound - 2, 'a') + e4 + tail << QByteArray(bound - 2, 'a');
    QTest::newRow("a deleted text longer than the bound") << "delete" << lines << lines.left(bound);
    QTest::newRow("a loaded file longer than the bound") << "load" << lines << lines.left(bound);
}

void TestEditorControl::screenReaderHearsABoundedPieceOfALargeEdit()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, heard);
    ScopedFakePlatform fake;
    EditorControl e;
    e.resize(400, 300);
    e.show();
    e.SetText(edit == "delete" ? QString::fromUtf8(text) : QString("ab\r\n"));
    ScreenReader reader;
    QList<ScreenReader::Told> expected;
    if (edit == "paste") {
        e.MoveCaret(0, 2);
        fake.clipboard().contents = QString::fromUtf8(text);
        e.PasteClipboard();   // as Edit > Paste does
        expected = {{QAccessible::TextInserted, 1, QString::fromUtf8(heard)}};
    } else if (edit == "delete") {
        QTest::keyClick(probe::keyTarget(e), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(probe::keyTarget(e), Qt::Key_Delete);
        expected = {{QAccessible::TextRemoved, 0, QString::fromUtf8(heard)}};
    } else {
        const QString path = fake.scratchFolder() + "/large.bas";
        writeBytes(path, text);
        QVERIFY(e.LoadFromFile(path));
        expected = {{QAccessible::TextRemoved, 0, "ab\r\n"}, {QAccessible::TextInserted, 0, QString::fromUtf8(heard)}};
    }
    QCOMPARE(e.Text().toUtf8(), edit == "delete" ? QByteArray() : edit == "load" ? text : "a" + text + "b\r\n");
    QList<ScreenReader::Told> told;
    for (const ScreenReader::Told& t : reader.told)
        if (t.type != QAccessible::TextCaretMoved)
            told.append(t);
    QCOMPARE(told.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(told[i].type, expected[i].type);
        QCOMPARE(told[i].offset, expected[i].offset);
        QCOMPARE(told[i].text.size(), expected[i].text.size());
        QCOMPARE(told[i].text, expected[i].text);
    }
}

QTEST_MAIN(TestEditorControl)
#include "tst_editorcontrol.moc"
