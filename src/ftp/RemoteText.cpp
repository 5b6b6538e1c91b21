#include "ftp/RemoteText.h"

#include "platform/Windows1252.h"

// A Windows-1252 format becomes UTF-8 when the text holds a character outside that encoding; any
// other format stays as it is.
QByteArray RemoteFileBytes(const QString& text, platform::TextFormat& format)
{
    if (format.encoding == platform::TextEncoding::Windows1252 && !platform::fitsWindows1252(text))
        format = platform::TextFormat(platform::TextEncoding::Utf8);
    return platform::encodeText(text, format);
}
