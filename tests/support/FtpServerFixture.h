#pragma once
// A real FTP server for the FTP tests: Debian's pyftpdlib run by /usr/bin/python3 on
// 127.0.0.1, on a free port (below 32768 unless asked for one above), serving a fresh
// temporary folder to one user.
// Started by start(), stopped by stop() or the destructor. Listings come in name order.
//
//     ScopedFakePlatform fake;
//     FtpServerFixture server;
//     QVERIFY2(server.start(), qPrintable(server.error()));
//     server.put("a.txt", "hello");
//     server.writeAccount("home");          // accounts/home.ftp in the program folder
//
// Reading the file named FtpServerFixture::kStopMidway makes the server end itself after
// the first piece of it has gone out: a server that stops in the middle of a transfer.
// While a fixture lives, the key that protects stored passwords lives in the first living
// fixture's folder, never in the user's own configuration.
#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Keeps the key that protects stored passwords in a temporary folder while one lives, never
// in the user's own configuration. With several alive, the first one's folder serves; when
// the last goes, the per-user key file is restored.
class ScopedUserKeyFile {
public:
    ScopedUserKeyFile();
    ~ScopedUserKeyFile();
    ScopedUserKeyFile(const ScopedUserKeyFile&) = delete;
    ScopedUserKeyFile& operator=(const ScopedUserKeyFile&) = delete;

private:
    QTemporaryDir m_dir;
    static int s_living;
};

// How a test server keeps text that comes in ASCII mode, and sends its files back.
enum class FtpTextFiles {
    Lf,      // lines end in LF, as on Unix: CR LF on the wire is stored as LF, and LF is sent
             // as CR LF
    CrLf,    // lines end in CR LF, as on Windows: the wire form is the stored form
    AsSent,  // every byte is stored and sent as it is, whatever the transfer type: what the
             // client put on the wire can be read back
};

struct FtpServerOptions {
    bool mlsd = true;                      // false: a server that offers only LIST
    FtpTextFiles textFiles = FtpTextFiles::Lf;
    bool portAbove32767 = false;           // a port an account file stores as a negative number
};

class FtpServerFixture {
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "s3cret pass";
    static constexpr const char* kStopMidway = "midway.txt";

    using TextFiles = FtpTextFiles;
    using Options = FtpServerOptions;

    explicit FtpServerFixture(Options options = {});
    ~FtpServerFixture();
    FtpServerFixture(const FtpServerFixture&) = delete;
    FtpServerFixture& operator=(const FtpServerFixture&) = delete;

    bool start();
    void stop();
    bool isRunning() const;
    // After a read of kStopMidway: waits until the server has ended, which the client can see
    // (its connection cut) a little before the process is gone. The next start() then gets a
    // fresh server rather than one on its way out.
    bool waitUntilStopped();
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // The served folder: the root "/" of the server.
    QString root() const;

    // Empties the served folder.
    void clear();
    // A port on 127.0.0.1, below 32768, where nothing listens.
    static int unusedPort();

    // Files of the served folder, by their path under the root.
    void put(const QString& path, const QByteArray& bytes, const QDateTime& modifiedUtc = {});
    void makeFolder(const QString& path);
    QByteArray get(const QString& path) const;
    bool exists(const QString& path) const;

    // Writes accounts/<name>.ftp into the program folder for this server and user; the
    // accounts folder is made when missing.
    void writeAccount(const QString& name, const QString& startDir = QString(),
                      const QString& password = QString::fromLatin1(kPassword)) const;

private:
    ScopedUserKeyFile m_key;
    QTemporaryDir m_dir;
    QProcess m_process;
    Options m_options;
    int m_port = 0;
    QString m_error;
};
