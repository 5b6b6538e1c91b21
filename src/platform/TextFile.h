#pragma once
// Plain text files: read as UTF-8 when valid, else Windows-1252; written back in the
// encoding they were read with (UTF-8 when Windows-1252 cannot hold the text). Line ends
// are kept as they are in the text. Only regular files are read.
#include <QByteArray>
#include <QString>

namespace platform {

enum class TextEncoding { Utf8, Windows1252 };

struct TextReadResult {
    bool ok = false;
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    QString error;
};

TextReadResult readTextFile(const QString& path);
// Decodes bytes by the rule above.
QString decodeText(const QByteArray& bytes, TextEncoding* encoding = nullptr);
QByteArray encodeText(const QString& text, TextEncoding encoding);
// Writes atomically (the old file stays whole when the write fails), falling back to a
// direct write only where the folder cannot hold a temporary file.
bool writeTextFile(const QString& path, const QString& text, TextEncoding encoding,
                   QString* error = nullptr);
bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
