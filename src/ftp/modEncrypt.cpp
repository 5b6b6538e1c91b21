/*
 * Converts FTP passwords between their plain text and their stored forms. Writing always produces
 * the protected form: UTF-8 bytes sealed by platform::protectForUser, Base64-encoded behind
 * kProtectedMarker. Reading checks for the marker and either opens a sealed form or falls back to
 * the plain Base64 decoder, which shares decodeBytes with it.
 */
#include "ftp/modEncrypt.h"

#include "platform/FtpSecrets.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <optional>

namespace modEncrypt {
namespace {

// Gives the position of c in the standard Base64 alphabet: A-Z are 0-25, a-z are 26-51, digits are
// 52-61, then + and /. Anything else gives -1, '=' included, which decodeBytes handles itself.
int alphabetIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    return -1;
}

// The bytes a Base64 text encodes, each group of four decoded by itself, so "=" ends only
// its own group. nullopt for a text that is not Base64 (an empty one included).
std::optional<QByteArray> decodeBytes(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            kept += c;
    }
    // Blanks and line breaks are dropped before the length check, so a line-wrapped text still
    // counts as whole groups.
    if (kept.isEmpty() || kept.size() % 4 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(kept.size() / 4 * 3);
    for (qsizetype g = 0; g < kept.size(); g += 4) {
        int values[4];
        for (int i = 0; i < 4; ++i) {
            const QChar c = kept[g + i];
            if (c == QLatin1Char('=')) {
                // A group needs its first two characters to give even one byte.
                if (i < 2)
                    return std::nullopt;
                values[i] = 0;
                continue;
            }
            values[i] = alphabetIndex(c);
            if (values[i] < 0)
                return std::nullopt;
        }
        // Example: the group "AB==" gives indices 0, 1, 0, 0, so bits is 4096. The top byte (bits
        // >> 16) is 0, and the two '=' suppress the other two bytes, so the group yields one byte.
        const quint32 bits = quint32(values[0]) << 18 | quint32(values[1]) << 12 | quint32(values[2]) << 6
                             | quint32(values[3]);
        bytes += char(bits >> 16);
        if (kept[g + 2] != QLatin1Char('='))
            bytes += char((bits >> 8) & 0xFF);
        if (kept[g + 3] != QLatin1Char('='))
            bytes += char(bits & 0xFF);
    }
    return bytes;
}

} // namespace

QString Base64Encode(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Windows-1252 bytes are used when every character fits that code page, and UTF-8 otherwise.
    // Base64Decode leaves the choice of decoding to platform::decodeText.
    const QByteArray bytes =
        platform::fitsWindows1252(text) ? platform::encodeWindows1252(text) : text.toUtf8();
    return QString::fromLatin1(bytes.toBase64());
}

QString Base64Decode(const QString& text)
{
    const auto bytes = decodeBytes(text);
    return bytes ? platform::decodeText(*bytes) : QString();
}

bool IsProtected(const QString& stored)
{
    return stored.startsWith(QChar(kProtectedMarker));
}

QString EncodePassword(const QString& password, QString* error)
{
    if (password.isEmpty())
        return QString();
    const auto sealed = platform::protectForUser(password.toUtf8(), error);
    if (!sealed)
        return QString();
    return QChar(kProtectedMarker) + QString::fromLatin1(sealed->toBase64());
}

QString DecodePassword(const QString& stored, QString* error)
{
    if (stored.isEmpty())
        return QString();
    if (!IsProtected(stored))
        return Base64Decode(stored);
    // The sealed bytes are binary, so they go through decodeBytes directly rather than
    // Base64Decode, which would turn them into text.
    const auto sealed = decodeBytes(stored.mid(1));
    if (!sealed)
        return QString();
    const auto plain = platform::unprotectForUser(*sealed, error);
    return plain ? platform::utf8Text(*plain) : QString();
}

} // namespace modEncrypt
