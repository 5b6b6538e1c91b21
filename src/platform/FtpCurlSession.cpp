// The FTP connection over libcurl. curl speaks FTP one URL at a time, so the session keeps
// what a connection has in its place: one easy handle (whose control connection curl keeps
// open and reuses, logging in again should the server have dropped it), the current folder
// as the server named it, and the server's replies. Every request first changes into that
// folder, so it acts where the user sees the listing. Requests run beside the event loop
// (FtpWait) and can be cancelled through curl's progress callback.
#include "platform/FtpSession.h"

#include "platform/CurlLibrary.h"
#include "platform/FtpWait.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QDateTime>
#include <QUrl>
#include <atomic>
#include <cctype>
#include <cstring>
#include <curl/curl.h>

namespace platform {
namespace {

constexpr long kConnectTimeoutSeconds = 20;
constexpr long kReplyTimeoutSeconds = 60;
constexpr long kStalledSeconds = 60;
// Upload pieces, so the progress moves in steps a text document can show.
constexpr size_t kPieceBytes = 1024;

// An option with its name, for the message when the library refuses it.
#define QUENVO_OPTION(option) option, #option

// The folder a 257 reply names: the text between its first and its closing double quote,
// a doubled quote standing for one.
QString folderOfPwdReply(const QString& reply)
{
    const qsizetype open = reply.indexOf(QLatin1Char('"'));
    if (!reply.startsWith(QLatin1String("257")) || open < 0)
        return QString();
    QString folder;
    for (qsizetype i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != QLatin1Char('"')) {
            folder += reply[i];
            continue;
        }
        if (i + 1 < reply.size() && reply[i + 1] == QLatin1Char('"')) {
            folder += QLatin1Char('"');
            ++i;
            continue;
        }
        return folder;
    }
    return QString();
}

int replyCode(const QString& reply)
{
    return reply.size() >= 3 ? reply.left(3).toInt() : 0;
}

class CurlFtpSession : public FtpSession {
public:
    CurlFtpSession() = default;
    ~CurlFtpSession() override { releaseHandle(); }

    bool connect(const FtpLogin& login) override;
    void disconnect() override;
    bool isConnected() const override { return m_connected; }
    bool isBusy() const override { return m_busy; }
    void cancel() override { m_cancel = true; }

    QString currentDirectory() const override { return m_connected ? m_folder : QString(); }
    bool setCurrentDirectory(const QString& folder) override;
    std::unique_ptr<FtpFind> findFirst(const QString& pattern, FtpEntry& first) override;
    bool getFile(const QString& name, QByteArray& data, const FtpProgress& progress) override;
    bool putFile(const QString& name, const QByteArray& data, const FtpProgress& progress) override;
    bool rename(const QString& from, const QString& to) override;
    bool deleteFile(const QString& name) override;
    bool createDirectory(const QString& name) override;
    bool removeDirectory(const QString& name) override;
    bool command(const QString& text) override;

    int lastError() const override { return m_lastError; }
    QString lastErrorText() const override
    {
        return m_lastErrorText.isEmpty() ? ftpErrorText(m_lastError) : m_lastErrorText;
    }
    QString lastResponse() const override { return m_lastResponse; }

private:
    struct Request {
        QList<QByteArray> commands;       // sent first, in order; "*" lets one fail
        QByteArray path;                  // URL path of the file, already encoded
        QByteArray listCommand;           // MLSD or LIST: a listing into received
        const QByteArray* upload = nullptr;
        QByteArray* received = nullptr;
        FtpProgress progress;
    };

    bool perform(Request& request);
    bool fail(int code, const QString& text = QString())
    {
        m_lastError = code;
        m_lastErrorText = text;
        return false;
    }
    // Sets an option of the handle. A library that refuses it (one built without it) fails
    // the request, which would otherwise run without it: through a proxy the environment
    // names, waiting without end on a silent server, with "../" dropped from a path.
    template<typename Value>
    bool setOption(CURLoption option, const char* name, Value value)
    {
        const CURLcode result = curl_easy_setopt(m_curl, option, value);
        if (result == CURLE_OK)
            return true;
        return fail(FtpError::OptionRefused, QStringLiteral("libcurl %1 refused the option %2 (curl error %3).")
                                                 .arg(curl::inUse(), QLatin1String(name))
                                                 .arg(int(result)));
    }
    // The checks every request makes before anything is sent.
    bool ready(std::initializer_list<QString> texts);
    bool transfer(const QString& name, QByteArray* received, const QByteArray* upload,
                  const FtpProgress& progress);
    bool simple(const QByteArray& verb, const QString& name);
    QByteArray serverText(const QString& text) const;
    QByteArray changeIntoFolder() const { return "CWD " + serverText(m_folder); }
    // Takes as the current folder the one the last PWD reply of the request names, if any.
    void followFolderReplies();
    QByteArray urlPath(const QString& name) const;
    void releaseHandle();
    bool setFixedOptions(const FtpLogin& login);

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    CURL* m_curl = nullptr;
    QByteArray m_baseUrl;  // ftp://host:port
    QString m_host;
    bool m_connected = false;
    bool m_busy = false;
    QString m_folder;
    bool m_mlsd = false;
    bool m_legacyNames = false;
    int m_lastError = FtpError::None;
    QString m_lastErrorText;  // what the error number alone cannot tell
    QString m_lastResponse;

    // Written by the worker while a request runs, read by the window thread after it.
    std::atomic_bool m_cancel{false};
    std::atomic<qint64> m_moved{0};
    QList<QByteArray> m_replies;
    QByteArray m_replyLines;
    QByteArray* m_received = nullptr;
    const QByteArray* m_upload = nullptr;
    qsizetype m_uploadPos = 0;
};

size_t CurlFtpSession::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* s = static_cast<CurlFtpSession*>(self);
    const QByteArray line(data, qsizetype(size * count));
    s->m_replyLines += line;
    // A reply ends at its line of three digits and a blank; lines before it continue it.
    if (line.size() >= 4 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1]))
        && std::isdigit(uchar(line[2])) && line[3] == ' ') {
        s->m_replies.append(s->m_replyLines.trimmed());
        s->m_replyLines.clear();
    }
    return size * count;
}

size_t CurlFtpSession::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* s = static_cast<CurlFtpSession*>(self);
    const size_t bytes = size * count;
    if (s->m_received)
        s->m_received->append(data, qsizetype(bytes));
    s->m_moved += qint64(bytes);
    return bytes;
}

size_t CurlFtpSession::onRead(char* data, size_t size, size_t count, void* self)
{
    auto* s = static_cast<CurlFtpSession*>(self);
    if (!s->m_upload)
        return 0;
    const size_t left = size_t(s->m_upload->size() - s->m_uploadPos);
    const size_t bytes = std::min({size * count, kPieceBytes, left});
    memcpy(data, s->m_upload->constData() + s->m_uploadPos, bytes);
    s->m_uploadPos += qsizetype(bytes);
    s->m_moved += qint64(bytes);
    return bytes;
}

int CurlFtpSession::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<CurlFtpSession*>(self)->m_cancel ? 1 : 0;
}

bool CurlFtpSession::setFixedOptions(const FtpLogin& login)
{
    return setOption(QUENVO_OPTION(CURLOPT_USERNAME), login.user.toUtf8().constData())
        && setOption(QUENVO_OPTION(CURLOPT_PASSWORD), login.password.toUtf8().constData())
        && setOption(QUENVO_OPTION(CURLOPT_PROTOCOLS_STR), "ftp")
        // Direct: no proxy, also none named by the environment.
        && setOption(QUENVO_OPTION(CURLOPT_PROXY), "")
        // Paths go to the server whole, as given (curl would drop "../" and "./"); the session
        // changes folders itself.
        && setOption(QUENVO_OPTION(CURLOPT_FTP_FILEMETHOD), long(CURLFTPMETHOD_NOCWD))
        && setOption(QUENVO_OPTION(CURLOPT_PATH_AS_IS), 1L)
        // ASCII mode: curl turns CR LF from the server into LF, and puts a CR before every LF
        // it sends, also before one that has a CR already.
        && setOption(QUENVO_OPTION(CURLOPT_TRANSFERTEXT), 1L)
        && setOption(QUENVO_OPTION(CURLOPT_NOSIGNAL), 1L)
        && setOption(QUENVO_OPTION(CURLOPT_CONNECTTIMEOUT), kConnectTimeoutSeconds)
        && setOption(QUENVO_OPTION(CURLOPT_SERVER_RESPONSE_TIMEOUT), kReplyTimeoutSeconds)
        && setOption(QUENVO_OPTION(CURLOPT_LOW_SPEED_LIMIT), 1L)
        && setOption(QUENVO_OPTION(CURLOPT_LOW_SPEED_TIME), kStalledSeconds)
        && setOption(QUENVO_OPTION(CURLOPT_TCP_KEEPALIVE), 1L)
        && setOption(QUENVO_OPTION(CURLOPT_HEADERFUNCTION), &CurlFtpSession::onHeader)
        && setOption(QUENVO_OPTION(CURLOPT_HEADERDATA), this)
        && setOption(QUENVO_OPTION(CURLOPT_WRITEFUNCTION), &CurlFtpSession::onWrite)
        && setOption(QUENVO_OPTION(CURLOPT_WRITEDATA), this)
        && setOption(QUENVO_OPTION(CURLOPT_READFUNCTION), &CurlFtpSession::onRead)
        && setOption(QUENVO_OPTION(CURLOPT_READDATA), this)
        && setOption(QUENVO_OPTION(CURLOPT_XFERINFOFUNCTION), &CurlFtpSession::onProgress)
        && setOption(QUENVO_OPTION(CURLOPT_XFERINFODATA), this)
        && setOption(QUENVO_OPTION(CURLOPT_NOPROGRESS), 0L);
}

bool CurlFtpSession::perform(Request& request)
{
    if (m_busy)
        return fail(FtpError::Busy);
    curl_slist* commands = nullptr;
    for (const QByteArray& c : std::as_const(request.commands))
        commands = curl_slist_append(commands, c.constData());
    const QByteArray url = m_baseUrl + '/' + request.path;
    const bool transfer = request.received || request.upload;
    // The list of commands last: a refusal before it leaves the handle holding none of it.
    if (!setOption(QUENVO_OPTION(CURLOPT_URL), url.constData())
        || !setOption(QUENVO_OPTION(CURLOPT_NOBODY), transfer ? 0L : 1L)
        || !setOption(QUENVO_OPTION(CURLOPT_CUSTOMREQUEST),
                      request.listCommand.isEmpty() ? nullptr : request.listCommand.constData())
        || !setOption(QUENVO_OPTION(CURLOPT_UPLOAD), request.upload ? 1L : 0L)
        || !setOption(QUENVO_OPTION(CURLOPT_INFILESIZE_LARGE),
                      curl_off_t(request.upload ? request.upload->size() : -1))
        || !setOption(QUENVO_OPTION(CURLOPT_QUOTE), commands)) {
        curl_slist_free_all(commands);
        return false;
    }
    m_busy = true;
    m_cancel = false;
    m_moved = 0;
    m_replies.clear();
    m_replyLines.clear();
    m_received = request.received;
    m_upload = request.upload;
    m_uploadPos = 0;

    CURLcode result = CURLE_OK;
    FtpWaitHooks hooks;
    hooks.waitingFor = m_host;
    hooks.cancel = [this] { m_cancel = true; };
    hooks.tick = [&] {
        if (request.progress)
            request.progress(m_moved);
    };
    runBesideEventLoop([&] { result = curl_easy_perform(m_curl); }, hooks);

    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_slist_free_all(commands);
    m_received = nullptr;
    m_upload = nullptr;
    m_busy = false;

    if (!m_replies.isEmpty())
        m_lastResponse = decodeText(m_replies.last());
    switch (result) {
    case CURLE_OK:
        m_lastError = FtpError::None;
        m_lastErrorText.clear();
        return true;
    case CURLE_ABORTED_BY_CALLBACK:
        return fail(FtpError::Cancelled);
    case CURLE_COULDNT_RESOLVE_HOST:
        return fail(FtpError::HostNotFound);
    case CURLE_COULDNT_CONNECT:
        return fail(FtpError::CannotConnect);
    case CURLE_OPERATION_TIMEDOUT:
        return fail(FtpError::Timeout);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return fail(FtpError::ConnectionLost);
    case CURLE_OUT_OF_MEMORY:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return fail(FtpError::Internal);
    default:
        break;
    }
    // Any other failure is the server's "no" when its last reply said so.
    const bool refused = !m_replies.isEmpty() && replyCode(m_lastResponse) >= 400;
    return fail(refused ? FtpError::ServerRefused : FtpError::ConnectionLost);
}

bool CurlFtpSession::ready(std::initializer_list<QString> texts)
{
    if (!m_connected)
        return fail(FtpError::NotConnected);
    for (const QString& text : texts) {
        if (holdsLineBreakOrNul(text))
            return fail(FtpError::InvalidText);
    }
    return true;
}

QByteArray CurlFtpSession::serverText(const QString& text) const
{
    // A server whose listings are not UTF-8 gets its names back in the code page they came in.
    if (m_legacyNames && fitsWindows1252(text))
        return encodeWindows1252(text);
    return text.toUtf8();
}

QByteArray CurlFtpSession::urlPath(const QString& name) const
{
    const QByteArray bytes = serverText(name);
    if (bytes.startsWith('/'))
        return "%2F" + bytes.mid(1).toPercentEncoding("/");
    return bytes.toPercentEncoding("/");
}

bool CurlFtpSession::connect(const FtpLogin& login)
{
    disconnect();
    if (holdsLineBreakOrNul(login.host) || holdsLineBreakOrNul(login.user)
        || holdsLineBreakOrNul(login.password))
        return fail(FtpError::InvalidText);
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(login.host, QUrl::StrictMode);
    if (login.host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return fail(FtpError::HostNotFound);
    url.setPort(login.port);
    m_baseUrl = url.toEncoded();
    m_host = login.host;
    if (!curl::load())
        return fail(FtpError::LibraryMissing, curl::fault());
    m_curl = curl_easy_init();
    if (!m_curl)
        return fail(FtpError::Internal);
    if (!setFixedOptions(login)) {
        releaseHandle();
        return false;
    }

    // Logging in is the first request; curl asks for the login folder on the way (PWD).
    Request request;
    request.commands = {"*FEAT"};
    if (!perform(request)) {
        releaseHandle();
        return false;
    }
    m_folder = QStringLiteral("/");
    followFolderReplies();
    m_mlsd = false;
    for (const QByteArray& reply : std::as_const(m_replies)) {
        const QString text = decodeText(reply);
        if (text.startsWith(QLatin1String("211"))) {
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (line.trimmed().startsWith(QLatin1String("MLST"), Qt::CaseInsensitive))
                    m_mlsd = true;
            }
        }
    }
    m_legacyNames = false;
    m_connected = true;
    return true;
}

void CurlFtpSession::releaseHandle()
{
    if (!m_curl)
        return;
    // Closing says goodbye to the server; one that does not answer is not waited for long.
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 2L);
    curl_easy_cleanup(m_curl);
    m_curl = nullptr;
}

void CurlFtpSession::disconnect()
{
    if (m_busy)
        m_cancel = true;
    if (m_curl && !m_busy) {
        CURL* handle = m_curl;
        m_curl = nullptr;
        curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, 2L);
        FtpWaitHooks hooks;
        hooks.waitingFor = m_host;
        runBesideEventLoop([handle] { curl_easy_cleanup(handle); }, hooks);
    }
    m_connected = false;
    m_folder.clear();
}

bool CurlFtpSession::setCurrentDirectory(const QString& folder)
{
    if (!ready({folder}))
        return false;
    Request request;
    if (!folder.startsWith(QLatin1Char('/')))
        request.commands << changeIntoFolder();
    request.commands << "CWD " + serverText(folder) << "PWD";
    if (!perform(request))
        return false;
    followFolderReplies();
    return true;
}

void CurlFtpSession::followFolderReplies()
{
    for (const QByteArray& reply : std::as_const(m_replies)) {
        if (const QString named = folderOfPwdReply(decodeText(reply)); !named.isEmpty())
            m_folder = named;
    }
}

std::unique_ptr<FtpFind> CurlFtpSession::findFirst(const QString& pattern, FtpEntry& first)
{
    if (!ready({pattern}))
        return nullptr;
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : pattern.left(slash);
    const QString namePattern = pattern.mid(slash + 1);
    QByteArray listing;
    bool mlsd = m_mlsd;
    for (;;) {
        Request request;
        request.commands << changeIntoFolder();
        if (slash == 0)
            request.commands << "CWD /";
        else if (!folder.isEmpty())
            request.commands << "CWD " + serverText(folder);
        request.listCommand = mlsd ? "MLSD" : "LIST";
        listing.clear();
        request.received = &listing;
        if (perform(request))
            break;
        // A server that offers MLSD but will not give it still lists with LIST.
        if (!mlsd || m_lastError != FtpError::ServerRefused)
            return nullptr;
        mlsd = m_mlsd = false;
    }
    bool legacy = false;
    QList<FtpEntry> entries = parseListing(listing, mlsd, QDateTime::currentDateTimeUtc(), &legacy);
    if (legacy)
        m_legacyNames = true;
    QList<FtpEntry> matching;
    for (FtpEntry& entry : entries) {
        if (matchesFtpPattern(entry.name, namePattern))
            matching.append(std::move(entry));
    }
    auto find = std::make_unique<FtpFind>(std::move(matching));
    if (!find->next(first))
        return nullptr;
    return find;
}

bool CurlFtpSession::getFile(const QString& name, QByteArray& data, const FtpProgress& progress)
{
    data.clear();
    return transfer(name, &data, nullptr, progress);
}

bool CurlFtpSession::putFile(const QString& name, const QByteArray& data, const FtpProgress& progress)
{
    // Handed over with LF alone at each line end, every line end goes out as one CR LF.
    const QByteArray lines = toLineFeedBytes(data);
    return transfer(name, nullptr, &lines, progress);
}

// A file's transfer in the current folder: into received, or from upload.
bool CurlFtpSession::transfer(const QString& name, QByteArray* received, const QByteArray* upload,
                              const FtpProgress& progress)
{
    if (!ready({name}))
        return false;
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')))
        return fail(FtpError::InvalidName);
    Request request;
    request.commands << changeIntoFolder();
    request.path = urlPath(name);
    request.received = received;
    request.upload = upload;
    request.progress = progress;
    return perform(request);
}

bool CurlFtpSession::simple(const QByteArray& verb, const QString& name)
{
    if (!ready({name}))
        return false;
    Request request;
    request.commands << changeIntoFolder() << verb + ' ' + serverText(name);
    return perform(request);
}

bool CurlFtpSession::rename(const QString& from, const QString& to)
{
    if (!ready({from, to}))
        return false;
    Request request;
    request.commands << changeIntoFolder() << "RNFR " + serverText(from) << "RNTO " + serverText(to);
    return perform(request);
}

bool CurlFtpSession::deleteFile(const QString& name) { return simple("DELE", name); }
bool CurlFtpSession::createDirectory(const QString& name) { return simple("MKD", name); }
bool CurlFtpSession::removeDirectory(const QString& name) { return simple("RMD", name); }

bool CurlFtpSession::command(const QString& text)
{
    if (!ready({text}))
        return false;
    Request request;
    request.commands << changeIntoFolder() << serverText(text);
    if (!perform(request))
        return false;
    // The command may have changed the folder (CWD, CDUP): ask where the server is now.
    const int error = m_lastError;
    const QString response = m_lastResponse;
    Request where;
    where.commands << "PWD";
    if (perform(where))
        followFolderReplies();
    m_lastError = error;
    m_lastResponse = response;
    return true;
}

} // namespace

QString ftpErrorText(int code)
{
    switch (code) {
    case FtpError::None: return QStringLiteral("The operation completed successfully.");
    case FtpError::InvalidText: return QStringLiteral("The name or command holds a line break or a NUL character.");
    case FtpError::InvalidName: return QStringLiteral("The file name is not valid.");
    case FtpError::Timeout: return QStringLiteral("The operation timed out.");
    case FtpError::ServerRefused: return QStringLiteral("The server refused the request.");
    case FtpError::Internal: return QStringLiteral("An internal error occurred.");
    case FtpError::HostNotFound: return QStringLiteral("The server name or address could not be resolved.");
    case FtpError::Cancelled: return QStringLiteral("The operation was cancelled.");
    case FtpError::CannotConnect: return QStringLiteral("The attempt to connect to the server failed.");
    case FtpError::ConnectionLost: return QStringLiteral("The connection with the server was ended.");
    case FtpError::Busy: return QStringLiteral("Another request is still running on this connection.");
    case FtpError::NotConnected: return QStringLiteral("There is no connection to a server.");
    case FtpError::LibraryMissing: return QStringLiteral("The FTP client's library, libcurl, could not be loaded.");
    case FtpError::OptionRefused: return QStringLiteral("libcurl refused an option the FTP client needs.");
    default: return QString();
    }
}

std::unique_ptr<FtpSession> createCurlFtpSession() { return std::make_unique<CurlFtpSession>(); }

} // namespace platform
