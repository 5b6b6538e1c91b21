// The process starter: argument lists, working folder, environment, output file, the
// failure codes of our own checks, and the splitting of a parameter string.
#include "platform/Shell.h"
#include "platform/ProcessSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

const QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kRunnable = kReadWrite | QFile::ExeOwner;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_Shell : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Shell> m_shell = createQtShell();

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A script that records its folder, its arguments and $QV_PROBE, then leaves a marker.
    QString recorder(const QString& name, QFile::Permissions permissions)
    {
        writeFile(path(name),
                  "#!/bin/sh\n"
                  "out=\"$QV_RECORD\"\n"
                  "pwd > \"$out.tmp\"\n"
                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                  "printf 'probe=%s\\n' \"$QV_PROBE\" >> \"$out.tmp\"\n"
                  "mv \"$out.tmp\" \"$out\"\n",
                  permissions);
        return path(name);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void startsWithArgumentListFolderAndEnvironment()
    {
        QDir().mkpath(path("work dir"));
        StartRequest request;
        request.program = recorder("rec.sh", kRunnable);
        request.arguments = {"two words", "\"quoted\"", "", "$HOME;ls"};
        request.workingDir = path("work dir");
        request.environment = {{"QV_RECORD", path("args.txt")}, {"QV_PROBE", "value with blank"}};
        QVERIFY(m_shell->startDetached(request) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("args.txt")), 10000);
        QCOMPARE(QString::fromUtf8(readAll(path("args.txt"))),
                 path("work dir") + "\n[two words]\n[\"quoted\"]\n[]\n[$HOME;ls]\nprobe=value with blank\n");
    }

    void extraEnvironmentReplacesInherited()
    {
        qputenv("QV_PROBE", "inherited");
        StartRequest request;
        request.program = recorder("rec2.sh", kRunnable);
        request.environment = {{"QV_RECORD", path("env.txt")}, {"QV_PROBE", "ours"}};
        QVERIFY(m_shell->startDetached(request) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("env.txt")), 10000);
        QVERIFY(readAll(path("env.txt")).endsWith("probe=ours\n"));
        qunsetenv("QV_PROBE");
    }

    void outputFileIsEmptiedThenTakesBothStreamsInOrder()
    {
        QDir().mkpath(path("out"));
        writeFile(path("out/output.txt"), "old content that must go\n", kReadWrite);
        writeFile(path("talker.sh"),
                  "#!/bin/sh\n"
                  "echo one\n"
                  "echo two >&2\n"
                  "echo three\n"
                  "touch done.flag\n",
                  kRunnable);
        StartRequest request;
        request.program = path("talker.sh");
        request.workingDir = path("out");
        request.outputFile = "output.txt"; // relative: in the working folder
        QVERIFY(m_shell->startDetached(request) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("out/done.flag")), 10000);
        QCOMPARE(readAll(path("out/output.txt")), QByteArray("one\ntwo\nthree\n"));
    }

    void bareNameIsLookedUpOnPath()
    {
        QDir().mkpath(path("bin"));
        writeFile(path("bin/quenvo-probe"),
                  "#!/bin/sh\n: > \"$QV_RECORD\"\n", kRunnable);
        StartRequest request;
        request.program = "quenvo-probe";
        request.environment = {{"PATH", "/nonexistent:" + path("bin")}, {"QV_RECORD", path("bare.flag")}};
        QVERIFY(m_shell->startDetached(request) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("bare.flag")), 10000);
        QCOMPARE(resolveProgram("quenvo-probe", QString(), path("bin")), path("bin/quenvo-probe"));
    }

    void scriptWithoutRunBitStillRuns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain, through sh") << "norun-plain.sh" << QByteArray("printf 'sh:%s' \"$1\" > \"$QV_RECORD\"\n")
                                           << QByteArray("sh:arg");
        // bash-only syntax shows the script's own interpreter was used, not sh.
        QTest::newRow("its own interpreter")
            << "norun-bash.sh" << QByteArray("#!/bin/bash\nx=(a b); printf 'bash:%s:%s' \"${x[1]}\" \"$1\" > \"$QV_RECORD\"\n")
            << QByteArray("bash:b:arg");
    }
    void scriptWithoutRunBitStillRuns()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, expected);
        writeFile(path(name), script, kReadWrite);
        const QString record = path(name + ".rec");
        StartRequest request;
        request.program = path(name);
        request.arguments = {"arg"};
        request.environment = {{"QV_RECORD", record}};
        QVERIFY(m_shell->startDetached(request) > 32);
        QTRY_COMPARE_WITH_TIMEOUT(readAll(record), expected, 10000);
    }

    void failureCodes_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<int>("code");
        QDir().mkpath(path("fail"));
        QDir().mkpath(path("fail/folder"));
        QFile::copy("/bin/true", path("fail/binary-no-run-bit"));
        QFile(path("fail/binary-no-run-bit")).setPermissions(kReadWrite);
        writeFile(path("fail/garbage"), QByteArray("\x01\x02\0\0binary", 10), kReadWrite);
        writeFile(path("fail/bad-interpreter"), "#!/nonexistent/interpreter\n", kRunnable);
        writeFile(path("fail/ok.sh"), "#!/bin/sh\n", kRunnable);

        QTest::newRow("missing program") << path("fail/nothing.sh") << QString() << kStartNotFound;
        QTest::newRow("empty program") << QString() << QString() << kStartNotFound;
        QTest::newRow("bare name not on PATH") << "quenvo-no-such-program-anywhere" << QString() << kStartNotFound;
        QTest::newRow("missing working folder") << path("fail/ok.sh") << path("fail/no-folder") << kStartNoFolder;
        QTest::newRow("binary without run bit") << path("fail/binary-no-run-bit") << QString() << kStartDenied;
        QTest::newRow("neither program nor script") << path("fail/garbage") << QString() << kStartBadFormat;
        QTest::newRow("a folder") << path("fail/folder") << QString() << kStartBadFormat;
        QTest::newRow("interpreter missing") << path("fail/bad-interpreter") << QString() << kStartOtherFailure;
    }
    void failureCodes()
    {
        QFETCH(QString, program);
        QFETCH(QString, workingDir);
        QFETCH(int, code);
        StartRequest request;
        request.program = program;
        request.workingDir = workingDir;
        QCOMPARE(m_shell->startDetached(request), code);
    }

    void unreadableScriptIsDenied()
    {
        if (TestSupport::rerunUnprivileged())
            return;
        writeFile(path("secret.sh"), "echo hi\n", QFile::WriteOwner);
        StartRequest request;
        request.program = path("secret.sh");
        QCOMPARE(m_shell->startDetached(request), kStartDenied);
    }

    void outputFileThatCannotBeMadeFailsTheStart_data()
    {
        QTest::addColumn<QString>("outputFile");
        QTest::addColumn<int>("code");
        QTest::newRow("its folder is missing") << "no-such-folder/output.txt" << kStartNoFolder;
        // In a folder that exists, a file that cannot be made is refused access (a folder of
        // that name stands in for a read-only place, which root could still write).
        QTest::newRow("cannot be made in an existing folder") << "taken" << kStartDenied;
        // Opening a pipe for writing would wait for a reader, and the start with it.
        QTest::newRow("a named pipe") << "pipe" << kStartDenied;
    }
    void outputFileThatCannotBeMadeFailsTheStart()
    {
        QFETCH(QString, outputFile);
        QFETCH(int, code);
        writeFile(path("quiet.sh"), "#!/bin/sh\n", kRunnable);
        QVERIFY(QDir(m_dir.path()).mkpath("taken"));
        QVERIFY(QFile::exists(path("pipe")) || ::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0);
        StartRequest request;
        request.program = path("quiet.sh");
        request.workingDir = m_dir.path();
        request.outputFile = outputFile;
        QCOMPARE(m_shell->startDetached(request), code);
    }

    void capturedRunCollectsTheChosenStreams_data()
    {
        QTest::addColumn<bool>("out");
        QTest::addColumn<bool>("err");
        QTest::addColumn<QString>("text");
        QTest::newRow("both, in the order written") << true << true << "one\ntwo\nthree\n";
        QTest::newRow("standard output only") << true << false << "one\nthree\n";
        QTest::newRow("standard error only") << false << true << "two\n";
    }
    void capturedRunCollectsTheChosenStreams()
    {
        QFETCH(bool, out);
        QFETCH(bool, err);
        QFETCH(QString, text);
        writeFile(path("talk.sh"), "#!/bin/sh\necho one\necho two >&2\necho three\nexit 4\n",
                  kRunnable);
        CaptureRequest request;
        request.start.program = path("talk.sh");
        request.start.workingDir = m_dir.path();
        request.standardOutput = out;
        request.standardError = err;
        const CaptureResult result = m_shell->runCaptured(request);
        QVERIFY(result.startCode > 32);
        QCOMPARE(result.text, text);
        QCOMPARE(result.exitCode, 4);
        QVERIFY(!result.cancelled);
    }

    // The program itself lets a write past the file-size limit fail instead of ending it; what
    // it starts must not inherit that: a compiler or tool writing past the limit ends by the
    // signal, as it does when started from a shell, instead of carrying on with a cut file.
    void childrenMeetTheFileSizeLimitAsFromAShell_data()
    {
        QTest::addColumn<bool>("captured");
        QTest::newRow("output captured") << true;
        QTest::newRow("started detached") << false;
    }
    void childrenMeetTheFileSizeLimitAsFromAShell()
    {
        QFETCH(bool, captured);
        if (TestSupport::rerunInChild({}))
            return;
        platform::setUpProcess();
        // dash counts the limit in blocks of 512 bytes; head ends by SIGXFSZ (status 153) when
        // the signal has its default action, and fails its write (status 1) when it is ignored.
        writeFile(path("big.sh"),
                  "#!/bin/sh\nulimit -f 1\nhead -c 65536 /dev/zero > big.bin 2>/dev/null\n"
                  "echo \"status $?\"\ntouch big.done\n",
                  kRunnable);
        QFile::remove(path("big.done"));
        QString text;
        if (captured) {
            CaptureRequest request;
            request.start.program = path("big.sh");
            request.start.workingDir = m_dir.path();
            const CaptureResult result = m_shell->runCaptured(request);
            QVERIFY(result.startCode > 32);
            text = result.text;
        } else {
            StartRequest request;
            request.program = path("big.sh");
            request.workingDir = m_dir.path();
            request.outputFile = "big.txt";
            QVERIFY(m_shell->startDetached(request) > 32);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("big.done")), 20000);
            text = QString::fromUtf8(readAll(path("big.txt")));
        }
        QCOMPARE(text, QString("status %1\n").arg(128 + SIGXFSZ));
    }

    // A line that is not UTF-8 is read as Windows-1252 while the UTF-8 lines around it stay
    // UTF-8, and a large output arrives whole.
    void capturedOutputIsDecodedByTheTextRule()
    {
        writeFile(path("latin.sh"),
                  "#!/bin/sh\nprintf 'na\\303\\257ve\\ncaf\\351\\n'\nhead -c 3000000 /dev/zero | tr '\\0' x\n",
                  kRunnable);
        CaptureRequest request;
        request.start.program = path("latin.sh");
        const CaptureResult result = m_shell->runCaptured(request);
        QVERIFY(result.text.startsWith(QStringLiteral(u"na\u00efve\ncaf\u00e9\n")));
        QCOMPARE(result.text.size(), 11 + 3000000);
    }

    // Of an output longer than the program keeps, the most recent part stays, from the start of
    // a line where one starts within it, else from a whole character; what went before is
    // counted.
    void capturedOutputKeepsTheMostRecentPart_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<qint64>("dropped");
        const qsizetype kept = kKeptOutput;
        QByteArray lines;
        for (int i = 0; lines.size() < kept + 1024 * 1024; ++i)
            lines += QByteArray::number(i).rightJustified(63, '0') + '\n'; // 64 bytes a line
        QTest::newRow("whole lines past the limit") << lines << qint64(lines.size() - kept);
        // A cut that falls between a CR and its LF drops the LF too.
        const QByteArray crlfKept = QByteArray(kept - 8, 'x') + "\r\nend\r\n";
        QTest::newRow("the cut between CR and LF") << QByteArray(100, '-') + "\r\n" + crlfKept << qint64(102);
        const QByteArray longLine = QByteArray(300, 'a') + "\n" + QByteArray(kept, 'b') + "\nend\n";
        QTest::newRow("the line the cut falls in goes whole") << longLine << qint64(longLine.size() - 4);
        QTest::newRow("no line ends") << QByteArray(kept + 12345, 'y') << qint64(12345);
        // Two-byte characters with the cut after the first byte of one: the kept part starts at
        // the next character.
        QTest::newRow("no line ends, the cut inside a character")
            << QByteArray("z") + QString(kept / 2 + 5, QChar(0xe9)).toUtf8() + "w" << qint64(13);
        QTest::newRow("a line end only at the very end")
            << QByteArray(kept + 10, 'q') + "\n" << qint64(11);
    }
    void capturedOutputKeepsTheMostRecentPart()
    {
        QFETCH(QByteArray, output);
        QFETCH(qint64, dropped);
        writeFile(path("written.out"), output, kReadWrite);
        writeFile(path("writer.sh"), "#!/bin/sh\nexec cat written.out\n", kRunnable);
        CaptureRequest request;
        request.start.program = path("writer.sh");
        request.start.workingDir = m_dir.path();
        const CaptureResult result = m_shell->runCaptured(request);
        QCOMPARE(result.droppedBytes, dropped);
        QCOMPARE(result.text, QString::fromUtf8(output.sliced(dropped)));
        QVERIFY(result.text.toUtf8().size() <= kKeptOutput);
    }

    void decodeCapturedOutput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("all UTF-8") << QByteArray("na\xc3\xafve\ncaf\xc3\xa9") << QStringLiteral(u"na\u00efve\ncaf\u00e9");
        QTest::newRow("one Windows-1252 line among UTF-8 ones")
            << QByteArray("na\xc3\xafve\r\ncaf\xe9\r\n\xe2\x82\xac 5\r\n")
            << QStringLiteral(u"na\u00efve\r\ncaf\u00e9\r\n\u20ac 5\r\n");
        QTest::newRow("lone CR line ends") << QByteArray("caf\xe9\rna\xc3\xafve\r")
                                           << QStringLiteral(u"caf\u00e9\rna\u00efve\r");
        QTest::newRow("last line without its end") << QByteArray("\xc3\xa9\n\x80")
                                                   << QStringLiteral(u"\u00e9\n\u20ac");
        QTest::newRow("byte-order mark dropped") << QByteArray("\xef\xbb\xbf\xc3\xa9\n\xe9")
                                                 << QStringLiteral(u"\u00e9\n\u00e9");
        // Only the mark in front of the output is none of its text.
        QTest::newRow("a second mark is text") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\n")
                                               << QStringLiteral(u"\ufeffx\n");
        QTest::newRow("a line starting with U+FEFF beside a Windows-1252 line")
            << QByteArray("caf\xe9\n\xef\xbb\xbfx\n") << QStringLiteral(u"caf\u00e9\n\ufeffx\n");
    }
    void decodeCapturedOutput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(platform::decodeCapturedOutput(bytes), text);
    }

    // The capture lasts until the output closes: a background child of the program, which
    // holds the output after the program has exited, is heard to the end.
    void capturedRunLastsUntilTheOutputCloses()
    {
        writeFile(path("early.sh"), "#!/bin/sh\necho early\n(sleep 0.5; echo late) &\nexit 3\n", kRunnable);
        CaptureRequest request;
        request.start.program = path("early.sh");
        const CaptureResult result = m_shell->runCaptured(request);
        QCOMPARE(result.text, QStringLiteral("early\nlate\n"));
        QVERIFY(!result.cancelled);
    }

    // A stop ends the run also when the program is gone and a child of it keeps the output open
    // for ever. (That nothing the program started survives is shown through F5 and the Debug
    // Output panel's Stop.)
    void stopEndsARunWhoseOutputNeverCloses()
    {
        const QString marker = path("running.flag");
        QFile::remove(marker);
        writeFile(path("parent.sh"), "#!/bin/sh\necho started\nsleep 300 &\ntouch running.flag\n", kRunnable);
        CaptureRequest request;
        request.start.program = path("parent.sh");
        request.start.workingDir = m_dir.path();
        CaptureControl control;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QFile::exists(marker)) {
                poll.stop();
                control.cancel();
            }
        });
        poll.start();
        const CaptureResult result = m_shell->runCaptured(request, &control);
        QVERIFY(result.cancelled);
        QCOMPARE(result.text, QStringLiteral("started\n"));
    }

    // A child still running when its capture ends is kept until it has ended, and no longer
    // than the shell that ran it: when the shell goes, as it does when the program ends, a
    // child the user stopped is collected at once, and one that closed its output and runs on
    // is left running; neither's process object outlives the shell.
    void childStillRunningGoesWithTheShell_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("stop");
        QTest::newRow("stopped, not yet collected")
            << QByteArray("#!/bin/sh\necho $$ > child.pid\nexec sleep 60\n") << true;
        QTest::newRow("runs on after closing its output")
            << QByteArray("#!/bin/sh\necho $$ > child.pid\nexec sleep 60 > /dev/null 2>&1\n") << false;
    }
    void childStillRunningGoesWithTheShell()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, stop);
        QDir().mkpath(path("kept"));
        const QString pidFile = path("kept/child.pid");
        QFile::remove(pidFile);
        writeFile(path("kept/child.sh"), script, kRunnable);
        std::unique_ptr<Shell> shell = createQtShell();
        CaptureRequest request;
        request.start.program = path("kept/child.sh");
        request.start.workingDir = path("kept");
        CaptureControl control;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (stop && readAll(pidFile).endsWith('\n')) {
                poll.stop();
                control.cancel();
            }
        });
        poll.start();
        const CaptureResult result = shell->runCaptured(request, &control);
        QCOMPARE(result.cancelled, stop);
        const QByteArray pid = readAll(pidFile).trimmed();
        QVERIFY(!pid.isEmpty());
        QVERIFY(QFile::exists("/proc/" + pid)); // not collected yet
        const auto endChild = qScopeGuard([&pid] { ::kill(pid_t(pid.toInt()), SIGKILL); });

        shell.reset();
        if (stop) {
            QVERIFY(!QFile::exists("/proc/" + pid));
        } else {
            // Running, not a zombie, and no longer the shell's child.
            const QByteArray status = readAll("/proc/" + pid + "/stat");
            QVERIFY2(status.mid(status.lastIndexOf(')') + 2, 1) != "Z" && !status.isEmpty(), status.constData());
        }
    }

    void capturedRunReportsStartFailures()
    {
        CaptureRequest request;
        request.start.program = path("fail/nothing.sh");
        QCOMPARE(m_shell->runCaptured(request).startCode, kStartNotFound);
        request.start.program = "/bin/true";
        request.start.workingDir = path("no-folder");
        QCOMPARE(m_shell->runCaptured(request).startCode, kStartNoFolder);
    }

    // A child that never ends is stopped by the user; the window's events ran meanwhile.
    void capturedRunCanBeStopped()
    {
        const QString mark = path("forever.started");
        QFile::remove(mark);
        writeFile(path("forever.sh"), "#!/bin/sh\necho started\ntouch \"$1\"\nexec sleep 60\n", kRunnable);
        CaptureRequest request;
        request.start.program = path("forever.sh");
        request.start.arguments = {mark};
        CaptureControl control;
        bool eventsRan = false;
        // Stopped once it has written, however long its start takes on a busy machine.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QFile::exists(mark)) {
                poll.stop();
                eventsRan = true;
                control.cancel();
            }
        });
        poll.start();
        const CaptureResult result = m_shell->runCaptured(request, &control);
        QVERIFY(eventsRan);
        QVERIFY(result.cancelled);
        QCOMPARE(result.text, QStringLiteral("started\n"));
    }

    void splitParameters_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("redirect");
        QTest::newRow("empty") << "" << QStringList() << "";
        QTest::newRow("blanks only") << "   " << QStringList() << "";
        QTest::newRow("words") << " a  b\tc " << QStringList{"a", "b", "c"} << "";
        QTest::newRow("quoted name with a blank") << "\"my game.bas\" -x" << QStringList{"my game.bas", "-x"} << "";
        QTest::newRow("quotes inside a word") << "a\"b c\"d" << QStringList{"ab cd"} << "";
        QTest::newRow("empty quotes") << "a \"\" b" << QStringList{"a", "", "b"} << "";
        QTest::newRow("glued redirect") << "game.bas>output.txt" << QStringList{"game.bas"} << "output.txt";
        QTest::newRow("redirect alone") << ">output.txt" << QStringList() << "output.txt";
        QTest::newRow("redirect with blank") << "a > out.txt b" << QStringList{"a", "b"} << "out.txt";
        QTest::newRow("quoted redirect target") << "a>\"my out.txt\"" << QStringList{"a"} << "my out.txt";
        QTest::newRow("quoted name then glued redirect")
            << "\"my game.bas\">output.txt" << QStringList{"my game.bas"} << "output.txt";
        QTest::newRow("quoted > is an argument") << "\"a>b\"" << QStringList{"a>b"} << "";
        QTest::newRow("last redirect wins") << "a>one.txt>two.txt" << QStringList{"a"} << "two.txt";
        QTest::newRow("unclosed quote") << "\"a b" << QStringList{"a b"} << "";
    }
    void splitParameters()
    {
        QFETCH(QString, parameters);
        QFETCH(QStringList, arguments);
        QFETCH(QString, redirect);
        QString target = "untouched";
        QCOMPARE(platform::splitParameters(parameters, &target), arguments);
        QCOMPARE(target, redirect);
    }
};

QTEST_GUILESS_MAIN(tst_Shell)
#include "tst_shell.moc"
