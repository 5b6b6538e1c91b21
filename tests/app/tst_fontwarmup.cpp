// fontconfig's warm-up thread in the program's own start-up: the program's executable, started
// here with a probe that records every change to the environment and the locale made while the
// thread runs (glibc marks setenv and setlocale unsafe beside it; fontconfig misparsed its
// configuration beside them).
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_fontwarmup : public QObject {
    Q_OBJECT

private slots:
    void nothingChangesTheProcessWhileTheThreadRuns_data()
    {
        QTest::addColumn<bool>("ownDisplay");
        QTest::addColumn<QString>("startUpId");
        QTest::newRow("offscreen") << false << QString();
        // The program chooses X11 itself; a desktop launcher gave it a start-up id, which Qt
        // takes out of the environment as it connects.
        QTest::newRow("X11, started by a launcher") << true << QStringLiteral("launcher-1_TIME42");
    }
    void nothingChangesTheProcessWhileTheThreadRuns()
    {
        QFETCH(bool, ownDisplay);
        QFETCH(QString, startUpId);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // A locale the application's own setlocale call changes from the "C" a program starts in.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("QUENVO_REPORT_SHOWN"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QUENVO_PROBE_REPORT"), dir.filePath(QStringLiteral("report")));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUENVO_STARTPROBE));

        QProcess display;
        const auto endDisplay = qScopeGuard([&] {
            display.kill();
            display.waitForFinished(10000);
        });
        if (ownDisplay) {
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty())
                QSKIP("Xvfb is not installed");
            // Xvfb picks a free display and says its number.
            display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
            QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine() || display.state() == QProcess::NotRunning, 60000);
            const QByteArray number = display.readLine().trimmed();
            QVERIFY2(!number.isEmpty(), "Xvfb did not start");
            environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        if (!startUpId.isEmpty())
            environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startUpId);

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(QUENVO_PROGRAM), {});
        QVERIFY2(program.waitForFinished(120000), "the program did not show its window");
        const QByteArray said = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 && said.contains("SHOWN "),
                 said.constData());
        QFile report(dir.filePath(QStringLiteral("report")));
        QVERIFY2(report.open(QIODevice::ReadOnly), "no warm-up thread was seen");
        QCOMPARE(QString::fromUtf8(report.readAll()), QStringLiteral("none\n"));
    }
};

QTEST_MAIN(tst_fontwarmup)
#include "tst_fontwarmup.moc"
