/*
 * Runs a pyftpdlib FTP server in a python3 child process from an inline script, serving the "root"
 * folder inside the fixture's own temporary directory, and lets tests set up and inspect that
 * folder directly on disk. start() passes the options to the script as positional arguments and
 * reads the bound port from the first line the server prints. writeAccount() then uses that port,
 * so it needs a successful start() first. ScopedUserKeyFile shares a static count of live
 * instances, so only the first one sets the key-file path and only the last one resets it.
 */
#include "support/FtpServerFixture.h"

#include "ftp/AccountFile.h"
#include "ftp/modEncrypt.h"
#include "platform/FtpSecrets.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The server: one user with every right on the root; listings in name order; failed logins
// answered at once; no MLSD when asked; text files kept with LF, with CR LF, or exactly as
// sent; the stop-midway file ends the whole process after its first piece; and it ends
// itself when the test program's end closes its input.
const char* const kServerScript = R"PY(
import os, sys, random
import pyftpdlib.handlers as handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer
from pyftpdlib.filesystems import AbstractedFS

root, user, password, mlsd, stop_name, text_files, low_port, high_port = sys.argv[1:9]

class StopMidway:
    def __init__(self, f):
        self.f = f
        self.pieces = 0
    def read(self, n):
        if self.pieces:
            os._exit(0)
        self.pieces += 1
        return self.f.read(min(n, 4096))
    def __getattr__(self, name):
        return getattr(self.f, name)

class FS(AbstractedFS):
    def listdir(self, path):
        return sorted(os.listdir(path))
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if os.path.basename(filename) == stop_name and 'r' in mode:
            return StopMidway(f)
        return f

class Handler(FTPHandler):
    abstracted_fs = FS
    auth_failed_timeout = 0
    if mlsd != "1":
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

# The server converts line ends in ASCII mode by the system's own line end.
if text_files == "crlf":
    os.linesep = "\r\n"
elif text_files == "as-sent":
    class BytesAsSent(DTPHandler):
        def enable_receiving(self, type, cmd):
            super().enable_receiving("i", cmd)
    class FileAsStored(handlers.FileProducer):
        def __init__(self, file, type):
            super().__init__(file, "i")
    Handler.dtp_handler = BytesAsSent
    handlers.FileProducer = FileAsStored

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
for attempt in range(500):
    try:
        server = FTPServer(("127.0.0.1", random.randint(int(low_port), int(high_port))), Handler)
        break
    except OSError:
        continue
print(server.address[1], flush=True)

# The test program holds our standard input open: when it ends, even by a crash, so do we.
import threading
def end_with_the_test():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=end_with_the_test, daemon=True).start()
server.serve_forever()
)PY";

} // namespace

// Shared by every ScopedUserKeyFile; the key path changes only when this count goes from 0 to 1 or
// from 1 to 0.
int ScopedUserKeyFile::s_living = 0;

ScopedUserKeyFile::ScopedUserKeyFile()
{
    // Post-increment compares the old count, so with two nested fixtures the first sees 0 and sets
    // the path to its folder, and the second sees 1 and leaves it.
    if (s_living++ == 0)
        platform::setUserKeyFile(m_dir.filePath(QStringLiteral("user.key")));
}

ScopedUserKeyFile::~ScopedUserKeyFile()
{
    // Pre-decrement: only the instance that brings the count back to 0 resets the path.
    if (--s_living == 0)
        platform::setUserKeyFile(QString());
}

FtpServerFixture::FtpServerFixture(Options options) : m_options(options)
{
    // Made at construction so put(), makeFolder() and get() work before start(), and the folder
    // exists when its path is passed to the server.
    QDir(m_dir.path()).mkpath(QStringLiteral("root"));
}

// stop() returns at once when nothing runs, so destroying a fixture that was never started or
// already stopped just ends.
FtpServerFixture::~FtpServerFixture() { stop(); }

QString FtpServerFixture::root() const { return m_dir.filePath(QStringLiteral("root")); }

bool FtpServerFixture::start()
{
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    // Maps the option to the word the script compares. Any value other than CrLf or AsSent gives
    // "lf", which matches neither script branch and leaves the server's default line ends.
    const char* textFiles = m_options.textFiles == TextFiles::CrLf     ? "crlf"
                            : m_options.textFiles == TextFiles::AsSent ? "as-sent"
                                                                       : "lf";
    // An account file holds its port in 16 signed bits: below 32768 it reads as itself.
    const bool high = m_options.portAbove32767;
    // The order must match the script's unpacking of sys.argv[1:9]. The ports give the range the
    // script picks from at random: 20000–32767 by default, or 61000–65535 when a port above 32767
    // is wanted.
    m_process.setArguments({QStringLiteral("-c"), QString::fromUtf8(kServerScript), root(),
                            QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                            m_options.mlsd ? QStringLiteral("1") : QStringLiteral("0"),
                            QString::fromLatin1(kStopMidway), QString::fromLatin1(textFiles),
                            high ? QStringLiteral("61000") : QStringLiteral("20000"),
                            high ? QStringLiteral("65535") : QStringLiteral("32767")});
    // Only standard output is read, for the port line; whatever the server writes to standard
    // error is dropped.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("/usr/bin/python3 did not start: ") + m_process.errorString();
        return false;
    }
    // The script prints the port only once FTPServer has bound. The loop waits until a whole line
    // is buffered, because output can arrive in pieces. A 15 s wait with no data means the script
    // died or hung before printing.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000)) {
            m_error = QStringLiteral("the FTP server did not start (is python3-pyftpdlib installed?)");
            stop();
            return false;
        }
    }
    // trimmed() drops the newline. toInt() yields 0 for anything that is not a number, which the
    // next check catches.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0) {
        m_error = QStringLiteral("the FTP server named no port");
        stop();
        return false;
    }
    return true;
}

void FtpServerFixture::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The server has nothing to save, so it is killed outright. The wait of up to 5 s lets it be
    // gone before the caller starts another.
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool FtpServerFixture::isRunning() const { return m_process.state() == QProcess::Running; }

bool FtpServerFixture::waitUntilStopped()
{
    // Returns true at once if the process already ended. Otherwise it waits up to 60 s for the
    // os._exit in the stop-midway read and returns false on timeout.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(60000);
}

void FtpServerFixture::clear()
{
    QDir folder(root());
    // A failed QVERIFY here records the failure and returns from this helper only; the calling
    // test keeps running.
    QVERIFY(folder.removeRecursively());
    QVERIFY(QDir().mkpath(root()));
}

int FtpServerFixture::unusedPort()
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        // bounded(12768) yields 0..12767, so ports run from 20000 to 32767. A successful bind on
        // loopback means nothing holds the port at that moment; the socket is closed before the
        // port is returned. After 500 failed tries the result is 0.
        const int port = 20000 + QRandomGenerator::global()->bounded(12768);
        // If socket() fails, fd is -1, bind() then fails, and the attempt counts as a port in use.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (free)
            return port;
    }
    return 0;
}

void FtpServerFixture::put(const QString& path, const QByteArray& bytes, const QDateTime& modifiedUtc)
{
    const QString full = root() + QLatin1Char('/') + path;
    // Parent folders are made first, so a nested path such as "a/b/c.txt" works.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes the buffered bytes before the time is set, so no later flush can move the
    // modification time. Reopening without Truncate keeps the contents.
    if (modifiedUtc.isValid()) {
        file.close();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modifiedUtc, QFileDevice::FileModificationTime));
    }
}

// mkpath makes every missing level and also succeeds when the folder already exists.
void FtpServerFixture::makeFolder(const QString& path) { QVERIFY(QDir(root()).mkpath(path)); }

QByteArray FtpServerFixture::get(const QString& path) const
{
    QFile file(root() + QLatin1Char('/') + path);
    // A missing or unreadable file gives an empty array, the same as an empty file; use exists()
    // to tell them apart.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool FtpServerFixture::exists(const QString& path) const
{
    return QFileInfo::exists(root() + QLatin1Char('/') + path);
}

// Uses m_port, which is 0 until start() succeeds, so call this after start(). The default password
// is the one the server accepts.
void FtpServerFixture::writeAccount(const QString& name, const QString& startDir, const QString& password) const
{
    QVERIFY(QDir(platform::programFolder()).mkpath(QStringLiteral("accounts")));
    AccountInfo account;
    account.ConnectionName = name;
    account.URL = QStringLiteral("127.0.0.1");
    account.UserName = QString::fromLatin1(kUser);
    account.Password = modEncrypt::EncodePassword(password);
    // Every port 1–65535 fits quint16; StoredPort turns it into the account file's stored form.
    account.Port = StoredPort(quint16(m_port));
    account.StartDir = startDir;
    QString error;
    QVERIFY2(WriteAccountFile(account, &error), qPrintable(error));
}
