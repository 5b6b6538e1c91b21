// The FTP connection against a real server: login, listing, transfers, file commands, raw
// commands, refused texts, failures and cancelling.
#include <QTimer>
#include <map>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/FtpSession.h"
#include "support/FtpServerFixture.h"

using platform::FtpEntry;
using platform::FtpSession;
namespace FtpError = platform::FtpError;

namespace {

// Loopback host, the fixture's port and user, and by default the password the fixture accepts.
platform::FtpLogin loginFor(const FtpServerFixture& server, const QString& password = FtpServerFixture::kPassword)
{
    platform::FtpLogin login;
    login.host = "127.0.0.1";
    login.port = server.port();
    login.user = FtpServerFixture::kUser;
    login.password = password;
    return login;
}

// Every entry the session lists for a pattern, as "name|size|d" (d for a folder) lines.
QStringList listed(FtpSession& session, const QString& pattern)
{
    // findFirst returns a handle that is null when nothing matches. The first entry is already in
    // entry, and next fills each following one until it returns false.
    QStringList rows;
    FtpEntry entry;
    auto find = session.findFirst(pattern, entry);
    if (!find)
        return rows;
    do {
        const bool folder = entry.attributes & platform::kFtpDirectory;
        // Folders print size 0 whatever the server listed, so MLSD and LIST servers give the same
        // rows.
        rows << QString("%1|%2|%3").arg(entry.name).arg(folder ? 0 : entry.size).arg(folder ? "d" : "");
    } while (find->next(entry));
    // Sorted because the server's order is not fixed.
    rows.sort();
    return rows;
}

// A socket listening on 127.0.0.1: the system completes connections to it, and nothing is
// ever said on them.
class SilentListener {
public:
    // Binding to port 0 lets the system pick a free port, and getsockname reads it back. If any
    // step fails, m_port stays 0, which the test rejects. The listen backlog lets the system
    // finish connections that are never accepted, so a client connects but never gets a greeting.
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_fd, 4) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

class TestFtpSession : public QObject {
    Q_OBJECT

    // One server of each kind serves the whole test run; each test starts with it running
    // and its folder empty.
    std::map<std::pair<bool, FtpServerFixture::TextFiles>, std::unique_ptr<FtpServerFixture>> m_servers;
    FtpServerFixture* m_server = nullptr;
    std::unique_ptr<FtpSession> m_session;

    void serve(FtpServerFixture::Options options = {})
    {
        // operator[] adds an empty pointer for a new kind, and the server is then built on first
        // use.
        auto& server = m_servers[{options.mlsd, options.textFiles}];
        if (!server)
            server = std::make_unique<FtpServerFixture>(options);
        if (!server->isRunning())
            QVERIFY2(server->start(), qPrintable(server->error()));
        server->clear();
        // m_server points at the server chosen for the current test, and helpers use it
        // afterwards.
        m_server = server.get();
    }
    // A running server with a connected session.
    void connectTo(FtpServerFixture::Options options = {})
    {
        serve(options);
        // Each test gets a new session, and cleanup drops it before the next test reuses the
        // server.
        m_session = platform::createCurlFtpSession();
        QVERIFY(m_session->connect(loginFor(*m_server)));
    }

private slots:
    // Destroying the session after each test means no connection stays on a server that the next
    // test clears.
    void cleanup() { m_session.reset(); }
    void cleanupTestCase() { m_servers.clear(); }

    void login()
    {
        connectTo();
        QVERIFY(m_session->isConnected());
        // The connection starts in "/", and after disconnect the directory is empty.
        QCOMPARE(m_session->currentDirectory(), QString("/"));
        QCOMPARE(m_session->lastError(), FtpError::None);
        m_session->disconnect();
        QVERIFY(!m_session->isConnected());
        QCOMPARE(m_session->currentDirectory(), QString());
    }

    // A wrong password is the server's refusal, and its own words tell why.
    void loginWithWrongPassword()
    {
        serve();
        auto session = platform::createCurlFtpSession();
        QVERIFY(!session->connect(loginFor(*m_server, "wrong")));
        QVERIFY(!session->isConnected());
        QCOMPARE(session->lastError(), FtpError::ServerRefused);
        QVERIFY2(session->lastResponse().startsWith("530"), qPrintable(session->lastResponse()));
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("error");
        // An unused port gives CannotConnect, and an unresolvable name gives HostNotFound. A host
        // carrying CR LF is rejected as InvalidText.
        QTest::newRow("nothing listening") << "127.0.0.1" << FtpError::CannotConnect;
        QTest::newRow("a host name that is no host name") << "a/b@c" << FtpError::HostNotFound;
        QTest::newRow("a line break in the host") << "127.0.0.1\r\nUSER x" << FtpError::InvalidText;
    }
    void connectFailures()
    {
        QFETCH(QString, host);
        QFETCH(int, error);
        // The unused port serves all three rows, and only the first depends on nothing listening
        // there.
        const int port = FtpServerFixture::unusedPort();
        QVERIFY(port > 0);
        auto session = platform::createCurlFtpSession();
        platform::FtpLogin login{host, port, "u", "p"};
        QVERIFY(!session->connect(login));
        QCOMPARE(session->lastError(), error);
        QVERIFY(!session->isConnected());
    }

    // A server that takes the connection and then says nothing can be given up on.
    void cancelWhileTheServerSaysNothing()
    {
        SilentListener silent;
        QVERIFY(silent.port() > 0);
        auto session = platform::createCurlFtpSession();
        // The timer can fire only if connect keeps handling Qt events while it waits for the
        // greeting. isBusy is true during the wait; cancel makes connect return false with
        // Cancelled and leaves isBusy false.
        QTimer::singleShot(200, [&] {
            QVERIFY(session->isBusy());
            session->cancel();
        });
        QVERIFY(!session->connect({"127.0.0.1", silent.port(), "u", "p"}));
        QCOMPARE(session->lastError(), FtpError::Cancelled);
        QVERIFY(!session->isBusy());
        QVERIFY(!session->isConnected());
    }

    void listing_data()
    {
        QTest::addColumn<bool>("mlsd");
        QTest::newRow("MLSD") << true;
        QTest::newRow("LIST") << false;
    }
    void listing()
    {
        QFETCH(bool, mlsd);
        // The same files are listed through an MLSD server and a LIST server, and must give the
        // same rows.
        connectTo({.mlsd = mlsd});
        m_server->put("game.bas", "10 rem\n");
        m_server->put("With Space.txt", QByteArray(2048, 'x'));
        m_server->put("empty.bas", "");
        m_server->makeFolder("sprites");
        m_server->put("sprites/hero.bas", "player0:\n");
        // "*.*" includes the folder. "With Space.txt" sorts first because QStringList::sort is
        // case-sensitive and 'W' comes before lower-case letters.
        QCOMPARE(listed(*m_session, "*.*"),
                 QStringList({"With Space.txt|2048|", "empty.bas|0|", "game.bas|7|", "sprites|0|d"}));
        QCOMPARE(listed(*m_session, "*.BAS"), QStringList({"empty.bas|0|", "game.bas|7|"}));
        // A pattern with a folder part lists that folder's contents, and a leading "/" with "?"
        // works too.
        QCOMPARE(listed(*m_session, "sprites/*"), QStringList({"hero.bas|9|"}));
        QCOMPARE(listed(*m_session, "/sprites/h?ro.bas"), QStringList({"hero.bas|9|"}));
        // No match is no failure.
        QCOMPARE(listed(*m_session, "*.zip"), QStringList());
        QCOMPARE(m_session->lastError(), FtpError::None);
        // The listing was of the current folder, which stays where it was.
        QCOMPARE(m_session->currentDirectory(), QString("/"));
    }

    void listingTimes()
    {
        connectTo();
        const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
        // The fixture gives the file this modified time, and the listing reports it exactly to the
        // second.
        m_server->put("dated.txt", "x", when);
        FtpEntry entry;
        QVERIFY(m_session->findFirst("dated.txt", entry));
        QCOMPARE(entry.modified, when);
    }

    void folders()
    {
        connectTo();
        m_server->makeFolder("a/b");
        // Relative names resolve against the current folder, and an absolute name replaces it.
        QVERIFY(m_session->setCurrentDirectory("a"));
        QCOMPARE(m_session->currentDirectory(), QString("/a"));
        QVERIFY(m_session->setCurrentDirectory("b"));
        QCOMPARE(m_session->currentDirectory(), QString("/a/b"));
        QVERIFY(m_session->setCurrentDirectory("/a"));
        QCOMPARE(m_session->currentDirectory(), QString("/a"));
        // A folder that is not there: the session stays where it was.
        QVERIFY(!m_session->setCurrentDirectory("missing"));
        QCOMPARE(m_session->lastError(), FtpError::ServerRefused);
        QVERIFY(m_session->lastResponse().startsWith("550"));
        QCOMPARE(m_session->currentDirectory(), QString("/a"));
        // Requests act in the current folder.
        QVERIFY(m_session->createDirectory("made"));
        QVERIFY(m_server->exists("a/made"));
        QVERIFY(m_session->removeDirectory("made"));
        QVERIFY(!m_server->exists("a/made"));
    }

    // ASCII mode: every line end of the text crosses the wire as one CR LF, so each server
    // keeps the lines in its own form, and the text comes back with the line ends of this
    // system.
    void textRoundTrip_data()
    {
        using TextFiles = FtpServerFixture::TextFiles;
        QTest::addColumn<int>("textFiles");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("back");
        const QByteArray crLf("10 rem\r\n20 goto 10\r\n");
        const QByteArray lf("10 rem\n20 goto 10\n");
        const QByteArray cr("10 rem\r20 goto 10\r");
        const struct {
            const char* name;
            TextFiles textFiles;
            QByteArray stored;
        } servers[] = {{"LF server", TextFiles::Lf, lf},
                       {"CR LF server", TextFiles::CrLf, crLf},
                       {"on the wire", TextFiles::AsSent, crLf}};
        for (const auto& server : servers) {
            const int kind = int(server.textFiles);
            const QByteArray name(server.name);
            QTest::newRow("CR LF, " + name) << kind << crLf << server.stored << lf;
            QTest::newRow("LF, " + name) << kind << lf << server.stored << lf;
            QTest::newRow("lone CR, " + name) << kind << cr << server.stored << lf;
        }
        const int lfServer = int(TextFiles::Lf);
        // The line ends go "a\r\n", "b\n", "c\r", then "d\r\r\n", which is a lone CR and then CR
        // LF, giving two line ends: "d\n\n".
        QTest::newRow("mixed line ends") << lfServer << QByteArray("a\r\nb\nc\rd\r\r\n")
                                         << QByteArray("a\nb\nc\nd\n\n") << QByteArray("a\nb\nc\nd\n\n");
        // Without a final line end nothing is added, and empty stays empty.
        QTest::newRow("no line end") << lfServer << QByteArray("end") << QByteArray("end") << QByteArray("end");
        QTest::newRow("empty") << lfServer << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("UTF-8") << lfServer << QByteArray("\xc3\xa9t\xc3\xa9\r\n") << QByteArray("\xc3\xa9t\xc3\xa9\n")
                               << QByteArray("\xc3\xa9t\xc3\xa9\n");
        // Bytes that are not UTF-8 pass through unchanged. Only the line end changes, to CR LF on
        // the wire, which this server stores as sent.
        QTest::newRow("Windows-1252") << int(TextFiles::AsSent) << QByteArray("caf\xe9\n")
                                      << QByteArray("caf\xe9\r\n") << QByteArray("caf\xe9\n");
    }
    void textRoundTrip()
    {
        QFETCH(int, textFiles);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, back);
        connectTo({.textFiles = FtpServerFixture::TextFiles(textFiles)});
        QVERIFY(m_session->putFile("round.txt", sent));
        QCOMPARE(m_server->get("round.txt"), stored);
        QByteArray received;
        QVERIFY(m_session->getFile("round.txt", received));
        QCOMPARE(received, back);
        // Sent again as it came, the file keeps its lines.
        QVERIFY(m_session->putFile("/round.txt", received));
        QCOMPARE(m_server->get("round.txt"), stored);
    }

    // A name goes to the server as it was given: "../" and "./" are the server's to resolve.
    void namesAsGiven()
    {
        connectTo();
        m_server->put("a.bas", "top");
        m_server->put("sub/a.bas", "inner");
        QVERIFY(m_session->setCurrentDirectory("sub"));
        QByteArray data;
        // Names are not rewritten: "../a.bas" from /sub reads the top-level file, and "./a.bas"
        // reads the one in sub.
        QVERIFY(m_session->getFile("../a.bas", data));
        QCOMPARE(data, QByteArray("top"));
        QVERIFY(m_session->getFile("./a.bas", data));
        QCOMPARE(data, QByteArray("inner"));
        QVERIFY(m_session->putFile("../b.bas", "written"));
        QCOMPARE(m_server->get("b.bas"), QByteArray("written"));
        QVERIFY(!m_server->exists("sub/b.bas"));
    }

    // Large enough to go in many pieces, with progress reported along the way.
    void largeTransfer()
    {
        connectTo();
        QByteArray text;
        // 20000 lines of "N rem line\n". The digits total 10 + 180 + 2700 + 36000 + 50000 = 88890,
        // plus 10 more characters on each line, for 288890 bytes.
        for (int i = 0; i < 20000; ++i)
            text += QByteArray::number(i) + " rem line\n";
        qint64 last = 0;
        // Progress never goes down. It ends at text.size(), so it counts the bytes of the text as
        // given rather than the CR LF line ends sent in ASCII mode.
        QVERIFY(m_session->putFile("large.bas", text, [&](qint64 n) { QVERIFY(n >= last); last = n; }));
        QCOMPARE(last, qint64(text.size()));
        QCOMPARE(m_server->get("large.bas"), text);
        QByteArray back;
        QVERIFY(m_session->getFile("large.bas", back));
        QCOMPARE(back, text);
    }

    void fileCommands()
    {
        connectTo();
        m_server->put("old.bas", "x");
        // The new name contains a blank, and it must arrive as one name.
        QVERIFY(m_session->rename("old.bas", "new name.bas"));
        QVERIFY(!m_server->exists("old.bas"));
        QCOMPARE(m_server->get("new name.bas"), QByteArray("x"));
        QVERIFY(m_session->deleteFile("new name.bas"));
        QVERIFY(!m_server->exists("new name.bas"));
        // A failure leaves the server's own words behind.
        QVERIFY(!m_session->deleteFile("new name.bas"));
        QCOMPARE(m_session->lastError(), FtpError::ServerRefused);
        QVERIFY2(m_session->lastResponse().startsWith("550"), qPrintable(m_session->lastResponse()));
        QVERIFY(!m_session->rename("nothing.bas", "x.bas"));
        QCOMPARE(m_session->lastError(), FtpError::ServerRefused);
        // A folder that is not empty is not removed.
        m_server->put("full/a.txt", "a");
        // A folder with a file in it is refused, and its contents stay.
        QVERIFY(!m_session->removeDirectory("full"));
        QVERIFY(m_server->exists("full/a.txt"));
    }

    void rawCommands()
    {
        connectTo();
        m_server->put("game.bas", "x");
        // Execute bits are cleared first, so the CHMOD effect can be seen afterwards.
        QFile::setPermissions(m_server->root() + "/game.bas", QFile::ReadOwner | QFile::WriteOwner);
        // The raw line goes to the server, and the reply is kept in lastResponse.
        QVERIFY(m_session->command("SITE CHMOD 755 game.bas"));
        QVERIFY(m_session->lastResponse().startsWith("200"));
        QVERIFY(QFileInfo(m_server->root() + "/game.bas").permissions() & QFile::ExeOther);
        // A command that moves the server to another folder moves the session along.
        m_server->makeFolder("sub");
        // A raw CWD updates currentDirectory as setCurrentDirectory would.
        QVERIFY(m_session->command("CWD sub"));
        QCOMPARE(m_session->currentDirectory(), QString("/sub"));
        // An unknown command is refused with 500.
        QVERIFY(!m_session->command("NONSENSE"));
        QCOMPARE(m_session->lastError(), FtpError::ServerRefused);
        QVERIFY(m_session->lastResponse().startsWith("500"));
    }

    // Nothing holding a line break or a NUL reaches the server: it could carry a second
    // command.
    void refusedTexts_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        // Each row puts a CR, LF or NUL into the argument of a different call.
        QTest::newRow("command, CR LF") << "command" << "NOOP\r\nDELE keep.txt";
        QTest::newRow("command, LF") << "command" << "NOOP\nDELE keep.txt";
        QTest::newRow("delete, NUL") << "delete" << QString("keep.txt") + QChar(0) + "x";
        QTest::newRow("rename, CR") << "rename" << "x\rDELE keep.txt";
        QTest::newRow("folder, LF") << "folder" << "sub\nDELE keep.txt";
        QTest::newRow("make folder, LF") << "mkdir" << "sub\nDELE keep.txt";
        QTest::newRow("get, LF") << "get" << "keep.txt\nDELE keep.txt";
        QTest::newRow("put, LF") << "put" << "new.txt\nDELE keep.txt";
        QTest::newRow("listing, LF") << "list" << "*\nDELE keep.txt";
    }
    void refusedTexts()
    {
        QFETCH(QString, call);
        QFETCH(QString, text);
        connectTo();
        m_server->put("keep.txt", "kept");
        QByteArray data;
        FtpEntry entry;
        bool ok = true;
        if (call == "command")
            ok = m_session->command(text);
        else if (call == "delete")
            ok = m_session->deleteFile(text);
        else if (call == "rename")
            ok = m_session->rename("keep.txt", text);
        else if (call == "folder")
            ok = m_session->setCurrentDirectory(text);
        else if (call == "mkdir")
            ok = m_session->createDirectory(text);
        else if (call == "get")
            ok = m_session->getFile(text, data);
        else if (call == "put")
            ok = m_session->putFile(text, "x");
        else if (call == "list")
            ok = m_session->findFirst(text, entry) != nullptr;
        // Besides failing with InvalidText, nothing reached the server: keep.txt is unchanged and
        // is still the only file, so no DELE and no upload ran.
        QVERIFY(!ok);
        QCOMPARE(m_session->lastError(), FtpError::InvalidText);
        QCOMPARE(m_server->get("keep.txt"), QByteArray("kept"));
        QCOMPARE(QDir(m_server->root()).entryList(QDir::Files), QStringList({"keep.txt"}));
    }

    void missingFile()
    {
        connectTo();
        QByteArray data;
        QVERIFY(!m_session->getFile("missing.txt", data));
        QCOMPARE(m_session->lastError(), FtpError::ServerRefused);
        QVERIFY(m_session->lastResponse().startsWith("550"));
        // An empty name is reported as InvalidName, not as a server refusal.
        QVERIFY(!m_session->getFile("", data));
        QCOMPARE(m_session->lastError(), FtpError::InvalidName);
    }

    // The server ends in the middle of a transfer: the transfer fails and says so, keeping
    // what came before.
    void serverStopsMidTransfer()
    {
        connectTo();
        const QByteArray text = QByteArray(200000, 'a');
        // The fixture stops partway through sending this file, and 200000 bytes are enough for it
        // to be cut off.
        m_server->put(FtpServerFixture::kStopMidway, text);
        QByteArray data;
        QVERIFY(!m_session->getFile(FtpServerFixture::kStopMidway, data));
        QCOMPARE(m_session->lastError(), FtpError::ConnectionLost);
        // data keeps the bytes that arrived before the break, fewer than were sent.
        QVERIFY(data.size() < text.size());
        // The server is gone: the next request cannot reach it.
        QVERIFY(m_server->waitUntilStopped());
        QVERIFY(!m_session->putFile("after.txt", "x"));
        QVERIFY(m_session->lastError() == FtpError::CannotConnect
                || m_session->lastError() == FtpError::ConnectionLost);
    }

    void notConnected()
    {
        auto session = platform::createCurlFtpSession();
        QByteArray data;
        // A session that never connected reports NotConnected and has an empty current folder.
        QVERIFY(!session->getFile("a.txt", data));
        QCOMPARE(session->lastError(), FtpError::NotConnected);
        QVERIFY(!session->setCurrentDirectory("/"));
        QCOMPARE(session->lastError(), FtpError::NotConnected);
        QCOMPARE(session->currentDirectory(), QString());
    }

    void errorTexts()
    {
        QCOMPARE(platform::ftpErrorText(FtpError::ConnectionLost), QString("The connection with the server was ended."));
        // An unknown code has no text.
        QCOMPARE(platform::ftpErrorText(4242), QString());
    }
};

// An application object is made because the cancel test needs its event loop for the timer.
QTEST_MAIN(TestFtpSession)
#include "tst_ftpsession.moc"
