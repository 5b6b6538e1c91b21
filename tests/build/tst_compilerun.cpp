// The Compile and Run window's rules without the window: the settings file, the messages of
// failed starts and the compiler's environment.
#include "build/CompileRun.h"
#include "platform/Shell.h"

#include <QTest>

using namespace CompileRun;

// Lets Paths and MsgIcon be used as QTest data columns and in QFETCH.
Q_DECLARE_METATYPE(CompileRun::Paths)
Q_DECLARE_METATYPE(platform::MsgIcon)

class tst_CompileRun : public QObject {
    Q_OBJECT

private slots:
    // The three home-based fields are given in full with /home/ann; the other three are relative
    // names.
    void defaultsSpellOutTheHomeFolder()
    {
        const Paths expected = {"/home/ann/bB/2600basic.sh", "quenvo.txt", "/home/ann/bB",
                                "stella",                    "quenvo.txt.bin", "/home/ann/bB"};
        QCOMPARE(defaultPaths("/home/ann"), expected);
    }

    // Each of the six fields is followed by CR LF and encoded in UTF-8, so "é" becomes the two
    // bytes C3 A9; commas, quotes and a leading blank are written as they are, and parsing the
    // bytes gives the same paths back.
    void settingsFileBytesAreSixCrLfLinesInUtf8()
    {
        const Paths paths = {"/c/2600basic.sh", "game, \"one\".bas", "/c", "stella", " lead.bin", "/d é"};
        QCOMPARE(settingsFileBytes(paths),
                 QByteArray("/c/2600basic.sh\r\ngame, \"one\".bas\r\n/c\r\nstella\r\n lead.bin\r\n/d \xc3\xa9\r\n"));
        const auto readBack = CompileRun::parseSettingsFile(QString::fromUtf8(settingsFileBytes(paths)));
        QVERIFY(readBack.has_value());
        QCOMPARE(*readBack, paths);
    }

    void parseSettingsFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<Paths>("expected");
        const Paths abc = {"a", "b", "c", "d", "e", "f"};
        // Lines may end in CR LF, LF or CR alone, and the final line end is optional.
        QTest::newRow("six CR LF lines") << "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n" << true << abc;
        QTest::newRow("no line end after the last") << "a\r\nb\r\nc\r\nd\r\ne\r\nf" << true << abc;
        QTest::newRow("LF only") << "a\nb\nc\nd\ne\nf\n" << true << abc;
        QTest::newRow("CR only") << "a\rb\rc\rd\re\rf\r" << true << abc;
        // Decoding the file drops a byte-order mark: a U+FEFF left in the text is the field's.
        QTest::newRow("U+FEFF in front") << QString(QChar(0xFEFF)) + "a\nb\nc\nd\ne\nf\n" << true
                                         << Paths{QString(QChar(0xFEFF)) + "a", "b", "c", "d", "e", "f"};
        // An empty file loads and gives empty Paths, not a failure.
        QTest::newRow("empty file empties all") << "" << true << Paths{};
        // Of twelve lines only the last six are kept; six, twelve and zero lines load, while five
        // and seven do not.
        QTest::newRow("twelve lines: the last six")
            << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n" << true << abc;
        QTest::newRow("empty lines are values") << "\r\n\r\nc\r\n\r\n\r\n\r\n" << true
                                                << Paths{"", "", "c", "", "", ""};
        QTest::newRow("seven lines") << "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n" << false << Paths{};
        // A trailing empty line counts as a seventh line, so the file is refused.
        QTest::newRow("six lines and a blank one") << "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\n" << false << Paths{};
        QTest::newRow("five lines") << "a\r\nb\r\nc\r\nd\r\ne\r\n" << false << Paths{};
    }
    void parseSettingsFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, loads);
        QFETCH(Paths, expected);
        const auto parsed = CompileRun::parseSettingsFile(text);
        QCOMPARE(parsed.has_value(), loads);
        if (loads)
            QCOMPARE(*parsed, expected);
    }

    // Codes listed with a text give that message under the title "Error running" plus the path; 31
    // instead titles its message with the bare path and an Information icon; the codes in the
    // final loop give no message.
    void startFailureMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<platform::MsgIcon>("icon");
        const QString err = "Error running /bB/2600basic.sh";
        const auto none = platform::MsgIcon::None;
        QTest::newRow("0") << 0 << "Insufficent system memory or corrupt program file." << err << none;
        QTest::newRow("2") << 2 << "File Not found." << err << none;
        QTest::newRow("3") << 3 << "Invalid path." << err << none;
        QTest::newRow("5") << 5 << "Sharing or Protection Error." << err << none;
        QTest::newRow("6") << 6 << "Seperate data segments are required For Each task." << err << none;
        QTest::newRow("8") << 8 << "Insufficient memory To run the program." << err << none;
        QTest::newRow("10") << 10 << "Incorrect Windows version." << err << none;
        QTest::newRow("11") << 11 << "Invalid program file." << err << none;
        QTest::newRow("12") << 12 << "Program file requires a different operating system." << err << none;
        QTest::newRow("13") << 13 << "Program requires MS-DOS 4.0." << err << none;
        QTest::newRow("14") << 14 << "Unknown program file type." << err << none;
        QTest::newRow("15") << 15 << "Windows program does Not support protected memory mode." << err << none;
        QTest::newRow("16") << 16 << "Invalid use of data segments when loading a second instance of a program."
                            << err << none;
        QTest::newRow("19") << 19 << "Attempt To run a compressed program file." << err << none;
        QTest::newRow("20") << 20 << "Invalid dynamic link library." << err << none;
        QTest::newRow("21") << 21 << "Program requires Windows 32-bit extensions." << err << none;
        QTest::newRow("31") << 31 << "No association for this file" << "/bB/2600basic.sh"
                            << platform::MsgIcon::Information;
        for (int ok : {1, 4, 7, 9, 17, 18, 22, 30, 32, 33, 42})
            QTest::newRow(qPrintable(QString("%1 succeeds").arg(ok))) << ok << QString() << QString() << none;
    }
    // A message is present exactly when the row has text; when present, its text, title and icon
    // must all match.
    void startFailureMessage()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(platform::MsgIcon, icon);
        const auto message = platform::startFailureMessage(code, "/bB/2600basic.sh");
        QCOMPARE(message.has_value(), !text.isEmpty());
        if (!message)
            return;
        QCOMPARE(message->text, text);
        QCOMPARE(message->title, title);
        QCOMPARE(message->icon, icon);
    }

    // With bB absent, bB becomes the compiler folder, and PATH gets the folder appended after a
    // colon, or holds only the folder when PATH is empty; a set bB or an empty folder adds
    // nothing.
    void compilerEnvironment_data()
    {
        QTest::addColumn<bool>("hasBB");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expectedBB");
        QTest::addColumn<QString>("expectedPath");
        QTest::newRow("bB missing") << false << "/usr/bin:/bin" << "/home/ann/bB" << "/home/ann/bB"
                                    << "/usr/bin:/bin:/home/ann/bB";
        QTest::newRow("bB missing, no PATH") << false << "" << "/home/ann/bB" << "/home/ann/bB" << "/home/ann/bB";
        QTest::newRow("bB set: nothing added") << true << "/usr/bin" << "/home/ann/bB" << QString() << QString();
        QTest::newRow("compiler not found: nothing added") << false << "/usr/bin" << "" << QString() << QString();
    }
    void compilerEnvironment()
    {
        QFETCH(bool, hasBB);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, expectedBB);
        QFETCH(QString, expectedPath);
        const auto env = CompileRun::compilerEnvironment(folder, hasBB, path);
        QCOMPARE(env.value("bB"), expectedBB);
        QCOMPARE(env.value("PATH"), expectedPath);
        // The map holds either both variables or none.
        QCOMPARE(env.size(), expectedBB.isEmpty() ? 0 : 2);
    }
};

// Runs with a core application only; these rules need no window.
QTEST_GUILESS_MAIN(tst_CompileRun)
#include "tst_compilerun.moc"
