#pragma once
// The Windows-1252 character set, which Qt has no codec for. Text files and records written
// by Windows programs arrive in it.
#include <QByteArray>
#include <QString>

namespace platform {

// Every byte decodes to one character; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so a
// decode followed by an encode gives back the same bytes.
QString decodeWindows1252(const QByteArray& bytes);
// True when every character of text has a Windows-1252 byte.
bool fitsWindows1252(const QString& text);
// Characters without a Windows-1252 byte become "?"; check fitsWindows1252 first.
QByteArray encodeWindows1252(const QString& text);
// True when bytes are valid UTF-8.
bool isValidUtf8(const QByteArray& bytes);

} // namespace platform
