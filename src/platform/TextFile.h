#pragma once
// Plain text files: read as UTF-8 when valid, else Windows-1252; written back in the format
// they were read in (UTF-8 when Windows-1252 cannot hold the text). A UTF-8 byte-order mark is
// no part of the text: it is dropped on reading and written back in front of a file that had
// one. Line ends are kept as they are in the text. Only regular files are read.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <initializer_list>

namespace platform {

enum class TextEncoding { Utf8, Windows1252 };

// How a text file is stored.
struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;   // UTF-8 only
    TextFormat() = default;
    TextFormat(TextEncoding e, bool mark = false) : encoding(e), byteOrderMark(mark) {}
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct TextReadResult {
    bool ok = false;
    QString text;
    TextFormat format;
    QString error;
};

TextReadResult readTextFile(const QString& path);
// Decodes bytes by the rule above.
QString decodeText(const QByteArray& bytes, TextFormat* format = nullptr);
QByteArray encodeText(const QString& text, TextFormat format);
// Writes atomically (the old file stays whole when the write fails), falling back to a
// direct write only where the folder cannot hold a temporary file.
bool writeTextFile(const QString& path, const QString& text, TextFormat format,
                   QString* error = nullptr);
// A replaced file keeps its owner, group and mode where the system allows it. `error` gets
// the reason a write failed, in words a user can act on (a full disk, a file too large).
bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool writeBytesAtomically(const QString& path, std::initializer_list<QByteArrayView> pieces,
                          QString* error = nullptr);

// Where a large text goes as it is read: UTF-8 bytes appended piece by piece; `discard` drops
// everything appended so far. Before the first piece of each pass over the file, `reserve` (when
// set) is told how many bytes of UTF-8 the whole text takes (a Windows-1252 text counted as it
// grows) and may refuse them: the read then fails with nothing more appended.
struct Utf8Sink {
    std::function<void(QByteArrayView)> append;
    std::function<void()> discard;
    std::function<bool(qint64)> reserve;
};

struct TextStreamResult {
    bool ok = false;
    TextFormat format;
    QString error;
};

// Reads a text file by the rule above and hands its text over as UTF-8, piece by piece, so
// the file is never held whole beside its text: UTF-8 as read, Windows-1252 converted. When
// the file turns out to be Windows-1252 after some of it went over as UTF-8, the sink is told
// to discard it and the file is handed over again. Nothing reaches the sink when the file
// cannot be opened or its text is refused; after a failure later on, the sink holds part of
// the file.
TextStreamResult readTextFileAsUtf8(const QString& path, const Utf8Sink& sink);
// The lines of a text file as the editor counts them (see LineEndCounter), read from the file
// a chunk at a time; -1 when it cannot be read.
qint64 textFileLines(const QString& path);
// Writes UTF-8 text in `format` (atomically, as above). A Windows-1252 text with characters
// the code page lacks is written as UTF-8; `written` gets the format the file has now.
bool writeUtf8TextFile(const QString& path, QByteArrayView utf8, TextFormat format,
                       QString* error = nullptr, TextFormat* written = nullptr);

} // namespace platform
