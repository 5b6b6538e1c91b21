#include "platform/TextFile.h"

#include "platform/LineEnds.h"
#include "platform/ProgramFolder.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype kByteOrderMarkSize = 3;
constexpr qint64 kReadPiece = 1 << 20;

QByteArrayView byteOrderMark()
{
    return QByteArrayView(kByteOrderMark, kByteOrderMarkSize);
}

QString notAFile(const QString& path)
{
    return QStringLiteral("Not a file: %1").arg(path);
}

// Opens a regular file (never a folder, pipe or device) for reading.
bool openRegularFile(QFile& file, QString* error)
{
    if (!isRegularFile(file.fileName())) {
        *error = notAFile(file.fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Offers the sink a text of this many bytes of UTF-8.
bool reserve(const Utf8Sink& sink, qint64 bytes, const QString& path, QString* error)
{
    if (!sink.reserve || sink.reserve(bytes))
        return true;
    *error = QStringLiteral("Not enough memory for the text of %1").arg(path);
    return false;
}

// Reads the file from its start, piece by piece, handing each piece to use.
bool readPieces(QFile& file, QString* error, const std::function<void(QByteArrayView)>& use)
{
    if (!file.seek(0)) {
        *error = file.errorString();
        return false;
    }
    QByteArray piece(kReadPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), kReadPiece);
        if (got < 0) {
            *error = file.errorString();
            return false;
        }
        if (got == 0)
            return true;
        use(QByteArrayView(piece.constData(), got));
    }
}

// Hands a Windows-1252 file over from its start, converted piece by piece, once the sink has
// taken the size of its text: each byte past ASCII grows to two or three.
bool streamWindows1252(QFile& file, const Utf8Sink& sink, QString* error)
{
    qint64 size = 0;
    if (sink.reserve
        && !readPieces(file, error, [&](QByteArrayView piece) { size += windows1252Utf8Size(piece); }))
        return false;
    if (!reserve(sink, size, file.fileName(), error))
        return false;
    return readPieces(file, error,
                      [&](QByteArrayView piece) { sink.append(windows1252ToUtf8(piece)); });
}

} // namespace

QString decodeText(const QByteArray& bytes, TextFormat* format)
{
    if (isValidUtf8(bytes)) {
        const bool mark = bytes.startsWith(byteOrderMark());
        if (format)
            *format = TextFormat(TextEncoding::Utf8, mark);
        const qsizetype skip = mark ? kByteOrderMarkSize : 0;
        // QString::fromUtf8 would drop a second mark too, which is text of the file's own.
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return utf8(QByteArrayView(bytes).sliced(skip));
    }
    if (format)
        *format = TextFormat(TextEncoding::Windows1252);
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString& text, TextFormat format)
{
    // A Windows-1252 text that gained characters the code page lacks goes out as UTF-8:
    // never lose them to "?".
    if (format.encoding == TextEncoding::Windows1252 && fitsWindows1252(text))
        return encodeWindows1252(text);
    const QByteArray utf8 = text.toUtf8();
    return format.encoding == TextEncoding::Utf8 && format.byteOrderMark
               ? byteOrderMark().toByteArray() + utf8
               : utf8;
}

TextReadResult readTextFile(const QString& path)
{
    TextReadResult result;
    QFile file(path);
    if (!openRegularFile(file, &result.error))
        return result;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.text = decodeText(bytes, &result.format);
    result.ok = true;
    return result;
}

TextStreamResult readTextFileAsUtf8(const QString& path, const Utf8Sink& sink)
{
    TextStreamResult result;
    QFile file(path);
    if (!openRegularFile(file, &result.error))
        return result;
    // Valid UTF-8 is the file's own bytes (a byte-order mark at most three fewer).
    if (!reserve(sink, file.size(), path, &result.error))
        return result;
    // Each piece is checked up to its last whole character; the few bytes of a character cut
    // off at the piece's end go in front of the next piece.
    QByteArray buffer(kReadPiece + 4, Qt::Uninitialized);
    qsizetype carried = 0;
    bool first = true;
    for (;;) {
        const qint64 got = file.read(buffer.data() + carried, kReadPiece);
        if (got < 0) {
            result.error = file.errorString();
            return result;
        }
        if (got == 0 && carried == 0) {
            result.ok = true;
            return result;
        }
        const QByteArrayView data(buffer.constData(), carried + got);
        const qsizetype whole = got == 0 ? data.size() : wholeUtf8Prefix(data);
        qsizetype skip = 0;
        if (first && data.startsWith(byteOrderMark())) {
            skip = kByteOrderMarkSize;
            result.format.byteOrderMark = true;
        }
        first = false;
        const QByteArrayView text = data.sliced(skip, qMax<qsizetype>(0, whole - skip));
        // At the end of the file a character cut off is checked too, and fails.
        if (!isValidUtf8(text)) {
            sink.discard();
            result.format = TextFormat(TextEncoding::Windows1252);
            result.ok = streamWindows1252(file, sink, &result.error);
            return result;
        }
        sink.append(text);
        if (got == 0) {
            result.ok = true;
            return result;
        }
        carried = data.size() - whole;
        std::memmove(buffer.data(), buffer.constData() + whole, size_t(carried));
    }
}

qint64 textFileLines(const QString& path)
{
    QFile file(path);
    QString error;
    LineEndCounter lineEnds;
    if (!openRegularFile(file, &error)
        || !readPieces(file, &error, [&](QByteArrayView chunk) { lineEnds.add(chunk); }))
        return -1;
    return lineEnds.count() + 1;
}

namespace {

Q_LOGGING_CATEGORY(lcFiles, "quenvo.files")

// Why a write failed, as the save-failure message says it: the few causes a user can act on
// in words of their own.
QString writeErrorText(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("The disk is full.");
    case EDQUOT:
        return QStringLiteral("The disk is full: your disk quota is used up.");
    case EFBIG:
        return QStringLiteral("The file is too large.");
    default:
        return qt_error_string(code);
    }
}

// Writes all of the bytes to the file behind fd. QFileDevice::write reports a write the disk
// refuses after part of it went through as a short count with "Unknown error", the cause
// lost: the cause is taken here, where the write fails.
bool writeAll(int fd, QByteArrayView bytes, QString* error)
{
    constexpr qsizetype kMostAtOnce = 1 << 30;
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(qMin(bytes.size(), kMostAtOnce)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = writeErrorText(written < 0 ? errno : EIO);
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

// The file that replaces another takes the replaced file's owner, group and mode, where the
// system lets us give them: the temporary file is made with ours. A file written in place
// keeps them anyway.
void keepOwnerAndMode(const QString& path, int fd)
{
    struct stat old {};
    struct stat fresh {};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0 || ::fstat(fd, &fresh) != 0)
        return;   // a new file is ours
    if (old.st_dev == fresh.st_dev && old.st_ino == fresh.st_ino)
        return;
    // Only root gives a file away; anyone may give it a group of their own. The mode goes
    // last, since a change of owner clears the set-ID bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0)
        qCInfo(lcFiles) << "the saved file could not keep its owner and group:" << path
                        << qt_error_string(errno);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        qCInfo(lcFiles) << "the saved file could not keep its mode:" << path << qt_error_string(errno);
}

} // namespace

bool writeBytesAtomically(const QString& path, std::initializer_list<QByteArrayView> pieces,
                          QString* error)
{
    QSaveFile file(path);
    // Where the folder cannot hold the temporary file, write the file in place instead.
    file.setDirectWriteFallback(true);
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Unbuffered and written straight to the file, so a write the disk refuses (full, over a
    // size limit) fails here, with its cause: a buffered one would only fail in the flush
    // inside commit, which then replaced the old file with the part that was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    keepOwnerAndMode(path, file.handle());
    QString reason;
    for (const QByteArrayView piece : pieces) {
        if (!writeAll(file.handle(), piece, &reason)) {
            file.cancelWriting();
            return fail(reason);
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeBytesAtomically(path, {QByteArrayView(bytes)}, error);
}

bool writeTextFile(const QString& path, const QString& text, TextFormat format, QString* error)
{
    return writeBytesAtomically(path, encodeText(text, format), error);
}

bool writeUtf8TextFile(const QString& path, QByteArrayView utf8, TextFormat format,
                       QString* error, TextFormat* written)
{
    TextFormat used = format;
    bool ok = false;
    if (format.encoding == TextEncoding::Windows1252) {
        if (const auto bytes = utf8ToWindows1252(utf8)) {
            ok = writeBytesAtomically(path, {QByteArrayView(*bytes)}, error);
        } else {
            // Never lose characters to "?": such a text is written as UTF-8 from now on.
            used = TextFormat(TextEncoding::Utf8);
        }
    }
    if (used.encoding == TextEncoding::Utf8)
        ok = writeBytesAtomically(
            path, {used.byteOrderMark ? byteOrderMark() : QByteArrayView(), utf8}, error);
    if (ok && written)
        *written = used;
    return ok;
}

} // namespace platform
