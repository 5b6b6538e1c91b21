// The program asked to end from outside (a logout, a closed terminal, Ctrl+C in the terminal
// that started it) while a build runs: the program's own executable, started here with a
// program folder and a home of its own, driven from inside as a user works it, and sent the
// signals from this process.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/RegistryStore.h"
#include "support/HeldLock.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kSource = "  rem a game\n  goto main\n";

// The processes of a process group that have not ended (a zombie has ended).
QList<int> liveProcessesOf(int group)
{
    QList<int> live;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group)
            live.append(pid);
    }
    return live;
}

} // namespace

class tst_endsignals : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_programFolder;

    QString path(const QString& relative) const { return m_dir->filePath(relative); }

    // The program's executable in a program folder of its own, with one build configuration:
    // a compiler that starts a long sleep, which writes the build's output pipe too, and says
    // where the sleep runs.
    bool layOutProgramFolder()
    {
        m_programFolder = path(QStringLiteral("program"));
        for (const char* folder : {"compile", "data", "macros", "temp", "plugin", "lang", "templates"})
            QDir().mkpath(m_programFolder + QLatin1Char('/') + QLatin1String(folder));
        const QString program = m_programFolder + QStringLiteral("/quenvo");
        if (::link(QUENVO_PROGRAM, QFile::encodeName(program).constData()) != 0
            && !QFile::copy(QStringLiteral(QUENVO_PROGRAM), program))
            return false;
        const QString compiler = path(QStringLiteral("compiler.sh"));
        QFile script(compiler);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\n"
                     "sleep 600 &\n"
                     "echo $! > \"" + QFile::encodeName(path("build.pid.part")) + "\"\n"
                     "mv \"" + QFile::encodeName(path("build.pid.part")) + "\" \""
                     + QFile::encodeName(path("build.pid")) + "\"\n"
                     "wait\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QFile configuration(m_programFolder + QStringLiteral("/compile/bb.cmp"));
        if (!configuration.open(QIODevice::WriteOnly))
            return false;
        configuration.write("[Compile]\nLanguage=Basic\nExtension=bas\nCompile=" + QFile::encodeName(compiler)
                            + "\nVariables=%s\nRunWhenComplete=off\nInputForOutput=off\nCaptureOutput=on\n");
        QFile source(path(QStringLiteral("game.bas")));
        return source.open(QIODevice::WriteOnly) && source.write(kSource) == kSource.size();
    }

    QString settingsFolder() const { return path(QStringLiteral("config/Quenvo")); }

    // Starts the program on game.bas, its window worked by the driver's steps.
    void start(QProcess& program, const QString& steps, std::function<void()> beforeExec = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUENVO_DRIVER));
        environment.insert(QStringLiteral("QUENVO_DRIVE"), steps);
        environment.insert(QStringLiteral("QUENVO_DRIVE_DONE"), path(QStringLiteral("driven")));
        QDir().mkpath(path(QStringLiteral("home")));
        program.setProcessEnvironment(environment);
        program.setProgram(m_programFolder + QStringLiteral("/quenvo"));
        program.setArguments({path(QStringLiteral("game.bas"))});
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setChildProcessModifier([beforeExec] {
            TestSupport::resetSignalsInChild();
            if (beforeExec)
                beforeExec();
        });
        program.start();
    }

    static void endForGood(QProcess& program)
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(layOutProgramFolder());
    }

    // The build's processes end, a change waiting behind another program's hold on the
    // settings and the window's placement are written, a document's unsaved edit is neither
    // saved nor asked about, and the program ends as the signal asks.
    void signalEndsTheProgramAsExitWould_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<bool>("hangUpIgnored");
        // Placed, a view option changed while another program holds the settings, a build
        // started, then an edit made while it runs.
        const QString building = QStringLiteral("place:110,70,600,450 hlline mnuCompile datetime");
        QTest::newRow("SIGTERM (a logout)") << building << QList<int>{SIGTERM} << false;
        QTest::newRow("SIGHUP (a closed terminal)") << building << QList<int>{SIGHUP} << false;
        QTest::newRow("SIGINT (Ctrl+C)") << building << QList<int>{SIGINT} << false;
        QTest::newRow("SIGTERM then SIGHUP") << building << QList<int>{SIGTERM, SIGHUP} << false;
        QTest::newRow("SIGINT twice") << building << QList<int>{SIGINT, SIGINT} << false;
        // Started with nohup: a hang-up is ignored, as it was asked to be.
        QTest::newRow("SIGHUP ignored, then SIGTERM") << building << QList<int>{SIGHUP, SIGTERM} << true;
        // File > Exit asks whether to save the edit; nobody answers.
        QTest::newRow("SIGTERM at a save question")
            << QStringLiteral("place:110,70,600,450 hlline datetime exit") << QList<int>{SIGTERM} << false;
    }
    void signalEndsTheProgramAsExitWould()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, sent);
        QFETCH(bool, hangUpIgnored);
        const bool building = steps.contains(QLatin1String("mnuCompile"));
        // Another program writing the settings holds their lock until the signals are sent.
        TestSupport::HeldLock otherProgram(settingsFolder() + QStringLiteral("/registry.json.lock"));
        QVERIFY(otherProgram.taken());

        QProcess program;
        const auto cleanUp = qScopeGuard([&] { endForGood(program); });
        start(program, steps, [hangUpIgnored] {
            if (hangUpIgnored)
                ::signal(SIGHUP, SIG_IGN);
        });
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning
                                     || (QFile::exists(path("driven")) && (!building || QFile::exists(path("build.pid")))),
                                 120000);
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        int group = 0;
        if (building) {
            QFile pidFile(path(QStringLiteral("build.pid")));
            QVERIFY(pidFile.open(QIODevice::ReadOnly));
            group = ::getpgid(pidFile.readAll().trimmed().toInt());
            QVERIFY(group > 0 && group != program.processId());
        }
        const auto endGroup = qScopeGuard([group] {
            if (group > 0)
                ::kill(-group, SIGKILL);
        });

        for (int signal : sent)
            QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        otherProgram.letGo();
        QVERIFY2(program.waitForFinished(120000), "the program did not end (a prompt waits?)");
        const QByteArray said = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::CrashExit
                     && sent.contains(program.exitCode()) && !(hangUpIgnored && program.exitCode() == SIGHUP),
                 said.constData());
        if (building)
            QTRY_VERIFY2_WITH_TIMEOUT(liveProcessesOf(group).isEmpty(), "the build's processes run on", 30000);

        platform::FileRegistryStore settings(settingsFolder() + QStringLiteral("/registry.json"));
        QCOMPARE(settings.value("Quenvo\\options\\", "hlline"), std::optional<QString>("True"));
        QCOMPARE(settings.value("Quenvo\\window\\", "left"), std::optional<QString>("1650"));
        QCOMPARE(settings.value("Quenvo\\window\\", "top"), std::optional<QString>("1050"));
        QCOMPARE(settings.value("Quenvo\\window\\", "width"), std::optional<QString>("9000"));
        QCOMPARE(settings.value("Quenvo\\window\\", "height"), std::optional<QString>("6750"));

        QFile source(path(QStringLiteral("game.bas")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(source.readAll(), kSource);
    }

    // The window's thread is stuck and never takes the signal up: a signal several seconds
    // later ends the program at once, as a signal did before the program caught them.
    void laterSignalEndsAStuckProgram()
    {
        QProcess program;
        const auto cleanUp = qScopeGuard([&] { endForGood(program); });
        start(program, QStringLiteral("freeze"));
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning || QFile::exists(path("driven")), 120000);
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        QElapsedTimer waited;
        waited.start();
        // As a user presses Ctrl+C again and again, or a session sends SIGTERM again.
        while (program.state() != QProcess::NotRunning && waited.elapsed() < 120000) {
            ::kill(pid_t(program.processId()), SIGTERM);
            program.waitForFinished(500);
        }
        QCOMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), int(SIGTERM));
    }

    // Before the window listens there is nothing to keep: the signal ends the program at once.
    void signalBeforeTheWindowEndsTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalBeforeTheWindowEndsTheProgram()
    {
        QFETCH(int, signal);
        QProcess program;
        const auto cleanUp = qScopeGuard([&] { endForGood(program); });
        start(program, QStringLiteral("signal:%1").arg(signal));
        QVERIFY2(program.waitForFinished(120000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), signal);
        QVERIFY(!QFile::exists(path("driven")));
    }
};

QTEST_MAIN(tst_endsignals)
#include "tst_endsignals.moc"
