#pragma once
// The Windows-1252 character set, which Qt has no codec for, and UTF-8 checked and converted as
// bytes. Text files and records written by Windows programs arrive in Windows-1252; the editor
// holds its text as UTF-8 bytes, so large files are converted without passing through a string.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// Every byte decodes to one character; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so a
// decode followed by an encode gives back the same bytes.
QString decodeWindows1252(const QByteArray& bytes);
// True when every character of text has a Windows-1252 byte.
bool fitsWindows1252(const QString& text);
// Characters without a Windows-1252 byte become "?"; check fitsWindows1252 first.
QByteArray encodeWindows1252(const QString& text);

// True when bytes are valid UTF-8: no overlong form, no encoded surrogate, nothing above
// U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(QByteArrayView bytes);
// Valid UTF-8 as text, every character kept: QString::fromUtf8 drops a U+FEFF at the start,
// taking it for a byte-order mark.
QString utf8Text(QByteArrayView utf8);
// The length of the longest start of bytes that does not end inside a UTF-8 sequence, so text
// read in pieces can be checked piece by piece.
qsizetype wholeUtf8Prefix(QByteArrayView bytes);

// Windows-1252 bytes as UTF-8 (by the decoding rule above).
QByteArray windows1252ToUtf8(QByteArrayView bytes);
// The length of windows1252ToUtf8(bytes), counted without converting.
qint64 windows1252Utf8Size(QByteArrayView bytes);
// Valid UTF-8 as Windows-1252 bytes; nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8);

} // namespace platform
