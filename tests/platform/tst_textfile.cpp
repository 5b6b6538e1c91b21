// Plain text files: the UTF-8-or-Windows-1252 rule, writing back, and refusing non-files.
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

class tst_TextFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void put(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii") << QByteArray("a = 1\r\n") << QStringLiteral("a = 1\r\n") << true;
        QTest::newRow("utf-8 accents") << QByteArray("caf\xc3\xa9") << QStringLiteral(u"café") << true;
        QTest::newRow("1252 e acute") << QByteArray("caf\xe9") << QStringLiteral(u"café") << false;
        QTest::newRow("1252 euro and quotes")
            << QByteArray("\x80 \x93x\x94 \x85") << QStringLiteral(u"€ “x” …") << false;
        QTest::newRow("1252 undefined bytes keep their number")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d") << false;
        QTest::newRow("truncated utf-8 sequence is 1252")
            << QByteArray("ab\xc3") << QStringLiteral(u"ab\u00c3") << false;
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xef\xbb\xbfx") << QStringLiteral(u"\ufeffx") << true;
        QTest::newRow("empty") << QByteArray() << QString() << true;
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        TextEncoding encoding = utf8 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
        QCOMPARE(decodeText(bytes, &encoding), text);
        QCOMPARE(encoding, utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252);
        // Writing back in the same encoding gives the same bytes.
        QCOMPARE(encodeText(text, encoding), bytes);
    }

    void every1252ByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = decodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        QVERIFY(fitsWindows1252(text));
        QCOMPARE(encodeWindows1252(text), all);
    }

    void readsAndSavesBackInItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("1252 stays 1252")
            << QByteArray("r\xe9sum\xe9\r\n") << QStringLiteral(u"ü") << QByteArray("r\xe9sum\xe9\r\n\xfc");
        QTest::newRow("1252 gaining a character it lacks saves as utf-8")
            << QByteArray("r\xe9sum\xe9\n") << QStringLiteral(u"→") << QByteArray("r\xc3\xa9sum\xc3\xa9\n\xe2\x86\x92");
        QTest::newRow("utf-8 stays utf-8")
            << QByteArray("\xc3\xa9\r") << QStringLiteral(u"ü") << QByteArray("\xc3\xa9\r\xc3\xbc");
    }
    void readsAndSavesBackInItsEncoding()
    {
        QFETCH(QByteArray, original);
        QFETCH(QString, appended);
        QFETCH(QByteArray, saved);
        const QString file = path("doc.bas");
        put(file, original);
        TextReadResult read = readTextFile(file);
        QVERIFY(read.ok);
        QVERIFY(writeTextFile(file, read.text + appended, read.encoding));
        QCOMPARE(bytesOf(file), saved);
    }

    void nonFilesAreNotRead()
    {
        const QString fifo = path("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Would block forever if it opened the pipe.
        QVERIFY(!readTextFile(fifo).ok);
        QVERIFY(!readTextFile(m_dir.path()).ok);
        QVERIFY(!readTextFile(path("missing.txt")).ok);
        QVERIFY(!readTextFile(QStringLiteral("/dev/zero")).ok);
    }

    void failedWriteLeavesOldFileWhole()
    {
        const QString file = path("keep.txt");
        put(file, "old contents");
        // A path through a file as if it were a folder cannot be written.
        QString error;
        QVERIFY(!writeTextFile(file + "/child", QStringLiteral("x"), TextEncoding::Utf8, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(file), QByteArray("old contents"));
    }

    void savingThroughALinkKeepsTheLinkAndPermissions()
    {
        const QString target = path("target.bas");
        const QString link = path("link.bas");
        put(target, "old");
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));
        QVERIFY(writeTextFile(link, QStringLiteral("new"), TextEncoding::Utf8));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("new"));
        // Owner, group and others; the "user" bits only repeat the owner's for the caller.
        const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
        QCOMPARE(QFile::permissions(target) & ownerGroupOther, permissions);
    }

    void writesInPlaceWhereTheFolderIsReadOnly()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        put(file, "a");
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool written = writeTextFile(file, QStringLiteral("b"), TextEncoding::Utf8);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(written);
        QCOMPARE(bytesOf(file), QByteArray("b"));
    }
};

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
