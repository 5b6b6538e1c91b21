// Plain text files: the UTF-8-or-Windows-1252 rule, the byte-order mark, reading large files
// in pieces, writing back, refusing non-files, and line ends.
#include "platform/LineEnds.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

class tst_TextFile : public QObject {
    Q_OBJECT
private:
    // One temporary folder serves every test function in the run, so each test gives its files
    // names of their own; a name reused for a second fifo would make mkfifo fail on the existing
    // entry.
    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(file);
        // A file that cannot be opened yields a marker rather than an empty array, so QCOMPARE
        // tells a failed read apart from an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void put(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        // QVERIFY here returns from put only: the failure is recorded, but the calling test goes
        // on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves scope, so the bytes are on disk before the test reads
        // the file.
        f.write(bytes);
    }

private slots:
    void decode_data()
    {
        // Each row gives the file's bytes, the text they must decode to, and the encoding and
        // byte-order mark decodeText must report.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("mark");
        QTest::newRow("ascii") << QByteArray("a = 1\r\n") << QStringLiteral("a = 1\r\n") << true << false;
        QTest::newRow("utf-8 accents") << QByteArray("caf\xc3\xa9") << QStringLiteral(u"café") << true << false;
        QTest::newRow("1252 e acute") << QByteArray("caf\xe9") << QStringLiteral(u"café") << false << false;
        QTest::newRow("1252 euro and quotes")
            << QByteArray("\x80 \x93x\x94 \x85") << QStringLiteral(u"€ “x” …") << false << false;
        // These five byte values have no Windows-1252 character, and each decodes to the code
        // point of the same number, so every byte value still maps to one character.
        QTest::newRow("1252 undefined bytes keep their number")
            << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d") << false << false;
        // A UTF-8 lead byte with nothing after it makes the whole input invalid UTF-8, so every
        // byte is read as Windows-1252 and 0xC3 becomes U+00C3.
        QTest::newRow("truncated utf-8 sequence is 1252")
            << QByteArray("ab\xc3") << QStringLiteral(u"ab\u00c3") << false << false;
        QTest::newRow("byte-order mark is no part of the text")
            << QByteArray("\xef\xbb\xbfx") << QStringLiteral(u"x") << true << true;
        QTest::newRow("only a byte-order mark") << QByteArray("\xef\xbb\xbf") << QString() << true << true;
        // Only the first mark is dropped; the second one stays in the text as U+FEFF.
        QTest::newRow("a second mark is text")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << QStringLiteral(u"\ufeffx") << true << true;
        // In a file that is not valid UTF-8 the three mark bytes are no mark: each decodes as its
        // own Windows-1252 character, and no mark is reported.
        QTest::newRow("its bytes in a 1252 file are characters")
            << QByteArray("\xef\xbb\xbf\xe9") << QStringLiteral(u"ï»¿é") << false << false;
        // An empty input counts as UTF-8 without a mark.
        QTest::newRow("empty") << QByteArray() << QString() << true << false;
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        QFETCH(bool, mark);
        // The format starts as the opposite of the expected one in both fields, so the later
        // comparison proves decodeText set both fields instead of keeping what it was given.
        TextFormat format(utf8 ? TextEncoding::Windows1252 : TextEncoding::Utf8, !mark);
        QCOMPARE(decodeText(bytes, &format), text);
        QCOMPARE(format, TextFormat(utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252, mark));
        // Writing back in the same format gives the same bytes.
        QCOMPARE(encodeText(text, format), bytes);
    }

    // The byte-by-byte check agrees with Qt's decoder, which the rule was first written with.
    void utf8CheckAgreesWithTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii longer than a word") << QByteArray("0123456789abcdefghij");
        QTest::newRow("bad byte after a run of ascii") << QByteArray("0123456789\xff");
        QTest::newRow("two, three and four bytes") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("last before the surrogates") << QByteArray("\xed\x9f\xbf");
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf");
        QTest::newRow("lone continuation") << QByteArray("a\x80" "b");
        QTest::newRow("cut off") << QByteArray("a\xe2\x82");
        QTest::newRow("NUL") << QByteArray("a\0b", 3);
    }
    void utf8CheckAgreesWithTheDecoder()
    {
        QFETCH(QByteArray, bytes);
        // Stateless keeps no partial sequence for a later call, so a sequence cut off at the end
        // of the input counts as an error, and isValidUtf8 must reject it too.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The decoded text is thrown away; the call is made only so that hasError reflects the
        // whole input.
        const QString ignored = decoder(bytes);
        Q_UNUSED(ignored);
        QCOMPARE(isValidUtf8(bytes), !decoder.hasError());
    }

    // Large files are read in pieces of 1 MiB: a character cut by a piece's end, a byte-order
    // mark, and a file found to be Windows-1252 only after its first piece. Before each pass the
    // sink is offered the size of the text it will get: a Windows-1252 text counted as UTF-8.
    void readsLargeFilesInPieces_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("mark");
        // 1 << 20 is 1048576 bytes of 'a', exactly one piece.
        const QByteArray mib(1 << 20, 'a');
        // The euro sign's three bytes start at offset 1048575, so its first byte ends the first
        // piece and its other two begin the second.
        QTest::newRow("character across the end of a piece")
            << mib.left(mib.size() - 1) + "\xe2\x82\xac tail" << true << false;
        QTest::newRow("byte-order mark") << "\xef\xbb\xbf" + mib + "\xc3\xa9" << true << true;
        QTest::newRow("1252 byte in the second piece") << mib + "caf\xe9" << false << false;
        QTest::newRow("1252 bytes of every width") << "\x80\x81\x9f\xa0\xff" + mib << false << false;
        QTest::newRow("1252 byte-order-mark look-alike") << "\xef\xbb\xbf" + mib + "\xe9" << false << false;
        // A sequence cut off at the end of the file makes the whole file invalid UTF-8, so it is
        // read as Windows-1252.
        QTest::newRow("cut off at the very end") << mib + "\xe2\x82" << false << false;
        QTest::newRow("empty") << QByteArray() << true << false;
    }
    void readsLargeFilesInPieces()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(bool, mark);
        const QString file = path("large.bas");
        put(file, bytes);
        QByteArray received;
        int discards = 0;
        QList<qint64> offered;
        // The first callback collects the pieces, the second takes back everything collected so
        // far and counts how often, and the third records each size offered and accepts it.
        const Utf8Sink sink{[&](QByteArrayView piece) { received.append(piece); },
                            [&] { received.clear(); ++discards; },
                            [&](qint64 size) { offered.append(size); return true; }};
        const TextStreamResult result = readTextFileAsUtf8(file, sink);
        QVERIFY(result.ok);
        QCOMPARE(result.format, TextFormat(utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252, mark));
        // A UTF-8 file arrives as its own bytes less the mark; a Windows-1252 file arrives as the
        // whole file converted to UTF-8.
        const QByteArray expected = utf8 ? bytes.mid(mark ? 3 : 0) : windows1252ToUtf8(bytes);
        QCOMPARE(received.size(), expected.size());
        QVERIFY(received == expected);
        // Every Windows-1252 row expects exactly one discard, even the row whose very first byte
        // is not UTF-8.
        QCOMPARE(discards, utf8 ? 0 : 1);
        // A UTF-8 file is offered once, at its byte count; a Windows-1252 file is offered twice,
        // first at its byte count and then at its converted size. For "1252 byte in the second
        // piece" these are 1048580 and 1048581, since é takes one byte in the file and two in
        // UTF-8.
        const QList<qint64> sizes = utf8 ? QList<qint64>{bytes.size()} : QList<qint64>{bytes.size(), expected.size()};
        QCOMPARE(offered, sizes);
    }

    // A text the sink refuses is not handed over (the first piece of a Windows-1252 file, read
    // as UTF-8 before the file showed what it is, is discarded).
    void refusedTextIsNotHandedOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("taken");   // the sink takes texts shorter than this
        // These six bytes are offered as six, which the sink refuses at the first offer.
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\n") << qint64(6);
        // Five bytes are accepted at the first offer, but "café\n" takes six bytes as UTF-8, so
        // the second offer is refused.
        QTest::newRow("Windows-1252, larger as UTF-8") << QByteArray("caf\xe9\n") << qint64(6);
    }
    void refusedTextIsNotHandedOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, taken);
        const QString file = path("refused.bas");
        put(file, bytes);
        QByteArray received;
        const Utf8Sink sink{[&](QByteArrayView piece) { received.append(piece); },
                            [&] { received.clear(); },
                            [&](qint64 size) { return size < taken; }};
        const TextStreamResult result = readTextFileAsUtf8(file, sink);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // Nothing may remain collected: anything a first pass handed over has to have been taken
        // back through the discard callback.
        QCOMPARE(received, QByteArray());
    }

    void readingAPipeHandsOverNothing()
    {
        const QString fifo = path("pipe2");
        // mkfifo returns 0 on success; opening a fifo for reading with no writer would block, so
        // the test finishes only if the reader refuses it without opening it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        bool touched = false;
        const Utf8Sink sink{[&](QByteArrayView) { touched = true; }, [&] { touched = true; }};
        QVERIFY(!readTextFileAsUtf8(fifo, sink).ok);
        // A missing file fails the same way and must leave the sink untouched as well.
        QVERIFY(!readTextFileAsUtf8(path("missing"), sink).ok);
        QVERIFY(!touched);
    }

    void writesUtf8TextInItsFormat_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("windows1252");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("stillWindows1252");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << false << false << QByteArray("caf\xc3\xa9") << false;
        QTest::newRow("utf-8 with its mark")
            << QByteArray("caf\xc3\xa9") << false << true << QByteArray("\xef\xbb\xbf" "caf\xc3\xa9") << false;
        // The euro sign, U+20AC, has a Windows-1252 byte, 0x80, so the file stays Windows-1252.
        QTest::newRow("1252") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << true << false << QByteArray("caf\xe9 \x80") << true;
        // The arrow has no Windows-1252 byte, so the text is written unchanged as UTF-8 and the
        // format reported afterwards becomes UTF-8.
        QTest::newRow("1252 with a character it lacks")
            << QByteArray("caf\xc3\xa9 \xe2\x86\x92") << true << false << QByteArray("caf\xc3\xa9 \xe2\x86\x92") << false;
        QTest::newRow("1252 with a character beyond U+FFFF")
            << QByteArray("\xf0\x9f\x98\x80") << true << false << QByteArray("\xf0\x9f\x98\x80") << false;
    }
    void writesUtf8TextInItsFormat()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, windows1252);
        QFETCH(bool, mark);
        QFETCH(QByteArray, written);
        QFETCH(bool, stillWindows1252);
        const QString file = path("out.bas");
        TextFormat after;
        QVERIFY(writeUtf8TextFile(file, utf8, TextFormat(windows1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8, mark),
                                  nullptr, &after));
        QCOMPARE(bytesOf(file), written);
        // Only the encoding is checked here, not the mark.
        QCOMPARE(after.encoding, stillWindows1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8);
    }

    void every1252ByteRoundTrips()
    {
        QByteArray all;
        // Every byte value from 0 to 255, including those with no Windows-1252 character.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = decodeWindows1252(all);
        // 256 characters for 256 bytes: every byte decodes to exactly one UTF-16 unit.
        QCOMPARE(text.size(), 256);
        QVERIFY(fitsWindows1252(text));
        QCOMPARE(encodeWindows1252(text), all);
        // The same through UTF-8 bytes, as the editor converts.
        const QByteArray utf8 = windows1252ToUtf8(all);
        QCOMPARE(utf8, text.toUtf8());
        // A result that does not fit would come back as the placeholder and fail the comparison.
        QCOMPARE(utf8ToWindows1252(utf8).value_or("<no fit>"), all);
    }

    void readsAndSavesBackInItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QByteArray>("saved");
        // Only the appended ü is new, and it becomes 0xFC; the CR LF of the original is kept as it
        // was.
        QTest::newRow("1252 stays 1252")
            << QByteArray("r\xe9sum\xe9\r\n") << QStringLiteral(u"ü") << QByteArray("r\xe9sum\xe9\r\n\xfc");
        // A character without a Windows-1252 byte turns the whole file into UTF-8, so both é's
        // become C3 A9 as well.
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
        QVERIFY(writeTextFile(file, read.text + appended, read.format));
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
        // A device that never ends must be refused like a pipe rather than read.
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

        // A write the disk refuses half way (full, over a size limit) fails, and the file it
        // was writing keeps its old contents rather than the part that got written.
        {
            // UTF-8 for 1000 'x' takes 1000 bytes, well past the 64-byte limit; the block ends the
            // limit's scope before the old contents are read back.
            TestSupport::FileSizeLimit limit(64);
            error.clear();
            QVERIFY(!writeTextFile(file, QString(1000, 'x'), TextEncoding::Utf8, &error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(bytesOf(file), QByteArray("old contents"));
    }

    void savingThroughALinkKeepsTheLinkAndPermissions()
    {
        const QString target = path("target.bas");
        const QString link = path("link.bas");
        put(target, "old");
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther;
        // Owner read, write and execute plus read for others, with no group bits; the masked
        // comparison below also checks that the save added none.
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));
        QVERIFY(writeTextFile(link, QStringLiteral("new"), TextEncoding::Utf8));
        // Still a link after the save, so the write went into the target rather than putting a
        // plain file in the link's place.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("new"));
        // Owner, group and others; the "user" bits only repeat the owner's for the caller.
        const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
        QCOMPARE(QFile::permissions(target) & ownerGroupOther, permissions);
    }

    void writesInPlaceWhereTheFolderIsReadOnly()
    {
        // When this returns true, this run goes no further.
        if (TestSupport::rerunUnprivileged())
            return;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        put(file, "a");
        // With read and execute only, no new entry can be made in the folder, so the write can
        // succeed only by changing the existing file.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool written = writeTextFile(file, QStringLiteral("b"), TextEncoding::Utf8);
        // Write permission comes back before any check, so a failing QVERIFY still leaves the
        // temporary folder removable.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(written);
        QCOMPARE(bytesOf(file), QByteArray("b"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("asCrLf");
        // A text without line ends reports LF.
        QTest::newRow("none") << "abc" << int(LineEnd::Lf) << "abc";
        QTest::newRow("CR LF first") << "a\r\nb\nc\rd" << int(LineEnd::CrLf) << "a\r\nb\r\nc\r\nd";
        // The first end is a lone CR, so CR is reported even though a CR LF follows.
        QTest::newRow("lone CR first") << "a\rb\r\n" << int(LineEnd::Cr) << "a\r\nb\r\n";
        QTest::newRow("LF first") << "a\nb\r\n" << int(LineEnd::Lf) << "a\r\nb\r\n";
        // A CR at the very end counts as CR; there is no LF after it to wait for.
        QTest::newRow("CR at the very end") << "a\r" << int(LineEnd::Cr) << "a\r\n";
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(QString, asCrLf);
        // Both the UTF-16 and the UTF-8 forms must report the same first line end.
        QCOMPARE(int(firstLineEnd(QStringView(text))), first);
        QCOMPARE(int(firstLineEnd(QByteArrayView(text.toUtf8()))), first);
        QCOMPARE(withLineEnds(text, LineEnd::CrLf), asCrLf);
        // The CR form is the CR LF form with each CR LF turned into a lone CR.
        QCOMPARE(withLineEnds(text, LineEnd::Cr), QString(asCrLf).replace("\r\n", "\r"));
        QCOMPARE(withLineEnds(text, LineEnd::Lf), toLineFeeds(text));
    }
};

// A QCoreApplication is enough: these tests create no widgets.
QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
