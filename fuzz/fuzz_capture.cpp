// Captured output on arbitrary bytes, as a compiler's output reaches the Debug Output panel:
// UTF-8 when the whole is valid, else each line UTF-8 when valid and Windows-1252 when not; a
// byte-order mark at the start is no text. Handed over in pieces cut anywhere (inside a
// character, between CR and LF), the text is the same as decoded whole; and nothing is lost:
// every line of the text gives back its line's bytes.
#include "FuzzSupport.h"
#include "platform/Shell.h"
#include "platform/Windows1252.h"

namespace {

// What stands between line-end characters (CR and LF), in order.
template <class View>
QList<View> linesOf(View text)
{
    QList<View> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

bool givesBack(QStringView line, QByteArrayView bytes, bool wholeIsUtf8)
{
    if (line.toUtf8() == bytes && (wholeIsUtf8 || platform::isValidUtf8(bytes)))
        return true;
    const QString text = line.toString();
    return !wholeIsUtf8 && !platform::isValidUtf8(bytes) && platform::fitsWindows1252(text)
           && platform::encodeWindows1252(text) == bytes;
}

} // namespace

// The first byte is the number of cuts (up to 7), each given by the next two bytes; the rest is
// the output.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t cuts = std::min<size_t>(data[0] % 8, (size - 1) / 2);
    const size_t head = 1 + 2 * cuts;
    const QByteArray bytes = fuzzsupport::bytesOf(data + head, size - head);
    QList<qsizetype> at;
    for (size_t i = 0; i < cuts; ++i)
        at.append(bytes.isEmpty() ? 0 : (data[1 + 2 * i] << 8 | data[2 + 2 * i]) % (bytes.size() + 1));
    std::sort(at.begin(), at.end());
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype cut : at) {
        pieces.append(bytes.sliced(from, cut - from));
        from = cut;
    }
    pieces.append(bytes.sliced(from));

    const QString whole = platform::decodeCapturedOutput(bytes);
    if (platform::decodeCapturedOutput(pieces) != whole)
        std::abort();

    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    const QList<QByteArrayView> byteLines = linesOf(text);
    const QList<QStringView> lines = linesOf(QStringView(whole));
    if (lines.size() != byteLines.size())
        std::abort();
    const bool utf8 = platform::isValidUtf8(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!givesBack(lines[i], byteLines[i], utf8))
            std::abort();
    return 0;
}
