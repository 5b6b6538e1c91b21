// The compile command: the argument list it builds, the configuration it chooses, the file it
// hands the compiler, the questions and messages on the way, and the run with its output in
// the Debug Output panel, first on a scripted shell, then with real children.
#include "build/CompileCommand.h"
#include "build/frmOutput.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "support/FakePlatform.h"
#include "BuildTestSupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using platform::MsgIcon;
using std::optional;

namespace {

// The exact prompt text the output-name question must show; outputNameAndRun compares it character
// for character with what the fake prompter recorded.
const QString kPrompt = "Enter the filename you would like this outputed to. (IE: hello.exe)";

// Writes one line per argument in brackets, then its folder, talks on standard error between
// the two, and fails as a compiler meeting an error might.
const QByteArray kTalkingCompiler = "#!/bin/sh\n"
                                    "for a in \"$@\"; do echo \"[$a]\"; done\n"
                                    "echo 'error: line 5' >&2\n"
                                    "pwd\n"
                                    "exit 1\n";

} // namespace

// Each slot gets a fresh fake platform, document host and output panel from init, and cleanup
// checks that every queued prompter answer was used.
class tst_CompileCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    // Holds the fake document host that run() hands to CompileCommand::Run; doc() reaches it.
    std::unique_ptr<ScopedBuildDocuments> m_docs;
    // The Debug Output panel the command writes into; frame.output points at it on every run.
    std::unique_ptr<frmOutput> m_output;
    // Counts calls to frame.showOutput, so a test can tell how often the command asked for the
    // panel to be shown; init resets it to zero.
    int m_panelShown = 0;

    FakeBuildDocuments& doc() { return m_docs->host; }
    FakeShell& shell() { return m_fake->shell(); }
    FakePrompter& prompter() { return m_fake->prompter(); }
    // Path under the test's scratch folder, where sources and compiler scripts are written.
    QString scratch(const QString& name) const { return m_fake->scratchFolder() + '/' + name; }
    // Path under the program folder, which holds the compile/ configurations and the data/ folder
    // for copied sources.
    QString program(const QString& name) const { return m_fake->programFolder() + '/' + name; }

    // A compiler file that exists (the scripted shell never runs it).
    QString compiler(const QByteArray& script = "#!/bin/sh\n")
    {
        // Every call writes the same path, so a later call replaces the script and returns the
        // same string; sourceFile compares the started program with a second call's result.
        const QString path = scratch("bin/cc.sh");
        writeBuildFile(path, script, true);
        return path;
    }
    // Configurations go in the program folder's compile/ subfolder; with none there,
    // noServingConfigurationIsReported expects the same "No compiler found" message as when none
    // matches.
    void configure(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(writeBuildFile(program("compile/" + name), bytes));
    }
    // Caption and file name are both set to the path, and the file is created so the document
    // names a file that exists.
    void titled(const QString& path)
    {
        doc().caption = path;
        doc().filename = path;
        QVERIFY(writeBuildFile(path, "rem\n"));
    }
    // Each call is one whole compile command; stoppedCompile calls it again from inside a running
    // capture.
    void run()
    {
        CompileCommand::Frame frame;
        frame.output = m_output.get();
        frame.showOutput = [this] { ++m_panelShown; };
        CompileCommand::Run(doc(), frame);
    }
    QString panelText() const { return m_output->txtOut()->toPlainText(); }

private slots:
    // The data folder is made up front because untitled and server documents are copied into it
    // (see sourceFile).
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        m_docs = std::make_unique<ScopedBuildDocuments>();
        m_output = std::make_unique<frmOutput>();
        m_panelShown = 0;
        QVERIFY(QDir().mkpath(program("data")));
    }
    // The panel goes first, then the check that the prompter has no unused answers: a test that
    // queues a reply for a question the command never asked fails here.
    void cleanup()
    {
        m_output.reset();
        QCOMPARE(prompter().pendingAnswers(), 0);
        m_docs.reset();
        m_fake.reset();
    }

    // %s takes the source path and %e the output name; no outputName means the question was not
    // asked, so %e stays as written, while an empty name means a cancelled question and drops that
    // argument. The redirect column is what follows a > in the line.
    void argumentList_data()
    {
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QString>("source");
        QTest::addColumn<optional<QString>>("outputName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("redirect");
        const optional<QString> none;
        QTest::newRow("source alone") << "%s" << "/src/a.bas" << none << QStringList{"/src/a.bas"} << "";
        QTest::newRow("source and output name")
            << "%s -o %e" << "/src/a.bas" << optional<QString>("game.exe")
            << QStringList{"/src/a.bas", "-o", "game.exe"} << "";
        QTest::newRow("%e stays without the output question")
            << "%s -o %e" << "/src/a.bas" << none << QStringList{"/src/a.bas", "-o", "%e"} << "";
        QTest::newRow("blanks in the path stay one argument")
            << "-c %s" << "/my src/a b.bas" << none << QStringList{"-c", "/my src/a b.bas"} << "";
        QTest::newRow("quotes in the path pass intact")
            << "%s" << "/src/say \"hi\".bas" << none << QStringList{"/src/say \"hi\".bas"} << "";
        // The source /src/50%e.bas goes in whole and is not searched again, so its %e is not
        // replaced by x.
        QTest::newRow("a path is never read for placeholders")
            << "%s %e" << "/src/50%e.bas" << optional<QString>("x") << QStringList{"/src/50%e.bas", "x"} << "";
        QTest::newRow("an output name with a blank stays one argument")
            << "-o %e" << "/a" << optional<QString>("my game") << QStringList{"-o", "my game"} << "";
        QTest::newRow("upper case is no placeholder")
            << "%S -o %E" << "/a.bas" << optional<QString>("x") << QStringList{"%S", "-o", "%E"} << "";
        // The quotes are removed and the blank inside them does not split the argument, as a shell
        // would treat it.
        QTest::newRow("quoted placeholder, as written for a command line")
            << "\"%s\" -v" << "/my src/a.bas" << none << QStringList{"/my src/a.bas", "-v"} << "";
        // With output name out, -o%e becomes -oout, and -I%s.inc with source /a becomes -I/a.inc.
        QTest::newRow("glued to an option")
            << "-o%e -I%s.inc" << "/a" << optional<QString>("out") << QStringList{"-oout", "-I/a.inc"} << "";
        // "%s%s" with /a gives one argument /a/a: both occurrences are replaced inside the same
        // word.
        QTest::newRow("every occurrence") << "%s%s" << "/a" << none << QStringList{"/a/a"} << "";
        // A cancelled name ("") removes the %e argument entirely, leaving -o last; contrast the
        // typed "" on the next row, which stays as an empty argument.
        QTest::newRow("a cancelled name leaves no argument")
            << "%s -o %e" << "/a.bas" << optional<QString>("") << QStringList{"/a.bas", "-o"} << "";
        QTest::newRow("a typed empty argument stays") << "%s \"\"" << "/a" << none << QStringList{"/a", ""} << "";
        // A % followed by anything but s or e is kept: "100%" stays, and "%s%" becomes "/a%".
        QTest::newRow("lone percent") << "100% %s%" << "/a" << none << QStringList{"100%", "/a%"} << "";
        // The text after > goes to redirectTo and not into the argument list.
        QTest::newRow("redirect taken out") << "%s>log.txt" << "/a.bas" << none << QStringList{"/a.bas"}
                                            << "log.txt";
        QTest::newRow("a > in the path is no redirect")
            << "%s" << "/src/a>b.bas" << none << QStringList{"/src/a>b.bas"} << "";
        // An empty line gives no arguments at all, not one empty argument.
        QTest::newRow("empty line") << "" << "/a.bas" << none << QStringList() << "";
    }
    void argumentList()
    {
        QFETCH(QString, variables);
        QFETCH(QString, source);
        QFETCH(optional<QString>, outputName);
        QFETCH(QStringList, arguments);
        QFETCH(QString, redirect);
        QString redirectTo;
        QCOMPARE(CompileCommand::ArgumentList(variables, source, outputName, &redirectTo), arguments);
        QCOMPARE(redirectTo, redirect);
    }

    // Only a leading "~/" is replaced by the home folder passed in; "~bob" and a tilde later in
    // the path are left as they are.
    void compilerPath_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("path");
        QTest::newRow("home folder") << "~/bB/2600basic.sh" << "/home/ann/bB/2600basic.sh";
        QTest::newRow("full path") << "/usr/bin/gcc" << "/usr/bin/gcc";
        QTest::newRow("bare name") << "gcc" << "gcc";
        QTest::newRow("another user's home is not ours") << "~bob/cc" << "~bob/cc";
        QTest::newRow("tilde inside") << "/opt/~/cc" << "/opt/~/cc";
    }
    void compilerPath()
    {
        QFETCH(QString, configured);
        QFETCH(QString, path);
        QCOMPARE(CompileCommand::CompilerPath(configured, "/home/ann"), path);
    }

    // A name that exists in the given folder comes back as its full path; neither stella nor
    // bin/game exists in the scratch folder, and both come back unchanged.
    void outputProgram()
    {
        QVERIFY(writeBuildFile(scratch("game"), "x"));
        QCOMPARE(CompileCommand::OutputProgram("game", m_fake->scratchFolder()), scratch("game"));
        QCOMPARE(CompileCommand::OutputProgram("stella", m_fake->scratchFolder()), QString("stella"));
        QCOMPARE(CompileCommand::OutputProgram("bin/game", m_fake->scratchFolder()), QString("bin/game"));
    }

    // With no active document the command stops before anything else: no message, no start or
    // capture, no save and no copy.
    void noActiveDocumentDoesNothing()
    {
        configure("bb.cmp", cmpFile("Basic", "bas", compiler()));
        doc().active = false;
        run();
        QVERIFY(prompter().messages.isEmpty());
        QVERIFY(shell().started.isEmpty() && shell().captured.isEmpty());
        QCOMPARE(doc().saves, 0);
        QVERIFY(doc().copies.isEmpty());
    }

    void noServingConfigurationIsReported_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::newRow("no configuration serves") << true;
        QTest::newRow("no compile folder") << false;
    }
    // The Ok answer is queued for the one critical message; the command ends there without saving
    // or starting anything.
    void noServingConfigurationIsReported()
    {
        QFETCH(bool, withFolder);
        if (withFolder)
            configure("java.cmp", cmpFile("Java", "java", compiler()));
        titled(scratch("game.bas"));
        prompter().answer(platform::MsgAnswer::Ok);
        run();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, QString("No compiler found for this file type or language."));
        QCOMPARE(prompter().messages[0].title, QString("Build"));
        QCOMPARE(prompter().messages[0].icon, MsgIcon::Critical);
        QCOMPARE(doc().saves, 0);
        QVERIFY(shell().started.isEmpty());
    }

    // Several serve the document: the first in the listing's order wins.
    void firstServingConfigurationIsUsed()
    {
        const QString cc = compiler();
        // a.cmp names a compiler that does not exist and matches neither game.bas's extension nor
        // its language.
        configure("a.cmp", cmpFile("Java", "c", "/nowhere/javac"));
        // B.cmp's language is Pascal but its extension BAS matches game.bas; the started arguments
        // beginning with -b show it was chosen over c.cmp.
        configure("B.cmp", cmpFile("Pascal", "BAS", cc, "-b %s"));
        configure("c.cmp", cmpFile("Basic", "xyz", cc, "-c %s"));
        titled(scratch("game.bas"));
        run();
        QCOMPARE(shell().started.size(), 1);
        QCOMPARE(shell().started[0].arguments.first(), QString("-b"));
    }

    // The file the compiler gets: a titled document saved in place, an untitled one or one from
    // a server copied into the data folder; the compiler works in that file's folder.
    void sourceFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");  // relative to the scratch ("@") or program folder
        QTest::addColumn<int>("saves");
        // A titled document is saved once and used where it is, blank in the name included; the
        // two other kinds are not saved but copied.
        QTest::newRow("titled") << "titled" << "@/src/my game.bas" << 1;
        QTest::newRow("untitled") << "untitled" << "data/tmp.bb" << 0;
        QTest::newRow("from a server") << "ftp" << "data/tmp.bas" << 0;
    }
    // Checks the save count, the copy made, the program started, the source passed as the only
    // argument and the working folder being the source's folder.
    void sourceFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QFETCH(int, saves);
        configure("bb.cmp", cmpFile("Basic", "bb", compiler()));
        if (kind == "titled") {
            titled(scratch("src/my game.bas"));
        } else if (kind == "ftp") {
            doc().ftp = true;
            doc().caption = doc().filename = "game.BAS";
        }
        // "@/src/my game.bas" becomes scratch("src/my game.bas") by dropping the first two
        // characters; other expectations are under the program folder.
        const QString source = expected.startsWith('@') ? scratch(expected.mid(2)) : program(expected);
        run();
        QCOMPARE(doc().saves, saves);
        // A saved document is not copied; otherwise exactly one copy is made, to the source path
        // the compiler then receives.
        QCOMPARE(doc().copies, saves ? QStringList() : QStringList{source});
        QCOMPARE(shell().started.size(), 1);
        QCOMPARE(shell().started[0].program, compiler());
        QCOMPARE(shell().started[0].arguments, QStringList{source});
        QCOMPARE(shell().started[0].workingDir, QFileInfo(source).path());
    }

    // A compiler named without a folder is looked up on PATH, as a shell would.
    void bareCompilerNameIsFoundOnPath()
    {
        // Creates scratch/bin/cc.sh so that the PATH entry after /nowhere holds a file of that
        // name.
        compiler();
        configure("bb.cmp", cmpFile("Basic", "bas", "cc.sh"));
        titled(scratch("game.bas"));
        m_fake->environment().variables["PATH"] = "/nowhere:" + scratch("bin");
        run();
        QCOMPARE(shell().started.size(), 1);
        // The start request keeps the bare name as configured, and no "Compiler not found."
        // message is raised.
        QCOMPARE(shell().started[0].program, QString("cc.sh"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // A save under a new name (Save As of an unnamed file) hands the compiler the new name.
    void sourceIsTheNameAfterTheSave()
    {
        configure("bb.cmp", cmpFile("Basic", "bas", compiler()));
        titled(scratch("old.bas"));
        // The fake renames the document on save, so the argument must be new.bas, showing the name
        // is read after the save, not before.
        doc().filenameAfterSave = scratch("new.bas");
        run();
        QCOMPARE(shell().started[0].arguments, QStringList{scratch("new.bas")});
    }

    // batari Basic's driver finds its tools through "bB" and PATH: set to the compiler's folder
    // unless the user set "bB".
    void compilerEnvironment()
    {
        // First run: bB unset and PATH /usr/bin, so bB is set to the compiler's folder and that
        // folder is appended to PATH after a colon. Second run: bB set, so no variables are
        // passed.
        configure("bb.cmp", cmpFile("Basic", "bas", compiler()));
        titled(scratch("game.bas"));
        m_fake->environment().variables.remove("bB");
        m_fake->environment().variables["PATH"] = "/usr/bin";
        run();
        const QString folder = scratch("bin");
        QCOMPARE(shell().started[0].environment,
                 (QMap<QString, QString>{{"bB", folder}, {"PATH", "/usr/bin:" + folder}}));

        m_fake->environment().variables["bB"] = "/opt/bB";
        run();
        // started[1] is the second run's start; its environment is empty because the user's bB is
        // left alone.
        QVERIFY(shell().started[1].environment.isEmpty());
    }

    void compilerInTheHomeFolder()
    {
        const QString home = m_fake->environment().home;
        // The compiler script is written into the fake home before the check for the source tree,
        // whose shipped 2600basic.cmp is then used as the configuration.
        QVERIFY(writeBuildFile(home + "/bB/2600basic.sh", "#!/bin/sh\n", true));
        const QString sources = qEnvironmentVariable("QUENVO_SOURCE_DIR");
        if (sources.isEmpty())
            QSKIP("QUENVO_SOURCE_DIR is not set");
        configure("2600basic.cmp", readBuildFile(sources + "/progdir/compile/2600basic.cmp"));
        titled(scratch("game.bas"));
        // Captured output comes from the fake shell's captureResult, which the panel must show
        // unchanged.
        m_fake->shell().captureResult.text = "Complete. (0)\n";
        run();
        QCOMPARE(shell().captured.size(), 1);
        QCOMPARE(shell().captured[0].start.program, home + "/bB/2600basic.sh");
        QCOMPARE(shell().captured[0].start.arguments, QStringList{scratch("game.bas")});
        QCOMPARE(panelText(), QString("Complete. (0)\n"));
    }

    // The run and input flags are written into the configuration as given; "@" in arguments is
    // replaced by the source path, and "@game" in startedAfter by the source folder plus game.
    void outputNameAndRun_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("answer");  // "-" when no question is expected
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("startedAfter");
        QTest::newRow("name asked, program run")
            << "on" << "on" << "game" << QStringList{"@", "-o", "game"} << QStringList{"@game"};
        QTest::newRow("name asked, not run") << "off" << "on" << "game" << QStringList{"@", "-o", "game"}
                                             << QStringList();
        QTest::newRow("run without a name starts nothing after")
            << "on" << "off" << "-" << QStringList{"@", "-o", "%e"} << QStringList();
        QTest::newRow("cancelled name: no run") << "on" << "on" << "" << QStringList{"@", "-o"} << QStringList();
        // stella does not exist in the source folder, so it is started as typed, like
        // OutputProgram's unchanged result.
        QTest::newRow("a name not made there is started as typed")
            << "on" << "on" << "stella" << QStringList{"@", "-o", "stella"} << QStringList{"stella"};
        // Only lower-case "on" turns a flag on: with "On" neither the question nor the run
        // happens, and %e stays in the arguments.
        QTest::newRow("capital On counts as off") << "On" << "On" << "-" << QStringList{"@", "-o", "%e"}
                                                  << QStringList();
    }
    void outputNameAndRun()
    {
        QFETCH(QString, run);
        QFETCH(QString, input);
        QFETCH(QString, answer);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, startedAfter);
        // The last flag is off, so the compile goes through shell().started and not through
        // capture, and started[1] is the built program.
        configure("bb.cmp", cmpFile("Basic", "bas", compiler(), "%s -o %e", run, input, "off"));
        titled(scratch("src/game.bas"));
        // The file src/game exists, so the typed name game resolves to its full path in the source
        // folder.
        QVERIFY(writeBuildFile(scratch("src/game"), "built"));
        if (answer != "-")
            prompter().answerInput(answer);
        this->run();

        if (answer != "-") {
            QCOMPARE(prompter().inputs.size(), 1);
            QCOMPARE(prompter().inputs[0].prompt, kPrompt);
            QCOMPARE(prompter().inputs[0].title, QString("Write Name"));
            QCOMPARE(prompter().inputs[0].defaultText, QString());
        } else {
            QVERIFY(prompter().inputs.isEmpty());
        }
        for (QString& a : arguments)
            a.replace("@", scratch("src/game.bas"));
        QCOMPARE(shell().started.size(), 1 + startedAfter.size());
        QCOMPARE(shell().started[0].arguments, arguments);
        if (!startedAfter.isEmpty()) {
            // Replaces "@" inside the copy of the expected list, turning "@game" into
            // scratch("src/game").
            const QString expected = startedAfter[0].replace("@", scratch("src/"));
            QCOMPARE(shell().started[1].program, expected);
            // The built program is run from the source's folder.
            QCOMPARE(shell().started[1].workingDir, scratch("src"));
        }
    }

    // The save and the question come first; then the missing compiler ends the command. A
    // folder is no compiler either.
    void missingCompilerIsReportedAfterSaveAndQuestion_data()
    {
        QTest::addColumn<QString>("compiler");
        QTest::newRow("no such file") << "no/compiler";
        QTest::newRow("a folder") << "bin";
    }
    void missingCompilerIsReportedAfterSaveAndQuestion()
    {
        QFETCH(QString, compiler);
        // The folder scratch/bin exists, so the "bin" row names a real folder rather than a
        // missing path.
        QVERIFY(QDir().mkpath(scratch("bin")));
        configure("bb.cmp", cmpFile("Basic", "bas", scratch(compiler), "%s %e", "on", "on", "on"));
        titled(scratch("game.bas"));
        prompter().answerInput("game");
        prompter().answer(platform::MsgAnswer::Ok);
        run();
        // One save and one question happen before the compiler check fails; the panel is never
        // shown and nothing is started.
        QCOMPARE(doc().saves, 1);
        QCOMPARE(prompter().inputs.size(), 1);
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, QString("Compiler not found."));
        QCOMPARE(prompter().messages[0].title, QString("Error"));
        QCOMPARE(prompter().messages[0].icon, MsgIcon::Critical);
        QVERIFY(shell().started.isEmpty() && shell().captured.isEmpty());
        QCOMPARE(m_panelShown, 0);
    }

    // A compiler that exists but cannot be started is said so, in the words the Compile and Run
    // window uses, never taken for a run.
    void startFailureIsReported()
    {
        configure("bb.cmp", cmpFile("Basic", "bas", compiler()));
        titled(scratch("game.bas"));
        // The fake shell reports its start as denied; the expected text is the one
        // startFailureMessage gives for code 5 in tst_compilerun, and the title names the compiler
        // path.
        shell().startResult = platform::kStartDenied;
        prompter().answer(platform::MsgAnswer::Ok);
        run();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, QString("Sharing or Protection Error."));
        QCOMPARE(prompter().messages[0].title, "Error running " + compiler());
    }

    // With capture: the panel is shown, says the compile is running and offers Stop while the
    // compiler runs, then holds exactly what it wrote (both streams), the old text replaced.
    void capturedOutputFillsThePanel()
    {
        // The last flag on makes the command capture both streams through shell().captured instead
        // of starting the compiler plainly.
        configure("bb.cmp", cmpFile("Basic", "bas", compiler(), "-v %s", "off", "off", "on"));
        titled(scratch("game.bas"));
        m_output->SetText("old output");
        // CR LF pairs in the captured text must reach the panel as plain LF line ends.
        shell().captureResult.text = "line 1\r\nerror: line 5\r\nend";
        QString during;
        bool stopOffered = false;
        // Runs while the capture is in progress, so it sees the panel's state between start and
        // end.
        shell().onCapture = [&](platform::CaptureControl*) {
            during = panelText();
            stopOffered = m_output->cmdStop()->isVisibleTo(m_output.get()) && m_output->IsRunning();
        };
        run();

        QCOMPARE(m_panelShown, 1);
        QCOMPARE(during, QString("Compilation in progress..."));
        QVERIFY(stopOffered);
        QCOMPARE(shell().captured.size(), 1);
        const platform::CaptureRequest& request = shell().captured[0];
        QVERIFY(request.standardOutput && request.standardError);
        QCOMPARE(request.start.arguments, (QStringList{"-v", scratch("game.bas")}));
        QCOMPARE(request.start.workingDir, m_fake->scratchFolder());
        QVERIFY(shell().started.isEmpty());
        QCOMPARE(panelText(), QString("line 1\nerror: line 5\nend"));
        // The cursor ends at the end of the text, after the old text was replaced.
        QCOMPARE(m_output->txtOut()->textCursor().position(), panelText().size());
        QVERIFY(!m_output->cmdStop()->isVisibleTo(m_output.get()));
        QVERIFY(!m_output->IsRunning());
    }

    // Stopped by the user: what came so far and a note; the built program is not started, and
    // a second compile asked for meanwhile only shows the panel again.
    void stoppedCompile()
    {
        // Run and input flags are on, and one name is queued, so only the first run may ask the
        // question.
        configure("bb.cmp", cmpFile("Basic", "bas", compiler(), "%s", "on", "on", "on"));
        titled(scratch("game.bas"));
        prompter().answerInput("game");
        shell().captureResult.text = "started\n";
        // The nested run() happens during the capture and must only show the panel again (two
        // shows, one capture); Stop is then clicked.
        shell().onCapture = [&](platform::CaptureControl*) {
            run();
            m_output->cmdStop()->click();
        };
        run();
        QCOMPARE(shell().captured.size(), 1);
        QCOMPARE(m_panelShown, 2);
        // The text so far is kept and the stop note follows it, and the built program is not
        // started even though the run flag is on.
        QCOMPARE(panelText(), QString("started\nCompilation stopped."));
        QVERIFY(shell().started.isEmpty());
        QVERIFY(!m_output->IsRunning());
    }

    // Real children from here on.
    void realCompilerOutputInTheOrderWritten()
    {
        // Replaces the fake shell with Qt's, so from here on the compiler script really runs.
        platform::setShell(platform::createQtShell());
        const QString cc = compiler(kTalkingCompiler);
        // The source path holds a blank, quotes and $x; each must reach the script unchanged, with
        // no shell expansion, as the bracketed lines show.
        configure("bb.cmp", cmpFile("Basic", "bas", cc, "-o \"%s\" %s.bin", "off", "off", "on"));
        const QString source = scratch("my src/say \"hi\" $x.bas");
        titled(source);
        run();
        // The standard error line sits between the arguments and the pwd line, in the order the
        // script wrote them, and pwd shows the source's folder.
        QCOMPARE(panelText(), "[-o]\n[" + source + "]\n[" + source + ".bin]\nerror: line 5\n"
                                  + QFileInfo(source).path() + "\n");
        // The compiler's failure status is its own to tell.
        QVERIFY(prompter().messages.isEmpty());
    }

    // A redirect to a named pipe would hold the start up for ever, waiting for a reader: the
    // compiler is not started, and the user is told.
    void redirectToAPipeIsRefused()
    {
        platform::setShell(platform::createQtShell());
        // If the script ever ran, it would leave started.flag in its working folder, which is the
        // scratch folder.
        const QString cc = compiler("#!/bin/sh\ntouch started.flag\n");
        configure("bb.cmp", cmpFile("Basic", "bas", cc, "%s >log.txt", "off", "off", "off"));
        titled(scratch("game.bas"));
        // Creates log.txt as a named pipe in the folder where the redirect is resolved.
        QCOMPARE(::mkfifo(QFile::encodeName(scratch("log.txt")).constData(), 0600), 0);
        prompter().answer(platform::MsgAnswer::Ok);
        run();
        QCOMPARE(prompter().messages.size(), 1);
        QCOMPARE(prompter().messages[0].text, QString("Sharing or Protection Error."));
        QCOMPARE(prompter().messages[0].title, "Error running " + cc);
        QVERIFY(!QFile::exists(scratch("started.flag")));
    }

    void realCompilerStoppedFromThePanel()
    {
        platform::setShell(platform::createQtShell());
        configure("bb.cmp", cmpFile("Basic", "bas", compiler("#!/bin/sh\necho started\nexec sleep 60\n"), "%s",
                                    "off", "off", "on"));
        titled(scratch("game.bas"));
        // Clicks Stop once it is offered, from inside the wait.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (m_output->IsRunning() && m_output->cmdStop()->isVisibleTo(m_output.get())) {
                poll.stop();
                m_output->cmdStop()->click();
            }
        });
        poll.start();
        run();
        QVERIFY(!m_output->IsRunning());
        QVERIFY(panelText().endsWith("Compilation stopped."));
    }

    // batari Basic itself, when installed (its folder in "bB", or ~/bB): a good source becomes a
    // cartridge beside it, and a wrong one shows the compiler's error in the panel.
    void realBatariBasic_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("cartridge");
        QTest::newRow("good") << QByteArray("  x = 5\nmain\n  drawscreen\n  goto main\n") << "Complete." << true;
        QTest::newRow("error") << QByteArray("  x = (5\n  drawscreen\n") << "Error" << false;
    }
    void realBatariBasic()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, said);
        QFETCH(bool, cartridge);
        // Uses the real bB variable or ~/bB, and skips unless both the driver script and the
        // compiler binary are there.
        QString folder = qEnvironmentVariable("bB");
        if (folder.isEmpty())
            folder = QDir::homePath() + "/bB";
        if (!QFileInfo(folder + "/2600basic.sh").isFile() || !QFileInfo(folder + "/2600basic").isFile())
            QSKIP("batari Basic is not installed (bB names no built compiler)");
        platform::setShell(platform::createQtShell());
        // bB is removed from the fake environment so the command sets it to the compiler's folder,
        // as compilerEnvironment checks.
        m_fake->environment().variables.remove("bB");
        configure("2600basic.cmp", cmpFile("Basic", "bas", folder + "/2600basic.sh", "%s", "off", "off", "on"));
        const QString path = scratch("game.bas");
        titled(path);
        // Overwrites the "rem" line that titled() wrote with the row's source.
        QVERIFY(writeBuildFile(path, source));
        run();
        QVERIFY2(panelText().contains(said), qPrintable(panelText()));
        // A good compile leaves game.bas.bin beside the source; an error leaves none.
        QCOMPARE(QFileInfo::exists(path + ".bin"), cartridge);
    }
};

QTEST_MAIN(tst_CompileCommand)
#include "tst_compilecommand.moc"
