// The program's FTP connection: connecting for a stored account, its checks and messages,
// error reports, remote sizes and times, and the upload window's PutFile.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include "ftp/AccountFile.h"
#include "ftp/frmUpload.h"
#include "ftp/modEncrypt.h"
#include "ftp/wininet.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/FtpServerFixture.h"

#include <ctime>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

const QString kFileError = "There was an error reading the FTP file.";
const QString kDirError = "There was an error reading the FTP directory.";

// Creates the accounts folder under the program folder before writing, because each record is a
// file inside it. QVERIFY here returns from this helper only, so a failed write marks the test
// failed while the caller goes on.
void writeRecord(const AccountInfo& a)
{
    QVERIFY(QDir(platform::programFolder()).mkpath("accounts"));
    QVERIFY(WriteAccountFile(a));
}

} // namespace

class TestFtpConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    // Created once in initTestCase and destroyed in cleanupTestCase, so it lives through every
    // test, while m_fake is rebuilt for each test in init.
    std::unique_ptr<FtpServerFixture> m_server;

    // One server serves the whole run; each test finds it running with an empty folder.
    void startServer()
    {
        // A test that stops the server, such as the "stopped" row of putFileFailures, leaves it
        // stopped; the next test starts it again here. clear then empties its folder, so files
        // from one test never show up in another.
        if (!m_server->isRunning())
            QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_server->clear();
    }
    // Every message box the fake prompter was asked to show in the current test. The list starts
    // empty in each test because init replaces m_fake.
    QList<AskedMessage>& messages() { return m_fake->prompter().messages; }

private slots:
    // Runs once before all tests. The date rows compare times against UTC values, so local time is
    // made UTC before any conversion runs.
    void initTestCase()
    {
        // Remote times show in local time: make local time UTC for the date tests.
        qputenv("TZ", "UTC");
        // tzset makes the C library read TZ again; setting the variable alone would leave the zone
        // already loaded in place.
        tzset();
        m_server = std::make_unique<FtpServerFixture>();
    }
    void cleanupTestCase() { m_server.reset(); }
    // A new fake platform for each test, so prompter answers and recorded messages never carry
    // over between tests.
    void init() { m_fake = std::make_unique<ScopedFakePlatform>(); }
    void cleanup()
    {
        // Disconnect runs before the fake is dropped, so a connection a test left open cannot
        // reach the next test.
        wininet::Disconnect();
        m_fake.reset();
    }

    // Each check before connecting shows its one message and connects nothing.
    void connectChecks_data()
    {
        // Each row gives the account passed to ConnectAccount and the context text. It also gives
        // the one message expected, as its text, its icon as an int and its title.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        const int none = int(MsgIcon::None);
        const int critical = int(MsgIcon::Critical);
        // An empty account name gives a critical box titled "Error". Record and field problems
        // give an untitled box with no icon.
        QTest::newRow("no account") << "" << "" << "Please select an account to access first." << critical << "Error";
        QTest::newRow("missing file") << "nobody" << "" << kFileError << none << "";
        // "short" is the five-byte record written in connectChecks. The "Put File" context does
        // not change this message, whereas it does change the text of the connection failure rows.
        QTest::newRow("short record") << "short" << "Put File" << kFileError << none << "";
        // A copy of home.ftp is placed directly in the program folder, where this name would lead.
        // The read still fails, so a name that leaves the accounts folder is expected never to
        // reach that copy.
        QTest::newRow("outside the folder") << "../home" << "" << kFileError << none << "";
        QTest::newRow("no server") << "noserver" << "" << kDirError << none << "";
        QTest::newRow("no port") << "noport" << "" << kDirError << none << "";
        QTest::newRow("no user") << "nouser" << "" << kDirError << none << "";
        QTest::newRow("no password") << "nopass" << "" << kDirError << none << "";
        // The password starts with kProtectedMarker but does not open, and it fails with the same
        // message as an empty password.
        QTest::newRow("password that does not open") << "sealedelsewhere" << "" << kDirError << none << "";
        // "dead" points at a port where nothing listens. With no context the failure is a critical
        // "Unable to connect." box. With the "Put File" context it becomes the context's
        // error-code text in an untitled box, as the next row shows.
        QTest::newRow("nobody listening") << "dead" << "" << "Unable to connect." << critical << "Error";
        QTest::newRow("nobody listening, upload")
            << "dead" << "Put File"
            << "Put File error code: 12029 Message: The attempt to connect to the server failed." << none << "";
    }
    void connectChecks()
    {
        QFETCH(QString, account);
        QFETCH(QString, context);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, title);
        // One encoded password is shared by all records, so each failing record differs from
        // "home" only in the field its name points to.
        const QString secret = modEncrypt::EncodePassword("secret");
        // "noport" sets the sixth value to 0 and gets the directory error, so that value is the
        // port. Every other record differs from this one in a single field.
        writeRecord({"home", "127.0.0.1", "me", secret, 0, 21, ""});
        writeRecord({"noserver", "", "me", secret, 0, 21, ""});
        writeRecord({"noport", "127.0.0.1", "me", secret, 0, 0, ""});
        writeRecord({"nouser", "127.0.0.1", "", secret, 0, 21, ""});
        writeRecord({"nopass", "127.0.0.1", "me", "", 0, 21, ""});
        writeRecord({"sealedelsewhere", "127.0.0.1", "me", QString(QChar(modEncrypt::kProtectedMarker)) + "AAAA", 0, 21, ""});
        // unusedPort gives a port that nothing listens on, so the record reads and passes every
        // check, and only the connection itself fails.
        writeRecord({"dead", "127.0.0.1", "me", secret, 0, qint16(FtpServerFixture::unusedPort()), ""});
        QFile shortFile(platform::programFolder() + "/accounts/short.ftp");
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        // A file far shorter than a full record, so reading the record fails.
        shortFile.write(QByteArray("\x05\x00sho", 5));
        shortFile.close();
        // The copy lies one level above the accounts folder, which is where "../home" would
        // resolve.
        QVERIFY(QFile::copy(platform::programFolder() + "/accounts/home.ftp", platform::programFolder() + "/home.ftp"));

        // Answers Ok to any box, so the single message is dismissed and ConnectAccount can return
        // false.
        m_fake->prompter().answer(MsgAnswer::Ok);
        wininet::ConnectionInfo details;
        // Preset to a known value so the test can see that a failed ConnectAccount leaves details
        // untouched.
        details.AccountName = "before";
        QVERIFY(!wininet::ConnectAccount(account, details, context, true));
        // Exactly one message per failure: a check that fails reports once and shows no second
        // box.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, text);
        QCOMPARE(int(messages().first().icon), icon);
        QCOMPARE(messages().first().title, title);
        QCOMPARE(details.AccountName, QString("before"));
        QVERIFY(!wininet::IsConnected());
    }

    void connectAndReconnect()
    {
        startServer();
        // "/pub" is stored as the start directory. It comes back in details.StartDir, yet
        // GetFTPDirectory still reports "/" right after connecting.
        m_server->writeAccount("home", "/pub");
        m_server->writeAccount("work");
        wininet::ConnectionInfo details;
        QVERIFY(wininet::ConnectAccount("home", details, "", false));
        QCOMPARE(details.AccountName, QString("home"));
        QCOMPARE(details.Server, QString("127.0.0.1"));
        QCOMPARE(int(details.Port), m_server->port());
        QCOMPARE(details.UserName, QString(FtpServerFixture::kUser));
        // The password comes back decoded from the stored record.
        QCOMPARE(details.PlainPassword, QString(FtpServerFixture::kPassword));
        QCOMPARE(details.StartDir, QString("/pub"));
        QCOMPARE(wininet::ConnectedAccount(), QString("home"));
        QCOMPARE(wininet::GetFTPDirectory(), QString("/"));

        // A failed check leaves the open connection and the details as they were.
        m_fake->prompter().answer(MsgAnswer::Ok);
        // "gone" has no record, so the check fails before any connection is made. The "home"
        // connection stays open and details still describe it.
        QVERIFY(!wininet::ConnectAccount("gone", details, "", true));
        QCOMPARE(messages().last().text, kFileError);
        QVERIFY(wininet::IsConnected());
        QCOMPARE(details.AccountName, QString("home"));

        // Another account: the old connection goes, the new one is the only one.
        QVERIFY(wininet::ConnectAccount("work", details, "", true));
        QCOMPARE(details.AccountName, QString("work"));
        QCOMPARE(wininet::ConnectedAccount(), QString("work"));
        // After Disconnect, ConnectedAccount and GetFTPDirectory both return empty strings.
        wininet::Disconnect();
        QVERIFY(!wininet::IsConnected());
        QCOMPARE(wininet::ConnectedAccount(), QString());
        QCOMPARE(wininet::GetFTPDirectory(), QString());
    }

    void wrongPasswordShowsTheServersWords()
    {
        startServer();
        // The record holds a password the server rejects. The shown message is the server's 530
        // reply, and the test also checks that the typed password text does not appear in it.
        m_server->writeAccount("home", "", "not the password");
        m_fake->prompter().answer(MsgAnswer::Ok);
        wininet::ConnectionInfo details;
        QVERIFY(!wininet::ConnectAccount("home", details, "Put File", false));
        QVERIFY2(messages().first().text.startsWith("530"), qPrintable(messages().first().text));
        QVERIFY(!messages().first().text.contains("not the password"));
    }

    void errorMessages()
    {
        // The format is "<context> error code: <number> Message: <text>". An unknown code such as
        // 4242 leaves nothing after "Message: ".
        QCOMPARE(wininet::FTPErrorMessage(platform::FtpError::ConnectionLost, "Rename"),
                 QString("Rename error code: 12030 Message: The connection with the server was ended."));
        QCOMPARE(wininet::FTPErrorMessage(4242, "Create Directory"),
                 QString("Create Directory error code: 4242 Message: "));
        // A refusal shows the server's last response alone.
        startServer();
        m_server->writeAccount("home");
        wininet::ConnectionInfo details;
        QVERIFY(wininet::ConnectAccount("home", details, "", false));
        // Deleting a missing file is refused with 550. For a refusal, FTPErrorMessage returns the
        // server's last response alone, without the context-and-code prefix.
        QVERIFY(!platform::ftp().deleteFile("nothing.txt"));
        QCOMPARE(wininet::FTPErrorMessage(platform::ftp().lastError(), "Delete"), platform::ftp().lastResponse());
        QVERIFY(platform::ftp().lastResponse().startsWith("550"));
        m_fake->prompter().answer(MsgAnswer::Ok);
        // ReportFTPError shows the FTPErrorMessage text in a box with no icon and no title.
        wininet::ReportFTPError(platform::FtpError::Cancelled, "Put File");
        QCOMPARE(messages().last().text, QString("Put File error code: 12017 Message: The operation was cancelled."));
        QCOMPARE(int(messages().last().icon), int(MsgIcon::None));
        QCOMPARE(messages().last().title, QString());
    }

    void fileSizes()
    {
        startServer();
        m_server->writeAccount("home");
        m_server->put("a.bas", QByteArray(300, 'a'));
        m_server->put("b.bas", QByteArray(20, 'b'));
        wininet::ConnectionInfo details;
        // With no connection the size is 0 and nothing is shown. The same 0 comes for a missing
        // file, so 0 cannot tell missing from empty.
        QCOMPARE(wininet::GetFTPFileSize("a.bas"), 0);  // not connected
        QVERIFY(wininet::ConnectAccount("home", details, "", false));
        QCOMPARE(wininet::GetFTPFileSize("a.bas"), 300);
        // The name may be a pattern: "a.*" matches only a.bas, so its 300 bytes are returned
        // rather than b.bas's 20.
        QCOMPARE(wininet::GetFTPFileSize("a.*"), 300);
        QCOMPARE(wininet::GetFTPFileSize("missing.bas"), 0);
    }

    void dates_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("text");
        // FileTimeToDate counts days from 1899-12-30 as a double. Noon of that day is 0.5, and
        // 2000-01-01 06:00 is 36526 days plus 6/24 = 0.25. DateText leaves out the date when the
        // day part is 0 and leaves out the time at midnight.
        QTest::newRow("noon of day zero") << QDateTime(QDate(1899, 12, 30), QTime(12, 0), Qt::UTC) << 0.5
                                          << "12:00:00 PM";
        QTest::newRow("a morning in 2000") << QDateTime(QDate(2000, 1, 1), QTime(6, 0), Qt::UTC) << 36526.25
                                           << "1/1/00 6:00:00 AM";
        QTest::newRow("midnight") << QDateTime(QDate(2024, 1, 15), QTime(0, 0), Qt::UTC) << 45306.0 << "1/15/24";
        // An invalid QDateTime maps to 0.0, and DateText(0.0) is empty, whereas 0.5 shows only a
        // time.
        QTest::newRow("unknown") << QDateTime() << 0.0 << "";
    }
    void dates()
    {
        QFETCH(QDateTime, time);
        QFETCH(double, date);
        QFETCH(QString, text);
        // US English fixes the month/day/two-digit-year order and AM/PM in the expected texts. The
        // system locale is put back afterwards.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(wininet::FileTimeToDate(time), date);
        QCOMPARE(wininet::DateText(date), text);
        QLocale::setDefault(QLocale::system());
    }

    void uploadWindow()
    {
        // Constructing the window alone sets the object name, title, label text, a 0..100 bar at 0
        // and the combo's starting text.
        frmUpload w;
        QCOMPARE(w.objectName(), QStringLiteral("frmUpload"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Uploading..."));
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("Please wait while file is uploaded....."));
        auto* pb = w.findChild<QProgressBar*>("PB");
        QCOMPARE(pb->minimum(), 0);
        QCOMPARE(pb->maximum(), 100);
        QCOMPARE(pb->value(), 0);
        QCOMPARE(w.findChild<QComboBox*>("cboAccount")->currentText(), QStringLiteral("Combo1"));
    }

    void putFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        // This server keeps its text files with LF, as a Unix server does.
        QTest::newRow("CR LF") << "10 rem\r\n20 goto 10\r\n" << QByteArray("10 rem\n20 goto 10\n");
        // A text already using LF is stored unchanged. The 1025-character row is one more than
        // 1024 characters and must arrive whole.
        QTest::newRow("LF") << "10 rem\n" << QByteArray("10 rem\n");
        QTest::newRow("1025 characters") << QString(1025, 'x') << QByteArray(1025, 'x');
        QTest::newRow("empty") << "" << QByteArray();
        // A character that takes several UTF-8 bytes arrives as those bytes, so the text goes out
        // as UTF-8.
        QTest::newRow("beyond one byte a character") << QString::fromUtf8("\xe2\x82\xac") << QByteArray("\xe2\x82\xac");
    }
    void putFile()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        startServer();
        m_server->writeAccount("home");
        m_server->makeFolder("pub");
        frmUpload w;
        // PutFile takes the account from the combo's edit text, not from any open connection.
        w.cboAccount->setEditText("home");
        QString sending = text;
        // The text is passed by reference and emptied on success, as checked below, so the test
        // passes a copy.
        QVERIFY(w.PutFile("game.bas", sending, "/pub"));
        QCOMPARE(m_server->get("pub/game.bas"), stored);
        // Success shows no message, leaves no connection open and ends with the bar at its
        // maximum.
        QVERIFY(messages().isEmpty());
        QVERIFY(!wininet::IsConnected());
        QVERIFY(sending.isEmpty());
        QCOMPARE(w.PB->value(), w.PB->maximum());
    }

    // The connection already open is used when it was made for the document's account; one
    // made for another account never receives the document.
    void putFileUsesTheDocumentsAccount()
    {
        startServer();
        // A second server on its own port, so an upload sent under the wrong account would land
        // there and be seen.
        FtpServerFixture other;
        QVERIFY2(other.start(), qPrintable(other.error()));
        m_server->writeAccount("home");
        other.writeAccount("other");
        wininet::ConnectionInfo details;
        // The open connection belongs to "other". PutFile still delivers to "home"'s server, and
        // "other" receives nothing.
        QVERIFY(wininet::ConnectAccount("other", details, "", false));
        frmUpload w;
        w.cboAccount->setEditText("home");
        QString text = "a = 1\n";
        QVERIFY(w.PutFile("game.bas", text, "/"));
        QCOMPARE(m_server->get("game.bas"), QByteArray("a = 1\n"));
        QVERIFY(!other.exists("game.bas"));
        // PutFile closes the connection afterwards, even though it was a connection that PutFile
        // did not open.
        QVERIFY(!wininet::IsConnected());

        // Second round: the open connection is already for "home" and is used. The file is
        // overwritten with the new text and the connection is closed again.
        QVERIFY(wininet::ConnectAccount("home", details, "", false));
        text = "b = 2\n";
        QVERIFY(w.PutFile("game.bas", text, "/"));
        QCOMPARE(m_server->get("game.bas"), QByteArray("b = 2\n"));
        QVERIFY(!wininet::IsConnected());
    }

    void putFileFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // failure selects which setup fails; message is the start of the single expected message.
        QTest::newRow("folder missing") << "folder" << "Unable to set directory.";
        // pub/game.bas is made as a folder in every row, so storing the file there is refused with
        // the server's 550 reply.
        QTest::newRow("server refuses the file") << "refused" << "550";
        QTest::newRow("server stopped") << "stopped" << "Put File error code: 12029";
        QTest::newRow("no account") << "account" << "Please select an account to access first.";
    }
    void putFileFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        startServer();
        m_server->writeAccount("home");
        m_server->makeFolder("pub/game.bas");  // a folder where the file would go
        frmUpload w;
        // An empty account fails before any connection, with the same text ConnectAccount shows
        // for no account.
        w.cboAccount->setEditText(failure == "account" ? "" : "home");
        // Stopping the server before PutFile makes the connection attempt fail, giving the 12029
        // "Put File" text.
        if (failure == "stopped")
            m_server->stop();
        m_fake->prompter().answer(MsgAnswer::Ok);
        QString text = "10 rem\n";
        QVERIFY(!w.PutFile("game.bas", text, failure == "folder" ? "/missing" : "/pub"));
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().text.startsWith(message), qPrintable(messages().first().text));
        QVERIFY(!wininet::IsConnected());
        // On failure the text stays as given, whereas success empties it.
        QCOMPARE(text, QString("10 rem\n"));
        // Changing into "/missing" fails without creating it on the server.
        QVERIFY(!m_server->exists("missing"));
    }
};

QTEST_MAIN(TestFtpConnection)
#include "tst_ftpconnection.moc"
