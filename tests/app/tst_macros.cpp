// Macros: the Macros menu commands, the macro files written at shut-down and by Save Macro's,
// and the files imported at start-up by their names.
#include <QDir>
#include <QFile>
#include <QTest>

#include <QAction>
#include <QToolBar>

#include "app/ProgramState.h"
#include "app/StandardToolbar.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/ProgramFolder.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorProbe.h"
#include "platform/ProcessSetUp.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

using platform::EditorControl;
using platform::EditorGlobals;

namespace {

// A macro that types text: one replacement of the selection (Scintilla's message 2170).
QByteArray typing(const QByteArray& text)
{
    // Each step is a message number, two arguments and, after '=', the text in hex; typing("ab")
    // gives "QVMACRO 1\n2170 0 =6162\n", and the tests below compare saved and exported macros
    // against these exact bytes.
    return "QVMACRO 1\n2170 0 =" + text.toHex() + "\n";
}

// With an empty name this is the macros folder itself, which the tests list to see which files
// were written.
QString macroPath(const QString& name)
{
    return platform::programPath("macros/" + name);
}

// A file that cannot be opened yields a marker rather than an empty array, so a missing file never
// compares equal to an empty export.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed open records the failure and returns from this helper only; the write's result is not
// checked, so a short write shows up only in a later comparison.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each test builds its own MainWindowFixture; menu item mac_n plays macro slot n-1, and a slot's
// file is named after the slot itself (slot 2 is "2.dem").
class tst_macros : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so program state left by one test does not reach the next.
    void cleanup() { ProgramState::Reset(); }

    void recordAndPlayFromTheMenu()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        EditorControl* rt = f.doc(1)->rt;
        rt->setFocus();
        // mnuCreate_Click toggles recording: the first call starts it, the second stops it and
        // leaves the keys in slot 0.
        frame.mnuCreate_Click();
        QVERIFY(rt->RecordingMacro());
        QTest::keyClicks(platform::editorprobe::keyTarget(*rt), "dim a");
        frame.mnuCreate_Click();
        QVERIFY(!rt->RecordingMacro());
        QVERIFY(!EditorGlobals::instance().ExportMacro(0).isEmpty());
        // Playing into a new, empty document shows the macro's text alone, without the recorded
        // document's own text.
        frame.new_Click();
        frame.mac_Click(1);
        QCOMPARE(f.doc(2)->rt->Text(), QStringLiteral("dim a"));
        // The toolbar's buttons carry no action.
        frame.tbMacro_ButtonClick("mac1");
        // Neither the first play button nor the create button plays or records: the text stays as
        // it was and nothing records.
        frame.tbMacro_ButtonClick("cmac");
        QCOMPARE(f.doc(2)->rt->Text(), QStringLiteral("dim a"));
        QVERIFY(!f.doc(2)->rt->RecordingMacro());
    }

    // The Macros menu's items run their commands; the View item shows and hides the bar.
    void menuItemsRunTheirCommands()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        EditorGlobals::instance().ImportMacro(2, typing("x = 1"));
        // "mac_3" plays slot 2, the one just imported.
        frame.action("mac_3")->trigger();
        QCOMPARE(f.doc(1)->rt->Text(), QStringLiteral("x = 1"));
        frame.action("mnuCreate")->trigger();
        QVERIFY(f.doc(1)->rt->RecordingMacro());
        frame.action("mnuCreate")->trigger();
        QVERIFY(!f.doc(1)->rt->RecordingMacro());
        frame.action("mnuSave")->trigger();
        // The file holds exactly the imported bytes: what ImportMacro takes, ExportMacro and the
        // save give back unchanged.
        QCOMPARE(readFile(macroPath("2.dem")), typing("x = 1"));

        // The View item starts checked; each trigger flips both its check and the bar's
        // visibility.
        QVERIFY(frame.action("mnuMacBar")->isChecked());
        frame.action("mnuMacBar")->trigger();
        QVERIFY(!frame.action("mnuMacBar")->isChecked());
        QVERIFY(frame.tbMacro()->isHidden());
        frame.action("mnuMacBar")->trigger();
        QVERIFY(frame.action("mnuMacBar")->isChecked());
        QVERIFY(!frame.tbMacro()->isHidden());
    }

    void macroToolbarButtons()
    {
        MainWindowFixture f;
        f.load();
        const QStringList keys = {"mac1", "mac2", "mac3", "mac4", "mac5", "mac6",
                                  "mac7", "mac8", "mac9", "mac10", "cmac"};
        QStringList captions, tips;
        for (const QString& key : keys) {
            QAction* button = StandardToolbar::ButtonByKey(f.frame().tbMacro(), key);
            QVERIFY2(button, qPrintable(key));
            captions << button->text();
            tips << button->toolTip();
        }
        QCOMPARE(captions, QStringList({"Macro 1", "Macro 2", "Macro 3", "Macro 4", "Macro 5",
                                        "Macro 6", "Macro 7", "Macro 8", "Macro 9", "Macro 10",
                                        "New Mac"}));
        // The first button's tip, unlike the other nine play buttons', has no "Play"; the test
        // holds the captions and tips as they stand.
        QCOMPARE(tips, QStringList({"Macro 1", "Play Macro 2", "Play Macro 3", "Play Macro 4",
                                    "Play Macro 5", "Play Macro 6", "Play Macro 7", "Play Macro 8",
                                    "Play Macro 9", "Play Macro 10", "Create Macro"}));
        // No button plays or records anything.
        EditorGlobals::instance().ImportMacro(0, typing("x"));
        // Slot 0 holds a macro that would type "x", so an empty document after every trigger
        // proves no button played it.
        for (const QString& key : keys)
            StandardToolbar::ButtonByKey(f.frame().tbMacro(), key)->trigger();
        QVERIFY(f.doc(1)->rt->Text().isEmpty());
        QVERIFY(!f.doc(1)->rt->RecordingMacro());
    }

    // The buttons and the Macros menu's items are switched off with the last document and on
    // again by the next one.
    void macroToolbarStates()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        const QStringList keys = {"mac1", "mac2", "mac3", "mac4", "mac5", "mac6",
                                  "mac7", "mac8", "mac9", "mac10", "cmac"};
        const QStringList items = {"mac_1", "mac_5", "mac_10", "mnuSave", "mnuCreate"};
        // True only when all eleven buttons and all five menu items are in the asked state.
        auto enabled = [&](bool on) {
            for (const QString& key : keys)
                if (StandardToolbar::ButtonByKey(frame.tbMacro(), key)->isEnabled() != on)
                    return false;
            for (const QString& item : items)
                if (frame.action(item)->isEnabled() != on)
                    return false;
            return true;
        };
        QVERIFY(enabled(true));
        frame.new_Click();
        // Closing one of two documents must leave the commands on; settle lets the close finish
        // before the check.
        f.doc(1)->close();
        MainWindowFixture::settle();
        QVERIFY(enabled(true));
        f.doc(2)->close();
        MainWindowFixture::settle();
        QVERIFY(enabled(false));
        frame.new_Click();
        QVERIFY(enabled(true));
    }

    // With no document open, playing and creating must do nothing and leave no editor recording.
    void withoutADocumentNothingHappens()
    {
        MainWindowFixture f;
        f.loadEmpty();
        EditorGlobals::instance().ImportMacro(0, typing("x"));
        f.frame().mac_Click(1);
        f.frame().mnuCreate_Click();
        QVERIFY(!EditorGlobals::instance().recordingEditor());
    }

    void saveMacroWritesExactlyTheExport()
    {
        MainWindowFixture f;
        const QByteArray bytes = typing("ab");
        EditorGlobals::instance().ImportMacro(2, bytes);
        // An existing longer file is replaced, not overwritten at its start.
        writeFile(macroPath("2.dem"), QByteArray(500, 'z'));
        // A 500-byte file must end up exactly the size of the export, so the save truncates rather
        // than overwriting in place.
        QVERIFY(f.frame().SaveMacro(macroPath("2.dem"), 2));
        QCOMPARE(readFile(macroPath("2.dem")), bytes);
        // An empty slot writes nothing and leaves an older file alone.
        writeFile(macroPath("3.dem"), "old");
        // SaveMacro reports false for an empty slot and writes nothing.
        QVERIFY(!f.frame().SaveMacro(macroPath("3.dem"), 3));
        QCOMPARE(readFile(macroPath("3.dem")), QByteArray("old"));
        // A file that cannot be written.
        QVERIFY(!f.frame().SaveMacro(macroPath("no such folder/2.dem"), 2));
    }

    void saveMacrosWritesEverySlot()
    {
        MainWindowFixture f;
        EditorGlobals::instance().ImportMacro(0, typing("zero"));
        EditorGlobals::instance().ImportMacro(9, typing("nine"));
        f.frame().mnuSave_Click();
        // Only non-empty slots get a file: slots 0 and 9 give 0.dem and 9.dem, and the eight empty
        // slots give none.
        QCOMPARE(QDir(macroPath("")).entryList(QDir::Files), QStringList({"0.dem", "9.dem"}));
        QCOMPARE(readFile(macroPath("9.dem")), typing("nine"));
    }

    void loadingByFileName_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<int>>("imported");
        // The rows pin the naming rule: digits before the first dot, the name ending in lowercase
        // "dem", a slot from 0 to 9; "4.DEM" and "7dem" are skipped, while "8.xdem" and
        // "5.any.dem" import.
        QTest::newRow("number and dem only") << QStringList{"3.dem", "x.dem", "4.DEM", "6.txt", "7dem"}
                                             << QList<int>{3};
        QTest::newRow("text before the first dot") << QStringList{"5.any.dem"} << QList<int>{5};
        QTest::newRow("ends in dem") << QStringList{"8.xdem"} << QList<int>{8};
        QTest::newRow("outside the slots") << QStringList{"12.dem", "-1.dem"} << QList<int>{};
        QTest::newRow("no number") << QStringList{".dem", "a1.dem", "1a.dem"} << QList<int>{};
    }
    void loadingByFileName()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<int>, imported);
        MainWindowFixture f;
        for (const QString& name : files)
            writeFile(macroPath(name), typing(name.toUtf8()));
        f.frame().LoadMacros();
        // Every slot is checked both ways: listed slots must be filled and all others empty.
        for (int slot = 0; slot < 10; ++slot)
            QCOMPARE(!EditorGlobals::instance().ExportMacro(slot).isEmpty(), imported.contains(slot));
    }

    void lastListedFileWins()
    {
        MainWindowFixture f;
        writeFile(macroPath("4.a.dem"), typing("first"));
        // Both names map to slot 4; the file listed second replaces the first one's macro.
        writeFile(macroPath("4.b.dem"), typing("second"));
        f.frame().LoadMacros();
        QCOMPARE(EditorGlobals::instance().ExportMacro(4), typing("second"));
    }

    void badFilesAreSkipped()
    {
        MainWindowFixture f;
        // An explicit length keeps the NUL byte and all ten bytes; with the empty file and the
        // folder named "3.dem", none fills its slot, while 5.dem still loads.
        writeFile(macroPath("1.dem"), QByteArray("\x00\xff garbage", 10));
        writeFile(macroPath("2.dem"), QByteArray());
        QDir(macroPath("")).mkpath("3.dem");
        writeFile(macroPath("5.dem"), typing("good"));
        f.frame().LoadMacros();
        for (int slot : {1, 2, 3})
            QVERIFY(EditorGlobals::instance().ExportMacro(slot).isEmpty());
        QCOMPARE(EditorGlobals::instance().ExportMacro(5), typing("good"));
    }

    // A macro file whose search step asks for more than Find does (a regular expression, which
    // the editor matches recursively and would run off the stack on a long line) is not
    // imported; one with Find's own flags is, and finds its text.
    void searchStepsTakeOnlyFindsFlags_data()
    {
        QTest::addColumn<qulonglong>("flags");
        QTest::addColumn<bool>("played");
        QTest::newRow("none") << 0ULL << true;
        QTest::newRow("match case") << 0x4ULL << true;
        QTest::newRow("whole word, match case") << 0x6ULL << true;
        QTest::newRow("word start") << 0x100000ULL << false;
        QTest::newRow("regular expression") << 0x200000ULL << false;
        QTest::newRow("POSIX regular expression") << 0x600000ULL << false;
        QTest::newRow("C++ regular expression") << 0xA00000ULL << false;
    }
    void searchStepsTakeOnlyFindsFlags()
    {
        QFETCH(qulonglong, flags);
        QFETCH(bool, played);
        MainWindowFixture f;
        // Set the search anchor, then search forward (Scintilla's messages 2366 and 2367).
        const QByteArray pattern = played ? "c" : "(a|b)*c";
        const QByteArray macro = "QVMACRO 1\n2366 0 0\n2367 " + QByteArray::number(flags) + " ="
                                 + pattern.toHex() + "\n";
        writeFile(macroPath("0.dem"), macro);
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        // One line of 100000 letters followed by "b c": long enough to exhaust the stack in a
        // recursive match.
        const QString line = QString(100000, 'a') + QStringLiteral("b c");
        rt->SetText(line);
        f.frame().mac_Click(1);
        QCOMPARE(rt->Text(), line);
        // A played search selects the "c" found after the anchor at 0; a rejected file leaves slot
        // 0 empty, so playing it selects nothing.
        QCOMPARE(rt->SelectionText(), played ? QStringLiteral("c") : QString());
        QCOMPARE(EditorGlobals::instance().ExportMacro(0).isEmpty(), !played);
    }

    // Recorded in one run, saved when the main window unloads, and played in the next run.
    void macrosSurviveARestart()
    {
        QByteArray saved;
        {
            MainWindowFixture f;
            f.load();
            EditorControl* rt = f.doc(1)->rt;
            rt->setFocus();
            f.frame().mnuCreate_Click();
            QTest::keyClicks(platform::editorprobe::keyTarget(*rt), "drawscreen");
            f.frame().mnuCreate_Click();
            // The queued No answers the prompt that closing raises, letting the window unload and
            // save the macros.
            f.fake().prompter().answer(platform::MsgAnswer::No);
            QVERIFY(f.frame().close());
            saved = readFile(macroPath("0.dem"));
            QVERIFY(saved.startsWith("QVMACRO"));
            // Only the recorded slot 0 is written; the nine empty slots leave no files.
            QCOMPARE(QDir(macroPath("")).entryList(QDir::Files), QStringList({"0.dem"}));
        }
        MainWindowFixture f;
        // Written again before load, so this run's start-up import is what fills slot 0.
        writeFile(macroPath("0.dem"), saved);
        f.load();
        QCOMPARE(EditorGlobals::instance().ExportMacro(0), saved);
        f.frame().mac_Click(1);
        QCOMPARE(f.doc(1)->rt->Text(), QStringLiteral("drawscreen"));
    }

    // A step's position past the end of the text, or inside a character, is held to the text:
    // Scintilla would stop the program on its position check.
    void positionsAreHeldToTheText_data()
    {
        QTest::addColumn<QByteArray>("macro");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("result");
        // Message 2003 inserts at a position: 200000 on the five bytes "main\n" is held to 5,
        // giving "main\nA".
        QTest::newRow("insert past the end") << QByteArray("QVMACRO 1\n2003 200000 =41\n")
                                             << QByteArray("main\n") << QByteArray("main\nA");
        // Position 4 falls between the two bytes of "é" (bytes 3 and 4); the insert lands at 3,
        // before it, giving "cafAé".
        QTest::newRow("insert inside a character") << QByteArray("QVMACRO 1\n2003 4 =41\n")
                                                   << QByteArray("caf\xC3\xA9") << QByteArray("cafA\xC3\xA9");
        // The largest 64-bit value as a position is held to the end of the text, where the typed
        // "A" goes.
        QTest::newRow("go past the end, then type") << QByteArray("QVMACRO 1\n2025 9223372036854775807 0\n2170 0 =41\n")
                                                    << QByteArray("main\n") << QByteArray("main\nA");
        QTest::newRow("go inside a character, then type") << QByteArray("QVMACRO 1\n2025 2 0\n2170 0 =41\n")
                                                          << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xC3\xA9" "At\xC3\xA9");
        QTest::newRow("go to a line past the end, then type") << QByteArray("QVMACRO 1\n2024 9223372036854775807 0\n2170 0 =41\n")
                                                              << QByteArray("a\nb") << QByteArray("a\nbA");
    }
    void positionsAreHeldToTheText()
    {
        QFETCH(QByteArray, macro);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, result);
        MainWindowFixture f;
        writeFile(macroPath("0.dem"), macro);
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText(QString::fromUtf8(text));
        f.frame().mac_Click(1);
        QCOMPARE(rt->Text(), QString::fromUtf8(result));
    }

    // A macro that doubles the text again and again stops, with one message, at the last step
    // the memory left can take, under an address-space limit (prlimit --as) as on a machine
    // short of memory.
    void growthStopsBeforeTheMemoryRunsOut()
    {
        // True in this process, which then leaves the work to the child run; one malloc arena
        // keeps glibc from reserving address space per thread, which the limit would count.
        if (TestSupport::rerunInChild({.environment = {{"MALLOC_ARENA_MAX", "1"}}}))
            return;
        platform::setUpProcess();
        QByteArray doubling = "QVMACRO 1\n";
        // Forty doublings of 1024 lines of 29 bytes would reach far past 64 MiB, so the macro must
        // stop somewhere.
        for (int i = 0; i < 40; ++i)
            doubling += "2013 0 0\n2469 0 0\n";   // select all, duplicate the selection
        MainWindowFixture f;
        writeFile(macroPath("0.dem"), doubling);
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        const QString line = QStringLiteral("10 rem a line of the program\n");
        rt->SetText(line.repeated(1024));
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        {
            // The limit binds only while the macro plays; the checks below run without it.
            const TestSupport::AddressSpaceLimit limit(64 * 1024 * 1024);
            f.frame().mac_Click(1);
        }
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, QString("The macro was stopped: the text would outgrow the memory left."));
        const qsizetype lines = rt->Text().count('\n');
        // Starting from 1024 = 2^10 lines, each finished step doubles the count, so it stays a
        // power of two; at least four steps must finish, giving 16384 lines or more.
        QVERIFY2(lines >= 1024 * 16 && (lines & (lines - 1)) == 0, qPrintable(QString::number(lines)));
        QCOMPARE(rt->Text(), line.repeated(lines));
        // The document takes edits as before (the last step that fit selected the whole text).
        rt->MoveCaret(0, 1);
        MainWindowFixture::edit(f.doc(1), "x");
        // The text grows by exactly the one typed character: the stopped macro left no partial
        // step behind.
        QCOMPARE(rt->Text().size(), line.size() * lines + 1);
    }

    // Lines a macro adds cost the editor an index entry each, beyond their bytes: a step of
    // line ends that the memory left cannot index stops the macro, one of letters as long plays.
    void growthCountsTheLinesItAdds_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("stops");
        QTest::newRow("letters") << QByteArray(64 * 1024, 'a') << false;
        QTest::newRow("line feeds") << QByteArray(64 * 1024, '\n') << true;
        // 32K pairs are 64 KiB, as long as the other rows, yet add 32K lines to index.
        QTest::newRow("CR LF") << QByteArray("\r\n").repeated(32 * 1024) << true;
    }
    void growthCountsTheLinesItAdds()
    {
        QFETCH(QByteArray, typed);
        QFETCH(bool, stops);
        MainWindowFixture f;
        writeFile(macroPath("0.dem"), typing(typed));
        f.load();
        EditorControl* rt = f.doc(1)->rt;
        rt->SetText("x");
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        // Pretends about a million bytes are left; -1 restores the real figure before the checks.
        platform::editorprobe::setAvailableMemory(1'000'000);
        f.frame().mac_Click(1);
        platform::editorprobe::setAvailableMemory(-1);
        QCOMPARE(f.fake().prompter().messages.size(), stops ? 1 : 0);
        // A stopped step leaves the text untouched; a played one puts the typed bytes before "x",
        // where the caret stands after SetText.
        QCOMPARE(rt->Text().toUtf8(), stops ? QByteArray("x") : typed + "x");
    }

    void withoutAMacrosFolderNothingIsSaved()
    {
        MainWindowFixture f;
        // Without the folder, unloading with a filled slot must not create it.
        QDir(macroPath("")).removeRecursively();
        f.load();
        EditorGlobals::instance().ImportMacro(0, typing("x"));
        QVERIFY(f.frame().close());
        QVERIFY(!QDir(macroPath("")).exists());
    }
};

QTEST_MAIN(tst_macros)
#include "tst_macros.moc"
