/*
 * Converts between Windows-1252 bytes, QString and UTF-8 bytes, and checks UTF-8 byte by byte.
 * Bytes 0x80..0x9F map through a 32-entry table, and every other byte is the code point of the
 * same value. Encoding a character checks that identity range first and otherwise searches the
 * table. The UTF-8 routines work from the lead byte's sequence length and the allowed range of the
 * second byte, so large buffers are checked and converted without building a QString.
 */
#include "platform/Windows1252.h"

#include <QStringDecoder>
#include <cstring>

namespace platform {
namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Any byte outside 0x80..0x9F is its own code point; for example, 0xE9 gives U+00E9.
char16_t charFor(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b);
}

// The byte of one character, or -1 when the code page has none.
int byteFor(char32_t c)
{
    // The table holds the control characters 0x81, 0x8D and the rest at their own positions, so
    // the search finds their bytes too and a decode followed by an encode gives back the same
    // bytes.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 could
    // only start code points beyond U+10FFFF, so they give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The range the second byte of a sequence must lie in; it rules out overlong forms, encoded
// surrogates and code points above U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    // For example, 0xE0 0x9F is rejected as overlong, and 0xED 0xA0 is rejected because it would
    // encode a surrogate.
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// A char16_t never exceeds 0xFFFF, so three bytes suffice; for example, 0xE9 becomes 0xC3 0xA9.
void appendUtf8(QByteArray& out, char16_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = QChar(charFor(static_cast<unsigned char>(b)));
    return text;
}

bool fitsWindows1252(const QString& text)
{
    for (const QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteFor(c.unicode());
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QString utf8Text(QByteArrayView utf8)
{
    // ConvertInitialBom turns a leading U+FEFF into a character instead of skipping it.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII, the bulk of a source file, eight bytes at a time.
        if (i + 8 <= n) {
            quint64 word;
            // memcpy reads the eight bytes without needing aligned access. If any of them has its
            // high bit set, the loop checks just the one sequence at i and then tries a whole word
            // again.
            std::memcpy(&word, p + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = p[i];
        const int length = sequenceLength(lead);
        // A continuation byte or invalid lead gives length 0, and a sequence running past the end
        // counts as invalid, so a cut-off tail fails.
        if (length == 0 || i + length > n)
            return false;
        if (length > 1) {
            if (!secondByteFits(lead, p[i + 1]))
                return false;
            for (int k = 2; k < length; ++k)
                if (!isContinuation(p[i + k]))
                    return false;
        }
        i += length;
    }
    return true;
}

qsizetype wholeUtf8Prefix(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // A sequence is at most four bytes: its lead is among the last four.
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        if (isContinuation(p[i]))
            continue;
        const int length = sequenceLength(p[i]);
        return length > 0 && i + length > n ? i : n;
    }
    return n;
}

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x80)
            out.append(b);
        else
            appendUtf8(out, charFor(u));
    }
    return out;
}

qint64 windows1252Utf8Size(QByteArrayView bytes)
{
    qint64 size = bytes.size();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80)
            size += charFor(u) < 0x800 ? 1 : 2;
    }
    return size;
}

std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            out.append(char(lead));
            ++i;
            continue;
        }
        const int length = sequenceLength(lead);
        // A length below 2 is a continuation byte or an invalid lead.
        if (length < 2 || length > 3 || i + length > n)
            return std::nullopt;   // four bytes: beyond the code page, as is anything broken
        // The lead keeps five payload bits for two bytes and four for three, and each following
        // byte adds six. For example, 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9, which becomes
        // byte 0xE9.
        char32_t c = length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (p[i + k] & 0x3F);
        const int b = byteFor(c);
        if (b < 0)
            return std::nullopt;
        out.append(char(b));
        i += length;
    }
    return out;
}

} // namespace platform
