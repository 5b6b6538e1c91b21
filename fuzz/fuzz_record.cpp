// The binary record reader (.lng, recent.rct, .ftp) on arbitrary bytes: no read may crash or
// read past the bytes, and what was read is written back and read again unchanged.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "platform/RecordCodec.h"

using platform::RecordReader;
using platform::RecordWriter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the record's layout: bit k set reads field k as an integer.
    const uint8_t layout = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    RecordReader reader(bytes);
    QList<QString> strings;
    QList<int16_t> numbers;
    QList<bool> isNumber;
    for (int field = 0; field < 17; ++field) {
        const bool number = (layout >> (field % 8)) & 1;
        if (number) {
            int16_t n = 0;
            if (!reader.readInt16(n))
                break;
            numbers << n;
        } else {
            QString s;
            if (!reader.readString(s))
                break;
            strings << s;
        }
        isNumber << number;
    }

    RecordWriter writer;
    qsizetype si = 0, ni = 0;
    for (bool number : isNumber) {
        if (number)
            writer.writeInt16(numbers[ni++]);
        else
            writer.writeString(strings[si++]);
    }
    if (writer.truncated())
        return 0;  // a Windows-1252 text that grew past 65535 bytes as UTF-8
    RecordReader again(writer.bytes());
    si = ni = 0;
    for (bool number : isNumber) {
        if (number) {
            int16_t n = 0;
            if (!again.readInt16(n) || n != numbers[ni++])
                std::abort();
        } else {
            QString s;
            if (!again.readString(s) || s != strings[si++])
                std::abort();
        }
    }
    if (!again.atEnd())
        std::abort();
    return 0;
}
