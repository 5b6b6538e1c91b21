// The recent-files list: its file's exact bytes, the six menu items, and reading the file back.
#include <QAction>
#include <QtTest>
#include <memory>

#include "app/modRecent.h"
#include "platform/ProgramFolder.h"

using modApp::RecentFiles;

namespace {

// Encodes one entry as it is stored in the file: a two-byte little-endian byte count, then the
// bytes; "/a", for example, gives 02 00 2F 61.
QByteArray entry(const QByteArray& bytes)
{
    QByteArray out;
    out.append(char(bytes.size() & 0xff));
    out.append(char((bytes.size() >> 8) & 0xff));
    return out + bytes;
}

// A record always holds six entries, with missing ones written as a zero count alone, so an empty
// record is 12 bytes and record({"/a"}) is 4 + 5 * 2 = 14.
QByteArray record(const QList<QByteArray>& entries)
{
    QByteArray out;
    for (int i = 0; i < 6; ++i)
        out += entry(i < entries.size() ? entries.at(i) : QByteArray());
    return out;
}

} // namespace

// Checks modApp's recent-files list against the file it writes under the program folder's temp
// folder and against six menu actions that the test owns and hands to SetRecentMenu.
class TestRecent : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bytesAndMenuAfterAdditions();
    void seventhAdditionDropsTheFirst();
    void fileIsNeverShortened();
    void fileIsReplacedWhole();
    void loadShowsStoredEntries();
    void loadRefusesShortOrMissingFile_data();
    void loadRefusesShortOrMissingFile();
    void addWithoutTempFolderKeepsMenu();
    void captionShowsEveryCharacter();

private:
    QByteArray fileBytes() const;
    void writeFile(const QByteArray& bytes) const;
    QStringList captions() const;
    QList<bool> visibility() const;

    std::unique_ptr<QTemporaryDir> dir;
    // The six actions given to SetRecentMenu; cleanup detaches them from modApp before the next
    // init deletes them.
    std::vector<std::unique_ptr<QAction>> items;
};

void TestRecent::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // The recent file lives in this temp folder (see bytesAndMenuAfterAdditions), and
    // addWithoutTempFolderKeepsMenu removes it to make writing fail.
    QVERIFY(QDir(dir->path()).mkdir("temp"));
    platform::setProgramFolder(dir->path());
    // RecentFiles is global, so it is cleared to keep one test's entries out of the next.
    RecentFiles = {};
    // As designed: item 0 visible with an empty caption, items 1 to 5 hidden.
    items.clear();
    std::array<QAction*, 6> menu{};
    for (int k = 0; k < 6; ++k) {
        items.push_back(std::make_unique<QAction>());
        items.back()->setVisible(k == 0);
        menu[k] = items.back().get();
    }
    modApp::SetRecentMenu(menu);
}

void TestRecent::cleanup()
{
    modApp::SetRecentMenu({});
    RecentFiles = {};
}

QByteArray TestRecent::fileBytes() const
{
    QFile f(modApp::RecentFilesPath());
    // A missing file reads as a marker text, not as empty bytes, so that it cannot equal an
    // expected empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void TestRecent::writeFile(const QByteArray& bytes) const
{
    QFile f(modApp::RecentFilesPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList TestRecent::captions() const
{
    QStringList out;
    for (const auto& a : items)
        out << a->text();
    return out;
}

QList<bool> TestRecent::visibility() const
{
    QList<bool> out;
    for (const auto& a : items)
        out << a->isVisible();
    return out;
}

void TestRecent::bytesAndMenuAfterAdditions()
{
    QCOMPARE(modApp::RecentFilesPath(), dir->path() + "/temp/recent.rct");
    QVERIFY(modApp::AddRecentFile("/home/u/a.bas"));
    QCOMPARE(fileBytes(), record({"/home/u/a.bas"}));
    QVERIFY(modApp::AddRecentFile("/b.txt"));
    // The same path twice in a row is listed twice.
    QVERIFY(modApp::AddRecentFile("/b.txt"));
    // The newest path comes first, and items with no entry stay hidden.
    QCOMPARE(fileBytes(), record({"/b.txt", "/b.txt", "/home/u/a.bas"}));
    QCOMPARE(captions(), QStringList({"/b.txt", "/b.txt", "/home/u/a.bas", "", "", ""}));
    QCOMPARE(visibility(), QList<bool>({true, true, true, false, false, false}));
    QCOMPARE(modApp::RecentMenuPath(2), QStringLiteral("/home/u/a.bas"));
    // An index past the listed entries gives an empty path.
    QCOMPARE(modApp::RecentMenuPath(3), QString());

    // Names are written as UTF-8, the count being the number of bytes.
    QVERIFY(modApp::AddRecentFile(QString::fromUtf8("/Übung.bas")));
    // "Ü" takes two bytes in UTF-8, so the name is 1 + 2 + 8 = 11 bytes and its entry, count
    // included, is the first 13 bytes of the file.
    QCOMPARE(fileBytes().left(13), entry("/\xc3\x9c" "bung.bas"));
}

void TestRecent::seventhAdditionDropsTheFirst()
{
    for (int i = 1; i <= 7; ++i)
        QVERIFY(modApp::AddRecentFile(QStringLiteral("/p%1").arg(i)));
    // Each addition goes to the front, so the seventh pushes the oldest, "/p1", off the end.
    QCOMPARE(fileBytes(), record({"/p7", "/p6", "/p5", "/p4", "/p3", "/p2"}));
    QCOMPARE(captions(), QStringList({"/p7", "/p6", "/p5", "/p4", "/p3", "/p2"}));
    QCOMPARE(visibility(), QList<bool>(6, true));
}

void TestRecent::fileIsNeverShortened()
{
    const QByteArray stale(100, 'x');
    writeFile(stale);
    QVERIFY(modApp::AddRecentFile("/a"));
    const QByteArray rec = record({"/a"});
    // The new 14-byte record overwrites only the start, and the file keeps its 100 bytes with 86
    // stale ones after it.
    QCOMPARE(fileBytes(), rec + stale.mid(rec.size()));

    // The stale tail is never read back.
    RecentFiles = {};
    // Loading reads the six entries and stops, so the stale tail does not cause a failure.
    QVERIFY(modApp::LoadRecentFiles());
    QCOMPARE(RecentFiles.entries[0], QStringLiteral("/a"));
    QCOMPARE(RecentFiles.entries[1], QString());
}

// A reader that holds the old file keeps reading the old record whole; the new one appears at
// once in a file of its own, never written piece by piece over the old.
void TestRecent::fileIsReplacedWhole()
{
    // 16 bytes of record followed by a 20-byte tail.
    const QByteArray old = record({"/old"}) + QByteArray(20, 'x');
    writeFile(old);
    QFile reader(dir->filePath("temp/recent.rct"));
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QVERIFY(modApp::AddRecentFile("/new"));
    // The reader opened before the addition still sees the old bytes in full, so the addition puts
    // a new file in place rather than writing into the open one.
    QCOMPARE(reader.readAll(), old);
    const QByteArray rec = record({"/new"});
    // The new file still carries the old file's bytes beyond the new record.
    QCOMPARE(fileBytes(), rec + old.mid(rec.size()));
}

void TestRecent::loadShowsStoredEntries()
{
    writeFile(record({"/one", "/two", "/three"}));
    QVERIFY(modApp::LoadRecentFiles());
    QCOMPARE(captions(), QStringList({"/one", "/two", "/three", "", "", ""}));
    QCOMPARE(visibility(), QList<bool>({true, true, true, false, false, false}));
    // Reading changes nothing in the file.
    QCOMPARE(fileBytes(), record({"/one", "/two", "/three"}));
}

void TestRecent::loadRefusesShortOrMissingFile_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    // The three entries take 6 + 6 + 8 = 20 bytes, and the three empty counts add 6, for 26 in
    // all.
    const QByteArray whole = record({"/one", "/two", "/three"});
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    // Cut at 20 bytes, the three entries are whole but the three empty counts are gone.
    QTest::newRow("three entries only") << true << whole.left(entry("/one").size() * 2 + entry("/three").size());
    // Three bytes hold the first count and a single byte of "/one".
    QTest::newRow("cut inside an entry") << true << whole.left(3);
    QTest::newRow("cut inside a count") << true << whole.left(whole.size() - 1);
}

void TestRecent::loadRefusesShortOrMissingFile()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    if (present)
        writeFile(bytes);
    // A failed load must leave the list as it was, which this entry shows.
    RecentFiles.entries[0] = "/kept";
    QString error;
    QVERIFY(!modApp::LoadRecentFiles(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(RecentFiles.entries[0], QStringLiteral("/kept"));
    // The menu keeps the state set in init: every caption empty, only item 0 shown.
    QCOMPARE(captions(), QStringList(6, QString()));
    QCOMPARE(visibility(), QList<bool>({true, false, false, false, false, false}));
}

void TestRecent::addWithoutTempFolderKeepsMenu()
{
    QVERIFY(modApp::AddRecentFile("/first"));
    QVERIFY(QDir(dir->path() + "/temp").removeRecursively());
    QString error;
    // With the folder gone the file cannot be written, and the call reports the failure as false
    // with a message.
    QVERIFY(!modApp::AddRecentFile("/second", &error));
    QVERIFY(!error.isEmpty());
    // The list moved on, the menu did not.
    QCOMPARE(RecentFiles.entries[0], QStringLiteral("/second"));
    QCOMPARE(RecentFiles.entries[1], QStringLiteral("/first"));
    QCOMPARE(captions(), QStringList({"/first", "", "", "", "", ""}));
    QCOMPARE(modApp::RecentMenuPath(0), QStringLiteral("/first"));
}

void TestRecent::captionShowsEveryCharacter()
{
    QVERIFY(modApp::AddRecentFile("/games/Cops & Robbers.bas"));
    // A single "&" in an action's text would mark a shortcut letter, so the caption doubles it to
    // show it; RecentMenuPath still gives the path as added.
    QCOMPARE(items[0]->text(), QStringLiteral("/games/Cops && Robbers.bas"));
    QCOMPARE(modApp::RecentMenuPath(0), QStringLiteral("/games/Cops & Robbers.bas"));
}

QTEST_MAIN(TestRecent)
#include "tst_recent.moc"
