#include "platform/RecordCodec.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QFile>

namespace platform {

void RecordWriter::writeString(const QString& s)
{
    QByteArray bytes = s.toUtf8();
    // The count field holds at most 65535 bytes; a longer string is cut at a character
    // boundary rather than leaving a count that disagrees with the bytes.
    if (bytes.size() > 0xFFFF) {
        qsizetype cut = 0xFFFF;
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
        m_truncated = true;
    }
    writeInt16(static_cast<int16_t>(static_cast<uint16_t>(bytes.size())));
    m_bytes.append(bytes);
}

void RecordWriter::writeInt16(int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    m_bytes.append(char(u & 0xFF));
    m_bytes.append(char(u >> 8));
}

bool RecordReader::readInt16(int16_t& out)
{
    if (m_bytes.size() - m_pos < 2)
        return false;
    const auto lo = static_cast<unsigned char>(m_bytes[m_pos]);
    const auto hi = static_cast<unsigned char>(m_bytes[m_pos + 1]);
    out = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    m_pos += 2;
    return true;
}

bool RecordReader::readString(QString& out)
{
    const qsizetype start = m_pos;
    int16_t raw = 0;
    if (!readInt16(raw))
        return false;
    const qsizetype count = static_cast<uint16_t>(raw);
    if (m_bytes.size() - m_pos < count) {
        m_pos = start;
        return false;
    }
    const QByteArray bytes = m_bytes.mid(m_pos, count);
    m_pos += count;
    out = isValidUtf8(bytes) ? utf8Text(bytes) : decodeWindows1252(bytes);
    return true;
}

bool readRecordFile(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    if (!isRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A read of maxBytes would set aside that much memory however short the file is.
    QByteArray all = maxBytes < 0 ? file.readAll() : file.read(qMin(maxBytes, file.size()));
    if (file.error() != QFileDevice::NoError)
        return false;
    bytes = std::move(all);
    return true;
}

bool writeRecordFile(const QString& path, const QByteArray& bytes)
{
    return writeBytesAtomically(path, bytes);
}

} // namespace platform
