#pragma once
// Binary record files (.lng, recent.rct, .ftp): each string a 16-bit little-endian byte count
// then its bytes (UTF-8 written; invalid UTF-8 read as Windows-1252), each integer 2 bytes
// little-endian, in field order. A truncated record fails its read cleanly.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

class RecordWriter {
public:
    void writeString(const QString& s);
    void writeInt16(int16_t v);
    const QByteArray& bytes() const { return m_bytes; }
    // True when a string had more than 65535 bytes and was cut to fit its count.
    bool truncated() const { return m_truncated; }
private:
    QByteArray m_bytes;
    bool m_truncated = false;
};

class RecordReader {
public:
    explicit RecordReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    // Each read returns false (and leaves out unchanged) when the record is too short.
    bool readString(QString& out);
    bool readInt16(int16_t& out);
    bool atEnd() const { return m_pos >= m_bytes.size(); }
private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// Whole-file helpers; readRecordFile fails on a missing or non-regular file. With maxBytes
// given, no more than that many bytes are read from the file's start.
bool readRecordFile(const QString& path, QByteArray& bytes, qint64 maxBytes = -1);
bool writeRecordFile(const QString& path, const QByteArray& bytes);

} // namespace platform
