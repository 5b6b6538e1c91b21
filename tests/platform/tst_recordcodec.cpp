// Binary record files: layout, round trip, short records and Windows-1252 strings.
#include "platform/RecordCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

// Records are checked as little-endian 16-bit counts followed by bytes, in memory and on disk.
class tst_RecordCodec : public QObject {
    Q_OBJECT
private slots:
    void layoutIsCountThenBytes()
    {
        RecordWriter w;
        w.writeString(QStringLiteral("ab"));
        w.writeInt16(-2);
        w.writeString(QString());
        w.writeInt16(0x1234);
        // Each string is its byte count then its bytes, with no terminator: "ab" is 02 00 61 62,
        // -2 is fe ff, the empty string a bare 00 00 and 0x1234 is 34 12, ten bytes in all.
        QCOMPARE(w.bytes(), QByteArray("\x02\x00" "ab" "\xfe\xff" "\x00\x00" "\x34\x12", 10));
    }

    void roundTrip()
    {
        RecordWriter w;
        // A string may start with U+FEFF: in a record it is a character like any other.
        const QString texts[] = {QStringLiteral("plain"), QString(), QStringLiteral(u"ümlaut €"),
                                 QString(40000, 'x'), QStringLiteral(u"\uFEFFmark")};
        for (const QString& t : texts)
            w.writeString(t);
        w.writeInt16(32767);
        w.writeInt16(-32768);
        // truncated reports whether any string had to be cut to fit its count; none did here.
        QVERIFY(!w.truncated());

        RecordReader r(w.bytes());
        for (const QString& t : texts) {
            QString s;
            QVERIFY(r.readString(s));
            QCOMPARE(s, t);
        }
        int16_t a = 0, b = 0;
        QVERIFY(r.readInt16(a));
        QVERIFY(r.readInt16(b));
        QCOMPARE(a, int16_t(32767));
        QCOMPARE(b, int16_t(-32768));
        QVERIFY(r.atEnd());
    }

    void shortRecordsFailCleanly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("half a count") << QByteArray("\x05", 1);
        QTest::newRow("count longer than the bytes") << QByteArray("\x05\x00" "abc", 5);
        // The largest count with nothing behind it must fail rather than read past the end.
        QTest::newRow("count of 65535 with nothing after") << QByteArray("\xff\xff", 2);
    }
    void shortRecordsFailCleanly()
    {
        QFETCH(QByteArray, bytes);
        RecordReader r(bytes);
        QString s = QStringLiteral("untouched");
        QVERIFY(!r.readString(s));
        QCOMPARE(s, QStringLiteral("untouched"));
        // The failed read consumed nothing: the integer under it is still there to read.
        if (bytes.size() >= 2) {
            int16_t v = 0;
            QVERIFY(r.readInt16(v));
        }
    }

    void invalidUtf8ReadsAsWindows1252()
    {
        // The four bytes are not valid UTF-8, so the whole string is read as Windows-1252, giving
        // the four characters expected below.
        RecordReader r(QByteArray("\x04\x00" "\x93" "a" "\x94" "\xe9", 6));
        QString s;
        QVERIFY(r.readString(s));
        QCOMPARE(s, QStringLiteral(u"“a”é"));
    }

    void overlongStringIsCutAtACharacterBoundary()
    {
        RecordWriter w;
        // 32768 two-byte characters: 65536 bytes, one more than a count can say.
        w.writeString(QString(32768, QChar(0xE9)));
        // The cut drops the last whole character, leaving 32767 × 2 = 65534 bytes rather than
        // 65535 with half a character.
        QVERIFY(w.truncated());
        RecordReader r(w.bytes());
        QString s;
        QVERIFY(r.readString(s));
        QCOMPARE(s, QString(32767, QChar(0xE9)));
        QVERIFY(r.atEnd());
    }

    void files()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recent.rct"));
        QByteArray bytes;
        QVERIFY(!readRecordFile(path, bytes));
        QVERIFY(writeRecordFile(path, QByteArray("\x01\x00z", 3)));
        QVERIFY(readRecordFile(path, bytes));
        QCOMPARE(bytes, QByteArray("\x01\x00z", 3));

        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        // Neither a named pipe nor a folder is read; readRecordFile must refuse both.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!readRecordFile(fifo, bytes));
        QVERIFY(!readRecordFile(dir.path(), bytes));
    }
};

// No GUI is needed, so only a core application is created.
QTEST_GUILESS_MAIN(tst_RecordCodec)
#include "tst_recordcodec.moc"
