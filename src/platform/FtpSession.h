#pragma once
// The program's FTP connection: log in to a server (passive mode, the account's port), keep a
// current folder, list it, get and put files as text (ASCII mode), rename, delete, make and
// remove folders, send raw commands, and report the server's last response.
//
// Every call returns when its work is done, but the window never freezes meanwhile: the
// network work runs beside the event loop, other windows take no input while it runs, and
// after a moment a small box offers to cancel it. A connect gives up after a sensible time,
// and so does a server that stops answering.
//
// Names and folders are relative to the current folder unless they start with "/", and go to
// the server as given ("../a.bas" is the server's to resolve). A name, folder or command
// holding CR, LF or NUL is refused before anything is sent.
#include "platform/FtpListing.h"
#include "platform/LineEnds.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Error numbers of the connection, with their texts in ftpErrorText.
namespace FtpError {
constexpr int None = 0;
constexpr int InvalidText = 87;          // a name or command holds CR, LF or NUL
constexpr int InvalidName = 123;         // an empty file name, or one naming a folder
constexpr int LibraryMissing = 126;      // no libcurl that serves: none loads, or too old
constexpr int Timeout = 12002;
constexpr int ServerRefused = 12003;     // the server said no: its response tells why
constexpr int Internal = 12004;
constexpr int OptionRefused = 12009;     // libcurl refused an option the session sets
constexpr int HostNotFound = 12007;
constexpr int Cancelled = 12017;
constexpr int CannotConnect = 12029;
constexpr int ConnectionLost = 12030;
constexpr int Busy = 12110;              // another request is still running
constexpr int NotConnected = 12111;
} // namespace FtpError

// The description of an error number; "" for a number of no one's.
QString ftpErrorText(int code);

struct FtpLogin {
    QString host;
    int port = 21;
    QString user;
    QString password;
};

// The entries of one search, handed out one at a time.
class FtpFind {
public:
    explicit FtpFind(QList<FtpEntry> entries) : m_entries(std::move(entries)) {}
    // The next entry; false when there is none left.
    bool next(FtpEntry& entry)
    {
        if (m_next >= m_entries.size())
            return false;
        entry = m_entries[m_next++];
        return true;
    }

private:
    QList<FtpEntry> m_entries;
    qsizetype m_next = 0;
};

// Bytes moved so far by a transfer; called on the window thread as the transfer goes.
using FtpProgress = std::function<void(qint64 bytesSoFar)>;

class FtpSession {
public:
    virtual ~FtpSession() = default;

    // Logs in; a session already open is closed first. False with lastError() on failure.
    virtual bool connect(const FtpLogin& login) = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
    // True while a request runs; cancel() ends it with FtpError::Cancelled.
    virtual bool isBusy() const = 0;
    virtual void cancel() = 0;

    // The current folder as the server names it; "" when not connected.
    virtual QString currentDirectory() const = 0;
    virtual bool setCurrentDirectory(const QString& folder) = 0;

    // A fresh listing of the folder a pattern names ("*.bas", "sub/*.txt", "notes.txt"),
    // kept to the names matching its last part. nullptr when nothing matches or the listing
    // failed (lastError() tells which: None for no match).
    virtual std::unique_ptr<FtpFind> findFirst(const QString& pattern, FtpEntry& first) = 0;

    // Reads a remote file in ASCII mode. False on failure; data then holds what came before.
    virtual bool getFile(const QString& name, QByteArray& data, const FtpProgress& progress = {}) = 0;
    // Writes a remote file in ASCII mode, creating or replacing it: every line end of data (CR
    // LF, a lone CR or a lone LF) crosses the wire as one CR LF, which the server stores in the
    // form of its own text files; every other byte goes as given. progress counts the bytes
    // of data with its line ends as single LFs.
    virtual bool putFile(const QString& name, const QByteArray& data, const FtpProgress& progress = {}) = 0;

    virtual bool rename(const QString& from, const QString& to) = 0;
    virtual bool deleteFile(const QString& name) = 0;
    virtual bool createDirectory(const QString& name) = 0;
    virtual bool removeDirectory(const QString& name) = 0;
    // Sends one raw command line; true when the server accepted it.
    virtual bool command(const QString& text) = 0;

    // The error number of the last failed call (FtpError::None after a success).
    virtual int lastError() const = 0;
    // Its description: ftpErrorText(lastError()), or what the number alone cannot tell (the
    // library needed, the option refused).
    virtual QString lastErrorText() const { return ftpErrorText(lastError()); }
    // The text of the server's last response, all its lines.
    virtual QString lastResponse() const = 0;
};

// The implementation the program uses, over libcurl.
std::unique_ptr<FtpSession> createCurlFtpSession();

} // namespace platform
