// Remote listings: MLSD lines, the Unix and DOS forms of LIST, and search patterns.
#include <QtTest>

#include "platform/FtpListing.h"

using platform::FtpEntry;

namespace {

// A fixed "now" for the Unix lines that give a time but no year.
const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// "name|size|d|modified" (d for a folder), or "-" for no entry.
QString described(const std::optional<FtpEntry>& entry)
{
    // No entry prints "-". Only attributes exactly equal to kFtpDirectory print "d", and an
    // invalid modified time prints as empty text, as in the MLSD link row.
    if (!entry)
        return "-";
    return QString("%1|%2|%3|%4")
        .arg(entry->name)
        .arg(entry->size)
        .arg(entry->attributes == platform::kFtpDirectory ? "d" : "")
        .arg(entry->modified.toString(Qt::ISODate));
}

} // namespace

class TestFtpListing : public QObject {
    Q_OBJECT
private slots:
    void listLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // An "HH:MM" line has no year, so the year comes from kNow: Jan 05 09:07 is before
        // 2024-03-10, so it gets 2024.
        QTest::newRow("unix file, time") << "-rw-r--r--   1 owner    group        1234 Jan 05 09:07 game.bas"
                                         << "game.bas|1234||2024-01-05T09:07:00Z";
        QTest::newRow("unix file, year") << "-rw-r--r--   1 owner    group        1234 Nov 30  2019 old.bas"
                                         << "old.bas|1234||2019-11-30T00:00:00Z";
        // Dec 24 18:00 in 2024 would be after kNow, so the parser takes the year before: 2023.
        QTest::newRow("unix time ahead of now is last year")
            << "-rw-r--r-- 1 owner group 5 Dec 24 18:00 xmas.txt" << "xmas.txt|5||2023-12-24T18:00:00Z";
        // A Unix folder keeps its listed size of 4096, whereas a DOS <DIR> line gives 0.
        QTest::newRow("unix folder") << "drwxr-xr-x   2 owner    group        4096 Mar  1 10:00 sprites"
                                     << "sprites|4096|d|2024-03-01T10:00:00Z";
        // Only one name column comes before the size here, and size and date are still found.
        QTest::newRow("unix, no group column") << "-rw-r--r-- 1 owner 77 Feb 29 23:59 leap day.bas"
                                               << "leap day.bas|77||2024-02-29T23:59:00Z";
        // The name starts right after one blank following the date. Its leading and trailing
        // blanks stay, so " two  blanks " keeps both.
        QTest::newRow("unix, blanks in the name kept")
            << "-rw-r--r-- 1 o g 3 Jan 1 2020  two  blanks " << " two  blanks |3||2020-01-01T00:00:00Z";
        // Owner "jan" and group "may" read like months, yet the date is taken from "Jun 2 2021"
        // next to the size.
        QTest::newRow("unix, owner named like a month")
            << "-rw-r--r-- 1 jan may 12 Jun 2 2021 f.txt" << "f.txt|12||2021-06-02T00:00:00Z";
        // A symbolic link counts as a folder. It is named without " -> target" and keeps the
        // link's own size of 11.
        QTest::newRow("symbolic link") << "lrwxrwxrwx   1 owner    group          11 Jan 10  2022 pub -> /srv/ftp/pub"
                                       << "pub|11|d|2022-01-10T00:00:00Z";
        // A '+' after the mode letters is accepted.
        QTest::newRow("unix, ACL mark") << "-rw-r--r--+  1 owner group 9 Jan 2 2020 acl.txt"
                                        << "acl.txt|9||2020-01-02T00:00:00Z";
        // DOS lines: 03:04PM becomes 15:04 and 12:00AM becomes 00:00. Two-digit years give 1999
        // for 99 and 2024 for 24.
        QTest::newRow("dos folder") << "01-15-24  03:04PM       <DIR>          Sprites"
                                    << "Sprites|0|d|2024-01-15T15:04:00Z";
        QTest::newRow("dos file") << "12-31-99  12:00AM              2048 old game.bas"
                                  << "old game.bas|2048||1999-12-31T00:00:00Z";
        // A four-digit year and a 24-hour time without AM/PM are read too.
        QTest::newRow("dos file, four-digit year, 24 hours") << "07-04-2023  17:30          10 a.txt"
                                                             << "a.txt|10||2023-07-04T17:30:00Z";
        // Lines that are not entries, including those missing a date or a name, give no entry.
        QTest::newRow("total line") << "total 24" << "-";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("garbage") << "Welcome to the server" << "-";
        QTest::newRow("mode without date") << "-rw-r--r-- 1 owner group 12 game.bas" << "-";
        QTest::newRow("date without name") << "-rw-r--r-- 1 owner group 12 Jan 5 09:07" << "-";
    }
    void listLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // kNow is passed so lines without a year resolve the same way on every run.
        QCOMPARE(described(platform::parseListLine(line, kNow)), expected);
    }

    void mlsdLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // MLSD facts come before "; " and the name after it. modify is yyyymmddhhmmss in UTC, and
        // in the next row the fraction ".123" is dropped and the fact names are accepted in any
        // letter case.
        QTest::newRow("file") << "modify=20240115150407;perm=radfwMT;size=6;type=file;unique=fe0; game.bas"
                              << "game.bas|6||2024-01-15T15:04:07Z";
        QTest::newRow("folder, upper-case facts") << "Type=dir;Modify=20200101000000.123; my sprites"
                                                  << "my sprites|0|d|2020-01-01T00:00:00Z";
        // An OS.unix=slink type counts as a folder. With no modify fact the time is invalid and
        // prints empty.
        QTest::newRow("symbolic link") << "type=OS.unix=slink:/x;size=1; link" << "link|1|d|";
        // The cdir and pdir entries are dropped, and so is a line with no facts.
        QTest::newRow("this folder") << "type=cdir;modify=20200101000000; ." << "-";
        QTest::newRow("parent folder") << "type=pdir; .." << "-";
        QTest::newRow("no facts") << "game.bas" << "-";
    }
    void mlsdLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(described(platform::parseMlsdLine(line)), expected);
    }

    void wholeListings()
    {
        const QByteArray unixListing = "total 8\r\n"
                                       "drwxr-xr-x 2 o g 4096 Jan 1 2020 .\r\n"
                                       "drwxr-xr-x 2 o g 4096 Jan 1 2020 ..\r\n"
                                       "-rw-r--r-- 1 o g 3 Jan 1 2020 a.txt\r\n"
                                       "-rw-r--r-- 1 o g 4 Jan 1 2020 b.txt\n";
        // false selects LIST parsing. Lines split on CR LF or a lone LF, and "total", "." and ".."
        // give no entries, which leaves 2 of the 5 lines.
        QList<FtpEntry> entries = platform::parseListing(unixListing, false, kNow);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].name, QString("a.txt"));
        QCOMPARE(entries[1].size, qint64(4));
        // A name in the Windows code page comes through; the listing says it was one.
        bool legacy = false;
        entries = platform::parseListing("type=file;size=1; caf\xe9.bas\r\n", true, kNow, &legacy);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].name, QString::fromUtf8("caf\xc3\xa9.bas"));
        QVERIFY(legacy);
        // The same name already in UTF-8 gives the same QString and sets legacy back to false, so
        // the flag is written on every call, not only set.
        entries = platform::parseListing("type=file;size=1; caf\xc3\xa9.bas\r\n", true, kNow, &legacy);
        QCOMPARE(entries[0].name, QString::fromUtf8("caf\xc3\xa9.bas"));
        QVERIFY(!legacy);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // "*.*" matches a name with no dot, and an empty pattern matches anything. Matching
        // ignores letter case, "?" needs exactly one character, and the whole name must match.
        QTest::newRow("everything") << "README" << "*.*" << true;
        QTest::newRow("empty pattern") << "a.bas" << "" << true;
        QTest::newRow("extension") << "game.bas" << "*.bas" << true;
        QTest::newRow("letter case") << "GAME.BAS" << "*.bas" << true;
        QTest::newRow("other extension") << "game.txt" << "*.bas" << false;
        QTest::newRow("one character") << "a1.bas" << "a?.bas" << true;
        QTest::newRow("one character, none") << "a.bas" << "a?.bas" << false;
        QTest::newRow("exact") << "notes.txt" << "notes.txt" << true;
        QTest::newRow("exact, longer name") << "notes.txt.bak" << "notes.txt" << false;
        QTest::newRow("star in the middle") << "game-final.bas" << "game*.bas" << true;
        // "*" first matches "a" and then must retry so that ".bas" matches the last extension.
        QTest::newRow("backtracking") << "a.bas.bas" << "*.bas" << true;
    }
    void patterns()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(platform::matchesFtpPattern(name, pattern), matches);
    }
};

// No application object is made, since parsing needs no event loop.
QTEST_APPLESS_MAIN(TestFtpListing)
#include "tst_ftplisting.moc"
