// Text decoding on arbitrary bytes: UTF-8 when valid, else Windows-1252, a UTF-8 byte-order
// mark no part of the text. Read from a file piece by piece, the text is the same as decoded
// whole, and encoding it in the format it was read in gives the bytes back.
#include "FuzzSupport.h"
#include "platform/TextFile.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_text", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    TextFormat format;
    const QString text = decodeText(bytes, &format);
    if (format.byteOrderMark && (format.encoding != TextEncoding::Utf8 || !bytes.startsWith("\xEF\xBB\xBF")))
        std::abort();
    if (encodeText(text, format) != bytes)
        std::abort();

    const QString path = fuzzsupport::writeInput(QStringLiteral("fuzz.txt"), bytes);
    const TextReadResult whole = readTextFile(path);
    if (!whole.ok || whole.text != text || !(whole.format == format))
        std::abort();
    QByteArray streamed;
    const TextStreamResult result = readTextFileAsUtf8(
        path, {[&](QByteArrayView piece) { streamed.append(piece); }, [&] { streamed.clear(); }});
    if (!result.ok || !(result.format == format) || streamed != text.toUtf8())
        std::abort();
    return 0;
}
