// The Compile and Run window end to end: a fake compiler driver and a fake emulator (scripts
// written into a temporary folder) started through the real process starter, the compile
// display on a fake clock, the output display, and qvo.ini.
#include "app/ToolWindows.h"
#include "build/frmCompile.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// QVERIFY2 returns from this helper on failure. The permissions become owner read and write, plus
// owner execute when runnable, so group and other bits are dropped.
void writeFile(const QString& path, const QByteArray& bytes, bool runnable = false)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (runnable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

// A file that cannot be opened reads as empty, so a missing file and an empty one compare alike.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Talks on both streams, reports the variables it was given, writes <source>.bin and fails
// with status 3, as a compiler meeting an error in the source might.
const QByteArray kFakeCompiler = "#!/bin/sh\n"
                                 "echo \"compiling $1\"\n"
                                 "echo \"error: line 5\" >&2\n"
                                 "echo \"bB=$bB\"\n"
                                 "case \"$PATH\" in *\":$bB\") echo 'PATH ends in bB' ;; esac\n"
                                 "echo \"done\" >&2\n"
                                 "printf 'cart' > \"$1.bin\"\n"
                                 "exit 3\n";

// Records its folder and arguments, then leaves run.txt.
const QByteArray kFakeEmulator = "#!/bin/sh\n"
                                 "{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$QV_RUN_RECORD.tmp\"\n"
                                 "mv \"$QV_RUN_RECORD.tmp\" \"$QV_RUN_RECORD\"\n";

} // namespace

// Each test gets a fresh fake platform, a temporary folder and a new Compile and Run window.
// cleanup destroys the window first, so it never outlives the fakes it uses.
class tst_frmCompile : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<frmCompile> m_form;

    FakePrompter& prompter() { return m_fake->prompter(); }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QLineEdit* field(const char* name) { return m_form->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return m_form->findChild<QPushButton*>(name); }
    QPlainTextEdit* box() { return m_form->findChild<QPlainTextEdit*>("txtBox"); }
    QProgressBar* bar() { return m_form->findChild<QProgressBar*>("ProgressBar1"); }
    // Replaces the fake shell with the Qt starter, so processes really run in the temporary
    // folder.
    void useRealShell() { platform::setShell(platform::createQtShell()); }
    // Order: compiler path, source file, compiler folder, emulator path, image file, emulator
    // folder; the list needs all six entries.
    void setFields(const QStringList& values)
    {
        const char* names[] = {"strFilePath", "strParms", "strDir", "strFilePath2", "strParms2", "strDir2"};
        for (int i = 0; i < 6; ++i)
            field(names[i])->setText(values.at(i));
    }
    QStringList fieldTexts()
    {
        QStringList texts;
        for (const char* name : {"strFilePath", "strParms", "strDir", "strFilePath2", "strParms2", "strDir2"})
            texts << field(name)->text();
        return texts;
    }

private slots:
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_form = std::make_unique<frmCompile>();
    }
    void cleanup()
    {
        m_form.reset();
        QCOMPARE(prompter().pendingAnswers(), 0);
        m_fake.reset();
        m_dir.reset();
        // QV_RUN_RECORD tells the fake emulator where to write its record; unsetting it keeps one
        // test's value out of the next.
        qunsetenv("QV_RUN_RECORD");
    }

    void opensWithFirstRunValues()
    {
        QCOMPARE(m_form->objectName(), QString("frmCompile"));
        QCOMPARE(m_form->windowTitle(), QString("Compile and Run"));
        const QString home = m_fake->environment().home;
        // First-run values come from the fake home folder; with home /h the compiler is
        // /h/bB/2600basic.sh and both folders are /h/bB.
        QCOMPARE(fieldTexts(), (QStringList{home + "/bB/2600basic.sh", "quenvo.txt", home + "/bB", "stella",
                                            "quenvo.txt.bin", home + "/bB"}));
        QVERIFY(box()->toPlainText().isEmpty());
        QCOMPARE(bar()->value(), 0);
        QCOMPARE(bar()->maximum(), 100);
        // The compile button starts raised; after a compile it is left flat.
        QVERIFY(!button("cmdCompile")->isFlat());
        QCOMPARE(button("cmdCompile")->text(), QString("Compile Code to .bin file"));
        QCOMPARE(button("cmdRun")->text(), QString("Run in Emulator"));
        QCOMPARE(button("cmdCmdOutput")->text(), QString("Display Command Output"));
        QCOMPARE(button("cmdSave")->text(), QString("Save Current Settings"));
        QCOMPARE(button("cmdLoad")->text(), QString("Load Saved Settings"));
    }

    // A screen reader names each path field by the caption above it.
    void fieldsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("compiler") << "strFilePath" << "Path to batari Basic Compiler:";
        QTest::newRow("source") << "strParms" << "Source File:";
        QTest::newRow("compiler folder") << "strDir" << "Working Directory for batari Basic:";
        QTest::newRow("emulator") << "strFilePath2" << "Path to Stella:";
        QTest::newRow("image") << "strParms2" << "Bin File to launch in Stella:";
        QTest::newRow("emulator folder") << "strDir2" << "Working directory for Stella:";
    }
    void fieldsAreNamedByTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field(qPrintable(control)));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void compileStartsDriverAndRunsTheDisplay_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("arguments");
        // An empty source passes no argument at all, and quotes group a name with a blank into one
        // argument without the quotes.
        QTest::newRow("plain name") << "game.bas" << QStringList{"game.bas"};
        QTest::newRow("empty source") << "" << QStringList();
        QTest::newRow("quoted name with a blank") << "\"my game.bas\"" << QStringList{"my game.bas"};
    }
    void compileStartsDriverAndRunsTheDisplay()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, arguments);
        setFields({"/opt/bB/2600basic.sh", source, "/work/bB", "stella", "x.bin", "/work/bB"});
        // Text left in the box shows that a compile empties it before the display starts.
        box()->setPlainText("left over");

        QStringList captions;
        QList<int> barBefore;
        QStringList boxDuring;
        // Called at every pause of the fake clock. The caption, bar and box are sampled while the
        // display runs, in fake time with no real waiting.
        m_fake->clock().onPause = [&](double) {
            captions << button("cmdCompile")->text();
            barBefore << bar()->value();
            boxDuring << box()->toPlainText();
        };
        // The one OK answers the hint shown when the display ends.
        prompter().answer(MsgAnswer::Ok);
        button("cmdCompile")->click();

        // The fake shell only records the start request; nothing is run.
        QCOMPARE(m_fake->shell().started.size(), 1);
        const platform::StartRequest& started = m_fake->shell().started.first();
        QCOMPARE(started.program, QString("/opt/bB/2600basic.sh"));
        QCOMPARE(started.arguments, arguments);
        // A name without a folder, so the output file lies in the working folder.
        QCOMPARE(started.outputFile, QString("output.txt"));
        QCOMPARE(started.workingDir, QString("/work/bB"));

        // One dot more per pause: eleven pauses give "Compiling." up to eleven dots.
        QCOMPARE(captions, (QStringList{"Compiling.", "Compiling..", "Compiling...", "Compiling....", "Compiling.....",
                                        "Compiling......", "Compiling.......", "Compiling........",
                                        "Compiling.........", "Compiling..........", "Compiling..........."}));
        // The bar's value read at each pause; the third and fourth pauses both read 20.
        QCOMPARE(barBefore, (QList<int>{0, 10, 20, 20, 30, 40, 50, 60, 70, 80, 90}));
        QCOMPARE(boxDuring, QStringList(11, QString()));
        // Eleven waits of 0.4 s each, 4.4 s of fake time. Each is compared as a float, so a double
        // near 0.4 passes.
        QCOMPARE(m_fake->clock().waits.size(), 11);
        for (double wait : m_fake->clock().waits)
            QCOMPARE(float(wait), 0.4f);

        QCOMPARE(prompter().messages.size(), 1);
        const AskedMessage& hint = prompter().messages.first();
        QCOMPARE(hint.text, QString("Click 'Display Command Output' Button to see the compilation results."));
        QCOMPARE(hint.icon, MsgIcon::None);
        QCOMPARE(hint.buttons, platform::MsgButtons::Ok);
        QVERIFY(hint.title.isEmpty()); // the program's name

        // Afterwards the caption is back, the bar is at 0 and the box is still empty until Display
        // Command Output is clicked.
        QCOMPARE(button("cmdCompile")->text(), QString("Compile Code to .bin file"));
        QVERIFY(button("cmdCompile")->isFlat());
        QVERIFY(box()->toPlainText().isEmpty());
        QCOMPARE(bar()->value(), 0);
    }

    void failedCompileStartStillRunsTheDisplay()
    {
        // The start reports kStartNotFound, shown as "File Not found." under "Error running" and
        // the program's path.
        m_fake->shell().startResult = platform::kStartNotFound;
        setFields({"/opt/bB/2600basic.sh", "game.bas", "/work/bB", "stella", "x.bin", "/work/bB"});
        prompter().answer(MsgAnswer::Ok);
        prompter().answer(MsgAnswer::Ok);
        button("cmdCompile")->click();
        QCOMPARE(prompter().messages.size(), 2);
        QCOMPARE(prompter().messages[0].text, QString("File Not found."));
        QCOMPARE(prompter().messages[0].title, QString("Error running /opt/bB/2600basic.sh"));
        QCOMPARE(prompter().messages[1].text,
                 QString("Click 'Display Command Output' Button to see the compilation results."));
        // The display still runs its eleven pauses and ends in the usual hint.
        QCOMPARE(m_fake->clock().waits.size(), 11);
        QCOMPARE(bar()->value(), 0);
    }

    void compileThenDisplayShowsBothStreamsInOrder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("sourceFile");
        QTest::addColumn<bool>("runBit");
        QTest::newRow("runnable driver") << "game.bas" << "game.bas" << true;
        // This row expects the same output, so the driver starts even without its execute bit.
        QTest::newRow("driver without its run bit") << "game.bas" << "game.bas" << false;
        QTest::newRow("quoted source with a blank") << "\"my game.bas\"" << "my game.bas" << true;
    }
    void compileThenDisplayShowsBothStreamsInOrder()
    {
        QFETCH(QString, source);
        QFETCH(QString, sourceFile);
        QFETCH(bool, runBit);
        useRealShell();
        // bB is removed from both the process and the fake environment. The "bB=" line then shows
        // the value the program gives the driver: its working folder.
        const QByteArray savedBB = qgetenv("bB");
        qunsetenv("bB");
        m_fake->environment().variables.remove("bB"); // the program's view of the same
        QDir().mkpath(path("bB"));
        writeFile(path("bB/2600basic.sh"), kFakeCompiler, runBit);
        // Stale output written beforehand; the box later shows only this run's text, so the file
        // is overwritten.
        writeFile(path("bB/output.txt"), "stale output from an earlier run\r\n");
        setFields({path("bB/2600basic.sh"), source, path("bB"), "stella", "x.bin", path("bB")});

        prompter().answer(MsgAnswer::Ok);
        button("cmdCompile")->click();
        // Put back only after the click, since the driver has already started with its own
        // environment.
        if (!savedBB.isNull())
            qputenv("bB", savedBB);
        // Only the hint was shown; the driver's exit status 3 raises no message.
        QCOMPARE(prompter().messages.size(), 1); // the hint alone: the start succeeded
        // The click returns after the display in fake time, while the driver may still be running.
        // The .bin, written just before it exits, is waited for up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("bB/" + sourceFile + ".bin")), 10000);

        button("cmdCmdOutput")->click();
        // Standard output and error reach the one file in the order written, and the PATH line
        // shows the folder appended to the end of PATH.
        QCOMPARE(box()->toPlainText(), "compiling " + sourceFile + "\nerror: line 5\nbB=" + path("bB") +
                                           "\nPATH ends in bB\ndone\n");
    }

    // An output file that is a named pipe would hold the start up for ever, waiting for a
    // reader: the compile says it cannot use it and the display runs as after any failed start.
    void outputThatIsAPipeIsRefused()
    {
        useRealShell();
        QDir().mkpath(path("bB"));
        writeFile(path("bB/2600basic.sh"), "#!/bin/sh\ntouch started.flag\n", true);
        // A named pipe with owner read and write takes the place of the output file.
        QCOMPARE(::mkfifo(QFile::encodeName(path("bB/output.txt")).constData(), 0600), 0);
        setFields({path("bB/2600basic.sh"), "game.bas", path("bB"), "stella", "x.bin", path("bB")});
        prompter().answer(MsgAnswer::Ok);
        prompter().answer(MsgAnswer::Ok);
        button("cmdCompile")->click();
        QCOMPARE(prompter().messages.size(), 2);
        QCOMPARE(prompter().messages[0].text, QString("Sharing or Protection Error."));
        QCOMPARE(prompter().messages[0].title, "Error running " + path("bB/2600basic.sh"));
        QCOMPARE(m_fake->clock().waits.size(), 11);
        // The flag the driver would have touched is absent, so the driver never ran.
        QVERIFY(!QFile::exists(path("bB/started.flag")));
    }

    void runStartsTheEmulatorOnTheImageInItsFolder()
    {
        useRealShell();
        QDir().mkpath(path("emu"));
        QDir().mkpath(path("carts"));
        writeFile(path("emu/stella"), kFakeEmulator, true);
        // The fake emulator writes its record to run.txt in the temporary folder.
        qputenv("QV_RUN_RECORD", path("run.txt").toUtf8());
        // Quotes group "my game.bin" into one argument; the rest splits at blanks, and the
        // emulator folder is the run's working folder.
        setFields({"c", "s", "d", path("emu/stella"), "\"my game.bin\" -fullscreen 0", path("carts")});
        button("cmdRun")->click();
        QVERIFY(prompter().messages.isEmpty());
        // The record is written to a .tmp file and then moved, so once run.txt exists it is
        // complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("run.txt")), 10000);
        QCOMPARE(QString::fromUtf8(readAll(path("run.txt"))),
                 path("carts") + "\n[my game.bin]\n[-fullscreen]\n[0]\n");
        QVERIFY(m_fake->clock().waits.isEmpty()); // running shows no display
    }

    void failedStartShowsItsMessage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 no program") << "emu/none" << "carts" << "File Not found.";
        QTest::newRow("2 bare name not on PATH") << "quenvo-no-such-emulator" << "carts" << "File Not found.";
        QTest::newRow("3 no folder") << "emu/ok.sh" << "no-folder" << "Invalid path.";
        QTest::newRow("5 binary without run bit") << "emu/binary" << "carts" << "Sharing or Protection Error.";
        QTest::newRow("11 not a program") << "emu/garbage" << "carts" << "Invalid program file.";
        QTest::newRow("0 cannot start") << "emu/bad-interpreter" << "carts"
                                        << "Insufficent system memory or corrupt program file.";
    }
    void failedStartShowsItsMessage()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, text);
        useRealShell();
        QDir().mkpath(path("emu"));
        QDir().mkpath(path("carts"));
        // A runnable script, so the no-folder row fails on the folder alone.
        writeFile(path("emu/ok.sh"), "#!/bin/sh\n", true);
        // A real binary copied and then stripped of its execute bit.
        QVERIFY(QFile::copy("/bin/true", path("emu/binary")));
        QFile(path("emu/binary")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Four bytes that form no script line and no program format.
        writeFile(path("emu/garbage"), QByteArray("\x01\0\0\x02", 4));
        // A script whose interpreter line names a path that does not exist.
        writeFile(path("emu/bad-interpreter"), "#!/nonexistent/sh\n", true);
        // A name with a slash is placed in the temporary folder; a bare name is passed as is, to
        // be looked up on PATH.
        const QString programPath = program.contains('/') ? path(program) : program;

        setFields({"c", "s", "d", programPath, "x.bin", path(folder)});
        prompter().answer(MsgAnswer::Ok);
        button("cmdRun")->click();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, text);
        QCOMPARE(prompter().messages[0].title, "Error running " + programPath);
        QCOMPARE(prompter().messages[0].icon, MsgIcon::None);
        QCOMPARE(prompter().messages[0].buttons, platform::MsgButtons::Ok);
    }

    void associationAndSuccessCodes()
    {
        setFields({"c", "s", "d", "/x/stella", "x.bin", "/x"});
        // A start result of 31 gives "No association for this file", titled with the program path
        // alone and with an information icon.
        m_fake->shell().startResult = 31;
        prompter().answer(MsgAnswer::Ok);
        button("cmdRun")->click();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, QString("No association for this file"));
        QCOMPARE(prompter().messages[0].title, QString("/x/stella"));
        QCOMPARE(prompter().messages[0].icon, MsgIcon::Information);

        // A result of 42 shows nothing: no answer is queued and the count stays at one.
        m_fake->shell().startResult = 42;
        button("cmdRun")->click();
        QCOMPARE(prompter().messages.size(), 1);
    }

    void displayOutput_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with isNull: no file at all
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // A missing file empties the box too, and the message names the folder searched.
        QTest::newRow("missing") << QByteArray() << QString()
                                 << "Output file not found in %DIR%, check your working directory path.";
        QTest::newRow("empty") << QByteArray("") << QString() << QString();
        QTest::newRow("CR LF lines") << QByteArray("a\r\nb\r\n") << "a\nb\n" << QString();
        // The byte 0xE9 is read as Windows-1252, so it shows as "é".
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n") << QString::fromUtf8("café\n") << QString();
    }
    void displayOutput()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        if (!content.isNull())
            writeFile(path("output.txt"), content);
        field("strDir")->setText(m_dir->path());
        // Text already in the box, so each row shows the box is replaced, not appended to.
        box()->setPlainText("earlier text");
        if (!message.isEmpty())
            prompter().answer(MsgAnswer::Ok);
        button("cmdCmdOutput")->click();
        QCOMPARE(box()->toPlainText(), shown);
        QCOMPARE(prompter().messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(prompter().messages[0].text, QString(message).replace("%DIR%", m_dir->path()));
    }

    void unreadableOutputIsReported()
    {
        // A folder named output.txt: the name exists but cannot be read as a file.
        QDir().mkpath(path("output.txt")); // exists, but is no file
        field("strDir")->setText(m_dir->path());
        prompter().answer(MsgAnswer::Ok);
        button("cmdCmdOutput")->click();
        QVERIFY(box()->toPlainText().isEmpty());
        QCOMPARE(prompter().messages.size(), 1);
        QVERIFY(prompter().messages[0].text.contains(m_dir->path()));
    }

    void loadBoxFillsTheBox()
    {
        writeFile(path("output.txt"), "line one\r\nline two\r\n");
        field("strDir")->setText(m_dir->path());
        // LoadBox returns true and fills the box, turning CR LF into LF.
        QVERIFY(m_form->LoadBox());
        QCOMPARE(box()->toPlainText(), QString("line one\nline two\n"));
        field("strDir")->setText(path("elsewhere"));
        // A failed LoadBox leaves the box as it was, unlike the button, which empties it on a
        // missing file.
        QVERIFY(!m_form->LoadBox());
        QCOMPARE(box()->toPlainText(), QString("line one\nline two\n"));
    }

    // An output file of gigabytes (a compiler that wrote without end) shows its end: the
    // lines the program keeps, after a line saying how much came before. The window runs in a
    // process whose memory is held to 400 MB.
    void hugeOutputFileShowsItsEnd_data()
    {
        QTest::addColumn<bool>("display");
        QTest::newRow("Display Command Output") << true;
        QTest::newRow("the box loaded") << false;
    }
    void hugeOutputFileShowsItsEnd()
    {
        QFETCH(bool, display);
        // 400 << 20 is 400 MiB; when this returns true, this run checks nothing more.
        if (TestSupport::rerunWithDataLimit(400 << 20))
            return;
        // Three gigabytes but one mebibyte of nothing (a hole, which takes no disk), then 5 MiB
        // of lines of 64 bytes.
        QByteArray lines;
        // Each line is "line " (5 bytes), a number padded to 57 with dots, and CR LF (2): 64
        // bytes. 5 MiB then takes 81920 lines.
        for (int i = 0; lines.size() < 5 << 20; ++i)
            lines += "line " + QByteArray::number(i).rightJustified(57, '.') + "\r\n";
        {
            QFile file(path("output.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is grown to 3 GiB less 1 MiB without writing, leaving a hole; the lines
            // then follow, 3 GiB plus 4 MiB in all.
            QVERIFY(file.resize((qint64(3) << 30) - (1 << 20)));
            QVERIFY(file.seek(file.size()));
            QCOMPARE(file.write(lines), lines.size());
        }
        field("strDir")->setText(m_dir->path());
        if (display)
            button("cmdCmdOutput")->click();
        else
            QVERIFY(m_form->LoadBox());
        // Only the last kKeptOutput bytes of the file are shown, with CR LF turned into LF.
        const QByteArray kept = lines.right(platform::kKeptOutput);
        QCOMPARE(box()->toPlainText(), "[... 3.0 GiB of earlier output dropped ...]\n" +
                                           QString::fromLatin1(kept).replace("\r\n", "\n"));
        QVERIFY(prompter().messages.isEmpty());
    }

    void settingsRoundTrip_data()
    {
        QTest::addColumn<QString>("lead");    // in front of the first field
        QTest::addColumn<QByteArray>("mark"); // in front of the file
        QTest::newRow("plain") << QString() << QByteArray();
        // The file would start with that character's UTF-8, which reads as a byte-order mark:
        // a mark in front keeps the character the field's own.
        QTest::newRow("first field starts with U+FEFF") << QString(QChar(0xFEFF)) << QByteArray("\xEF\xBB\xBF");
    }
    void settingsRoundTrip()
    {
        QFETCH(QString, lead);
        QFETCH(QByteArray, mark);
        QDir().mkpath(path("bB"));
        // Commas, quotes, leading blanks and non-ASCII text show that each field is stored as a
        // whole line, unquoted.
        const QStringList values = {lead + path("bB") + "/2600basic.sh", "game, \"v2\".bas", path("bB"),
                                    "  stella", QString::fromUtf8("jeu é.bin"), "/carts,1"};
        setFields(values);
        button("cmdSave")->click();
        // qvo.ini lies in the compiler folder and is UTF-8, with CR LF after each of the six lines
        // and the mark first in the second row.
        QCOMPARE(readAll(path("bB/qvo.ini")), mark + (values.join("\r\n") + "\r\n").toUtf8());

        // The folder field keeps the bB folder, since the load reads qvo.ini from the folder typed
        // at the click.
        setFields({"1", "2", path("bB"), "4", "5", "6"});
        button("cmdLoad")->click();
        QCOMPARE(fieldTexts(), values);
        QVERIFY(prompter().messages.isEmpty());
    }

    void loadFailuresChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no settings file
        QTest::newRow("no file") << QByteArray();
        // Seven lines are refused, while an empty file loads.
        QTest::newRow("seven lines") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
    }
    void loadFailuresChangeNothing()
    {
        QFETCH(QByteArray, content);
        if (!content.isNull())
            writeFile(path("qvo.ini"), content);
        const QStringList before = {"1", "2", m_dir->path(), "4", "5", "6"};
        setFields(before);
        prompter().answer(MsgAnswer::Ok);
        button("cmdLoad")->click();
        QCOMPARE(prompter().messages.size(), 1);
        // The message is the folder field's text followed by "/qvo.ini".
        QCOMPARE(prompter().messages[0].text, m_dir->path() + "/qvo.ini could not be loaded");
        QCOMPARE(fieldTexts(), before);
    }

    // A byte-order mark in front of the file is no part of the first field; a second one is.
    void loadReadsTheFieldsAsStored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("first");
        QTest::newRow("a mark an editor put there") << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n")
                                                    << "a";
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n")
                                   << QString(QChar(0xFEFF)) + "a";
    }
    void loadReadsTheFieldsAsStored()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, first);
        writeFile(path("qvo.ini"), content);
        setFields({"1", "2", m_dir->path(), "4", "5", "6"});
        button("cmdLoad")->click();
        QCOMPARE(fieldTexts(), (QStringList{first, "b", "c", "d", "e", "f"}));
        QVERIFY(prompter().messages.isEmpty());
    }

    void loadLooksInTheFolderTypedAtTheClick()
    {
        QDir().mkpath(path("one"));
        QDir().mkpath(path("two"));
        writeFile(path("one/qvo.ini"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
        // A settings file in each folder; the typed folder decides which is read.
        writeFile(path("two/qvo.ini"), "");
        field("strDir")->setText(path("two"));
        button("cmdLoad")->click();
        // The folder field itself becomes empty as well.
        QCOMPARE(fieldTexts(), QStringList(6, QString())); // an empty file empties every field
    }

    void saveToMissingFolderWritesNothing()
    {
        field("strDir")->setText(path("missing"));
        prompter().answer(MsgAnswer::Ok);
        button("cmdSave")->click();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text,
                 QString("File Could not be saved.  File is saved in batari Basic Working Directory as qvo.ini.  "
                         "Please ensure your working directory path is valid."));
        QVERIFY(!QFile::exists(path("missing/qvo.ini")));
        // The missing folder is not created either.
        QVERIFY(!QFile::exists(path("missing")));
    }

    // An empty folder field names no folder: nothing runs in the current folder and nothing is
    // written at the file system's root.
    void emptyWorkingFolderIsAMissingOne_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("messages");
        // After an invalid compile folder the display still runs and ends in the hint.
        const QString hint = "Click 'Display Command Output' Button to see the compilation results.";
        QTest::newRow("compile") << "cmdCompile" << "strDir" << QStringList{"Invalid path.", hint};
        QTest::newRow("run") << "cmdRun" << "strDir2" << QStringList{"Invalid path."};
        QTest::newRow("save") << "cmdSave" << "strDir"
                              << QStringList{"File Could not be saved.  File is saved in batari Basic Working "
                                             "Directory as qvo.ini.  Please ensure your working directory path is "
                                             "valid."};
        // The folder part of the path is empty, so the message starts with "/qvo.ini".
        QTest::newRow("load") << "cmdLoad" << "strDir" << QStringList{"/qvo.ini could not be loaded"};
        QTest::newRow("display") << "cmdCmdOutput" << "strDir"
                                 << QStringList{"Output file not found in , check your working directory path."};
    }
    void emptyWorkingFolderIsAMissingOne()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QStringList, messages);
        setFields({"/opt/bB/2600basic.sh", "game.bas", "/work/bB", "stella", "x.bin", "/work/bB"});
        this->field(qPrintable(field))->setText(QString());
        for (int i = 0; i < messages.size(); ++i)
            prompter().answer(MsgAnswer::Ok);
        // The window is shown, so the mouse click goes through the real event path.
        m_form->show();
        QTest::mouseClick(this->button(qPrintable(button)), Qt::LeftButton);
        QStringList shown;
        for (const AskedMessage& m : prompter().messages)
            shown << m.text;
        QCOMPARE(shown, messages);
        QVERIFY(m_fake->shell().started.isEmpty());
        // The first field is untouched, so no failed load emptied the fields.
        QCOMPARE(fieldTexts().at(0), QString("/opt/bB/2600basic.sh"));
    }

    // A second click while the compile runs starts no second compiler on the same output file.
    void secondCompileClickWhileCompilingDoesNothing()
    {
        setFields({"/opt/bB/2600basic.sh", "game.bas", "/work/bB", "stella", "x.bin", "/work/bB"});
        m_form->show();
        // At the second pause a click on Compile arrives while the first compile's display is
        // still running.
        m_fake->clock().onPause = [&](double) {
            if (m_fake->clock().waits.size() == 2)
                QTest::mouseClick(button("cmdCompile"), Qt::LeftButton);
        };
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(button("cmdCompile"), Qt::LeftButton);
        // Still one start, eleven pauses and one hint: the second click did nothing.
        QCOMPARE(m_fake->shell().started.size(), 1);
        QCOMPARE(m_fake->clock().waits.size(), 11);
        QCOMPARE(prompter().messages.size(), 1);
        // Once it is over, the button compiles again.
        prompter().answer(MsgAnswer::Ok);
        m_fake->clock().onPause = {};
        QTest::mouseClick(button("cmdCompile"), Qt::LeftButton);
        QCOMPARE(m_fake->shell().started.size(), 2);
    }

    void closingDuringTheDisplayStopsIt()
    {
        setFields({"/opt/bB/2600basic.sh", "game.bas", "/work/bB", "stella", "x.bin", "/work/bB"});
        m_fake->clock().onPause = [&](double) {
            // The window is destroyed from inside its own display at the third pause.
            if (m_fake->clock().waits.size() == 3)
                m_form.reset();
        };
        // A raw pointer is kept, because m_form is empty once the window is gone.
        frmCompile* form = m_form.get();
        form->cmdCompile_Click();
        QVERIFY(!m_form);
        // No pause follows the third, so the display stops with its window.
        QCOMPARE(m_fake->clock().waits.size(), 3);
        QVERIFY(prompter().messages.isEmpty()); // no hint for a window that is gone
    }

    void reopeningStartsFromTheFirstRunValues()
    {
        // The fixture's window is dropped, so the only one is the one ToolWindows opens.
        m_form.reset();
        auto* shown = ToolWindows::show<frmCompile>();
        QVERIFY(shown);
        shown->findChild<QLineEdit*>("strParms")->setText("changed.bas");
        // Showing again while open returns the same window with its edits.
        QCOMPARE(ToolWindows::show<frmCompile>(), shown); // open: brought forward as it is
        QCOMPARE(shown->findChild<QLineEdit*>("strParms")->text(), QString("changed.bas"));
        shown->close();
        // Closing takes effect after events are processed, so the lookup is retried until the
        // window is gone.
        QTRY_VERIFY(!ToolWindows::find<frmCompile>());
        auto* again = ToolWindows::show<frmCompile>();
        // A new window starts from the first-run values; the edit made before closing is not kept.
        QCOMPARE(again->findChild<QLineEdit*>("strParms")->text(), QString("quenvo.txt"));
        again->close();
        QTRY_VERIFY(!ToolWindows::find<frmCompile>());
    }
};

// Runs every private slot in declaration order under an application object; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_frmCompile)
#include "tst_frmcompile.moc"
