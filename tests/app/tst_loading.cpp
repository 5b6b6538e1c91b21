// Loading a document is all or nothing: a file that cannot be read, or that the memory left
// cannot hold, shows "could not be read", binds no document to the file and leaves the open
// documents as they were; a reload that fails keeps the document's text, name and state.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "app/DocTabStrip.h"
#include "app/StandardToolbar.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "app/modRecent.h"
#include "platform/ProcessSetUp.h"
#include "platform/editor/EditorProbe.h"
#include "quicknav/FileListModel.h"
#include "quicknav/frmNav.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"
#include "support/TestSupport.h"

using platform::MsgAnswer;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// What the program may still map once it is up: too little for the files below.
constexpr qint64 Room = 64 * MiB;

// Source lines filling a file of about this many bytes. In Windows-1252 nearly half the bytes
// are accented letters, each two bytes once the text is UTF-8: the file fits the room, its
// text does not.
void writeLines(const QString& path, bool windows1252, qint64 bytes)
{
    const QByteArray line = windows1252 ? QByteArray("10 rem \xE9t\xE9 \xE0 c\xF4t\xE9 d\xE9j\xE0 \xE9\xE9\xE9\xE9\xE9\xE9\n")
                                        : QByteArray("10 rem caf\xC3\xA9 au lait, player0x = player0x + 1\n");
    QByteArray piece;
    while (piece.size() < MiB)
        piece += line;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (qint64 written = 0; written < bytes; written += piece.size())
        QCOMPARE(file.write(piece), piece.size());
}

// The document bound to a file of this path, if any.
frmDoc* documentOn(const QString& path)
{
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot) {
        frmDoc* doc = modApp::DocumentAt(slot);
        if (doc && doc->IsFile && doc->filename == path)
            return doc;
    }
    return nullptr;
}

// Fails when a document is bound to the file.
void verifyNoneOn(const QString& path)
{
    if (const frmDoc* bound = documentOn(path))
        QFAIL(qPrintable(QString("a document is bound to the file, with %1 lines of its text")
                             .arg(bound->rt->LineTotal())));
}

QString unreadable(const QString& path)
{
    return "The file: " + path + "\ncould not be read.";
}

// Pretends the memory left is this small while it lives: a file of some size cannot load.
struct LittleMemoryLeft {
    explicit LittleMemoryLeft(qint64 bytes = 1024) { platform::editorprobe::setAvailableMemory(bytes); }
    ~LittleMemoryLeft() { platform::editorprobe::setAvailableMemory(-1); }
};

// A file the memory left above cannot hold.
constexpr qsizetype kTooLarge = 256 * 1024;

// Where a selection stands, anchor then caret, to compare in one go.
QList<int> selectionOf(frmDoc* doc)
{
    const platform::SelectionRange range = doc->rt->QuerySelection(false);
    return {range.StartLine, range.StartColumn, range.EndLine, range.EndColumn};
}

// Opens a file the way a user does: from the Open dialog, the recent files, a drop on the main
// window, or a double click in the Quick Nav panel's file list.
void openAsUser(MainWindowFixture& f, const QString& way, const QString& path)
{
    if (way == "File > Open") {
        f.fake().fileDialogs().answer(path);
        f.frame().action("open")->trigger();
    } else if (way == "recent file") {
        QVERIFY(modApp::AddRecentFile(path));
        f.frame().action("mnuRec_0")->trigger();
    } else if (way == "drop") {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.frame(), &drop);
        QVERIFY(drop.isAccepted());
        // The files open once the drop has returned.
        QTRY_VERIFY(!f.fake().prompter().messages.isEmpty());
    } else if (way == "Quick Nav") {
        frmNav* nav = f.frame().nav();
        QVERIFY(nav->SetDir1Path(QFileInfo(path).path()));
        QTreeView* list = nav->File1();
        const QModelIndexList rows = list->model()->match(
            list->model()->index(0, 0), quicknav::FileListModel::KeyRole, path, 1, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        list->scrollTo(rows[0]);
        MouseHelpers::doubleClick(list->viewport(), list->visualRect(rows[0]).center());
    } else {
        QFAIL(qPrintable("no such way: " + way));
    }
}

// ---- A memory control group of the test's own ------------------------------------------

// Where a child started by rerunInChild finds the group made for it.
const char* const GroupVariable = "QUENVO_TEST_MEMORY_GROUP";

bool writeGroupFile(const QString& path, const QByteArray& value)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(value) == value.size() && file.flush();
}

qint64 groupNumber(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
}

// A cgroup v1 memory group made below the one this process is in, and removed with the object:
// a child of the test joins it, and its limit binds the program as a container's or a
// service's limit would. Empty where none can be made (cgroup v2 only, not root).
class MemoryGroup {
public:
    MemoryGroup()
    {
        QString mountPoint, mountRoot, group;
        QFile mounts("/proc/self/mountinfo");
        if (mounts.open(QIODevice::ReadOnly))
            for (const QByteArray& line : mounts.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                const qsizetype dash = fields.indexOf("-");
                if (dash >= 5 && dash + 3 < fields.size() && fields[dash + 1] == "cgroup"
                    && fields[dash + 3].split(',').contains("memory")) {
                    mountRoot = QString::fromUtf8(fields[3]);
                    mountPoint = QString::fromUtf8(fields[4]);
                }
            }
        QFile groups("/proc/self/cgroup");
        if (groups.open(QIODevice::ReadOnly))
            for (const QByteArray& line : groups.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(':');
                if (fields.size() == 3 && fields[1].split(',').contains("memory"))
                    group = QString::fromUtf8(fields[2]);
            }
        if (mountPoint.isEmpty() || group.isEmpty() || !group.startsWith(mountRoot))
            return;
        const QString parent = QDir::cleanPath(mountPoint + '/' + group.mid(mountRoot.size()));
        const QString path = parent + QString("/quenvo-test-%1").arg(QCoreApplication::applicationPid());
        if (!QDir().mkdir(path))
            return;
        // A hierarchy shown read-only, or held by another user, lets no limit be set.
        if (writeGroupFile(path + "/memory.limit_in_bytes", "-1"))
            m_path = path;
        else
            QDir().rmdir(path);
    }
    ~MemoryGroup()
    {
        if (!m_path.isEmpty() && !QDir().rmdir(m_path))
            qWarning("could not remove the memory group %s", qPrintable(m_path));
    }
    MemoryGroup(const MemoryGroup&) = delete;
    MemoryGroup& operator=(const MemoryGroup&) = delete;
    QString path() const { return m_path; }

    // In the child: moves this process into the group and sets the group's limit at what the
    // group holds now and room bytes more. From here on, what the process takes is charged to
    // the group.
    static bool joinWithRoom(qint64 room)
    {
        const QString path = qEnvironmentVariable(GroupVariable);
        if (!writeGroupFile(path + "/cgroup.procs", "0"))
            return false;
        const qint64 usage = groupNumber(path + "/memory.usage_in_bytes");
        return usage >= 0 && writeGroupFile(path + "/memory.limit_in_bytes", QByteArray::number(usage + room));
    }

private:
    QString m_path;
};

// Runs the current test function again in a child that may join a memory group made for it
// (MemoryGroup::joinWithRoom); the test skips where none can be made. True in this process (the
// test then returns), false in the child.
bool rerunWithMemoryGroup()
{
    if (TestSupport::inRerunChild())
        return false;
    MemoryGroup group;
    if (group.path().isEmpty()) {
        QTest::qSkip("no memory control group can be made here (cgroup v1, as root)", __FILE__, __LINE__);
        return true;
    }
    TestSupport::rerunInChild({.environment = {{GroupVariable, group.path()}, {"MALLOC_ARENA_MAX", "1"}}});
    return true;
}

// Drops a written file from the file cache, so that the next read brings it in anew.
bool uncache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool dropped = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

// Reads a file through, keeping none of it: what is read stays in the file cache.
bool readThrough(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk(MiB, Qt::Uninitialized);
    qint64 got = 0;
    while ((got = file.read(chunk.data(), chunk.size())) > 0) {
    }
    return got == 0;
}

} // namespace

class tst_loading : public QObject {
    Q_OBJECT

private slots:
    // The program under an address-space limit (prlimit --as): the file is too large for the
    // memory left, and with a Windows-1252 file only its text as UTF-8 is. Where the memory
    // check is told of more memory than there is, the memory runs out on the way instead.
    void loadShortOfMemory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("windows1252");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("pastTheCheck");
        for (const char* how : {"open", "command line", "reload"}) {
            QTest::addRow("%s, UTF-8", how) << QString(how) << false << 40 * MiB << false;
            QTest::addRow("%s, Windows-1252", how) << QString(how) << true << 24 * MiB << false;
        }
        QTest::newRow("open, UTF-8, past the check") << "open" << false << 40 * MiB << true;
        QTest::newRow("reload, Windows-1252, past the check") << "reload" << true << 24 * MiB << true;
    }

    void loadShortOfMemory()
    {
        QFETCH(QString, how);
        QFETCH(bool, windows1252);
        QFETCH(qint64, bytes);
        QFETCH(bool, pastTheCheck);
        if (TestSupport::rerunInChild({.environment = {{"MALLOC_ARENA_MAX", "1"}}}))
            return;
        platform::setUpProcess();
        if (pastTheCheck)
            platform::editorprobe::setAvailableMemory(qint64(1) << 40);
        QTemporaryDir files;
        const QString path = files.filePath("big.bas");
        writeLines(path, windows1252, bytes);
        // The program up and drawn once, so the threads it keeps are made before the limit.
        auto f = std::make_unique<MainWindowFixture>();
        f->load();
        if (how == "command line") {
            // A second start of the program, the file named on its command line.
            f.reset();
            f = std::make_unique<MainWindowFixture>();
            f->fake().prompter().answer(MsgAnswer::Ok);
            const TestSupport::AddressSpaceLimit limit(Room);
            f->load(path);
            verifyNoneOn(path);
            QVERIFY(!f->doc(1));
        } else if (how == "open") {
            MainWindowFixture::edit(f->doc(1), "unsaved work");
            f->fake().fileDialogs().answer(path);
            f->fake().prompter().answer(MsgAnswer::Ok);
            const TestSupport::AddressSpaceLimit limit(Room);
            f->frame().open_Click();
            MainWindowFixture::settle();
            verifyNoneOn(path);
            QCOMPARE(f->doc(1)->rt->Text(), QString("unsaved work"));
            QVERIFY(f->doc(1)->Changed);
            QVERIFY(!f->doc(2));
        } else {
            const QString small = f->writeFile("small.bas", "10 rem small\n");
            modApp::OpenDocument(small);
            frmDoc* doc = f->doc(2);
            QVERIFY(doc);
            MainWindowFixture::edit(doc, "x");
            QVERIFY(QFile::remove(small) && QFile::rename(path, small));
            f->fake().prompter().answer(MsgAnswer::Yes);   // lose the edit?
            f->fake().prompter().answer(MsgAnswer::Ok);
            const TestSupport::AddressSpaceLimit limit(Room);
            f->frame().reload_Click();
            QCOMPARE(doc->rt->Text(), QString("x10 rem small\n"));
            QCOMPARE(doc->Caption(), small);
            QVERIFY(doc->Changed);
            QCOMPARE(f->fake().prompter().messages.size(), 2);
            QCOMPARE(f->fake().prompter().messages.last().text, unreadable(small));
            return;
        }
        QCOMPARE(f->fake().prompter().messages.size(), 1);
        QCOMPARE(f->fake().prompter().messages[0].text, unreadable(path));
    }

    // Under a memory control group's limit (a container's, a service's), running short of
    // memory ends the program with every document in it: the check must count what the load
    // takes. A file of short lines takes far more than its bytes (an index entry a line); this
    // one passes a check that counts its bytes alone, yet needs well past the room left.
    void shortLinesPastAGroupLimitAreRefused()
    {
        if (rerunWithMemoryGroup())
            return;
        platform::setUpProcess();
        QTemporaryDir files;
        const QString path = files.filePath("short.bas");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray("a\n").repeated(4 * MiB)), 8 * MiB);
        file.close();
        MainWindowFixture f;
        f.load();
        MainWindowFixture::edit(f.doc(1), "unsaved work");
        f.fake().fileDialogs().answer(path);
        f.fake().prompter().answer(MsgAnswer::Ok);
        QVERIFY(MemoryGroup::joinWithRoom(32 * MiB));
        f.frame().open_Click();
        MainWindowFixture::settle();
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, unreadable(path));
        verifyNoneOn(path);
        QCOMPARE(f.doc(1)->rt->Text(), QString("unsaved work"));
        QVERIFY(f.doc(1)->Changed);
        QVERIFY(!f.doc(2));
    }

    // The file cache of what the group read is the system's to take back: a file that fits
    // the room left beside it loads.
    void aGroupsFileCacheLeavesRoom()
    {
        if (rerunWithMemoryGroup())
            return;
        platform::setUpProcess();
        QTemporaryDir files;
        struct statfs where {};
        QCOMPARE(::statfs(QFile::encodeName(files.path()).constData(), &where), 0);
        if (where.f_type == TMPFS_MAGIC)
            QSKIP("the temporary folder is in memory: what is read from it is no cache");
        constexpr qint64 Room = 32 * MiB;
        const QString cached = files.filePath("cached.bas");
        writeLines(cached, false, 2 * Room);
        QVERIFY(uncache(cached));
        const QString path = files.filePath("game.bas");
        writeLines(path, false, 4 * MiB);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 lines = file.readAll().count('\n') + 1;
        MainWindowFixture f;
        f.load();
        MainWindowFixture::edit(f.doc(1), "unsaved work");
        f.fake().fileDialogs().answer(path);
        QVERIFY(MemoryGroup::joinWithRoom(Room));
        QVERIFY(readThrough(cached));
        f.frame().open_Click();
        MainWindowFixture::settle();
        QCOMPARE(f.fake().prompter().messages.size(), 0);
        const frmDoc* loaded = documentOn(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->rt->LineTotal(), lines);
        QCOMPARE(f.doc(1)->rt->Text(), QString("unsaved work"));
    }

    // File > Reload of a file that can no longer be read says so, and the document keeps its
    // text (unsaved edits and all), its name and its changed state.
    void failedReloadKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("instead");
        QTest::newRow("file removed") << "nothing";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a pipe in its place") << "pipe";
    }

    void failedReloadKeepsTheDocument()
    {
        QFETCH(QString, instead);
        MainWindowFixture f;
        f.load();
        const QString path = f.writeFile("game.bas", "10 rem saved\n");
        modApp::OpenDocument(path);
        frmDoc* doc = f.doc(2);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "x");
        QVERIFY(QFile::remove(path));
        if (instead == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (instead == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        f.fake().prompter().answer(MsgAnswer::Yes);   // lose the edit?
        f.fake().prompter().answer(MsgAnswer::Ok);
        f.frame().reload_Click();
        QCOMPARE(f.fake().prompter().messages.size(), 2);
        QCOMPARE(f.fake().prompter().messages[1].text, unreadable(path));
        QCOMPARE(f.fake().prompter().messages[1].icon, platform::MsgIcon::Critical);
        QCOMPARE(doc->rt->Text(), QString("x10 rem saved\n"));
        QCOMPARE(doc->Caption(), path);
        QVERIFY(doc->Changed);
        QVERIFY(doc->rt->UndoAvailable());
    }

    // An open that cannot read its file leaves the document in front the active one, as it was:
    // its commands act on it (Ctrl+S writes its file), its caret, selection and undo history
    // are where the user left them, its tab is the selected one and the status bar speaks for
    // it. The window made for the file that did not load must not take any of that with it.
    void failedOpenKeepsTheActiveDocument_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"File > Open", "recent file", "drop", "Quick Nav", "reload"})
            QTest::newRow(way) << QString(way);
    }

    void failedOpenKeepsTheActiveDocument()
    {
        QFETCH(QString, way);
        MainWindowFixture f;
        const QString mine = f.writeFile("mine.bas", "10 rem mine\n20 rem two\n30 rem three\n");
        const QString big = f.writeFile("big.bas", QByteArray(kTooLarge, 'a'));
        f.load(mine);
        frmDoc* doc = f.doc(1);
        QVERIFY(doc);
        f.frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
        MainWindowFixture::edit(doc, "x");
        platform::editorprobe::select(*doc->rt, 1, 3, 2, 5);
        const QList<int> selection = selectionOf(doc);
        const QString caretText = f.frame().StatusPanel(2)->text();
        QCOMPARE(caretText, QString("Ln 3, Col. 5, Lines 4"));

        {
            const LittleMemoryLeft memory;
            if (way == "reload") {
                QVERIFY(QFile::remove(mine) && QFile::copy(big, mine));
                f.fake().prompter().answer(MsgAnswer::Yes);   // lose the edit?
                f.fake().prompter().answer(MsgAnswer::Ok);
                StandardToolbar::ButtonByKey(f.frame().tBar(), "reload")->trigger();
            } else {
                f.fake().prompter().answer(MsgAnswer::Ok);
                openAsUser(f, way, big);
            }
            MainWindowFixture::settle();
        }
        QVERIFY(!f.fake().prompter().messages.isEmpty());
        QCOMPARE(f.fake().prompter().messages.last().text, unreadable(way == "reload" ? mine : big));
        verifyNoneOn(big);
        QVERIFY(!f.doc(2));

        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QCOMPARE(f.frame().tb()->count(), 1);
        QCOMPARE(f.frame().tb()->currentIndex(), f.frame().tb()->IndexOfKey("key1"));
        QCOMPARE(selectionOf(doc), selection);
        QCOMPARE(f.frame().StatusPanel(2)->text(), caretText);
        QCOMPARE(f.frame().StatusPanel(3)->text(), QString("basic"));
        for (const char* item : {"save", "saveas", "close", "countall", "properties"})
            QVERIFY2(f.frame().action(item)->isEnabled(), item);
        QVERIFY(StandardToolbar::ButtonByKey(f.frame().tBar(), "save")->isEnabled());

        // Ctrl+S where the keys go: the document's file takes its text, edit and all.
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &f.frame();
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        QFile saved(mine);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("x10 rem mine\n20 rem two\n30 rem three\n"));
        QVERIFY(!doc->Changed);
        // Undo still takes the edit back.
        f.frame().action("undo")->trigger();
        QCOMPARE(doc->rt->Text(), QString("10 rem mine\n20 rem two\n30 rem three\n"));
    }

    // With no document open, an open that fails leaves none active and the document commands
    // off, as they were.
    void failedOpenWithoutADocumentLeavesNoneActive()
    {
        MainWindowFixture f;
        const QString big = f.writeFile("big.bas", QByteArray(kTooLarge, 'a'));
        f.loadEmpty();
        {
            const LittleMemoryLeft memory;
            f.fake().prompter().answer(MsgAnswer::Ok);
            openAsUser(f, "File > Open", big);
            MainWindowFixture::settle();
        }
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, unreadable(big));
        QCOMPARE(modApp::CurrentDoc, qint16(0));
        QVERIFY(!f.doc(1));
        QCOMPARE(f.frame().tb()->count(), 0);
        for (const char* item : {"save", "saveas", "close", "countall", "properties"})
            QVERIFY2(!f.frame().action(item)->isEnabled(), item);
        QVERIFY(!StandardToolbar::ButtonByKey(f.frame().tBar(), "save")->isEnabled());
    }
};

QTEST_MAIN(tst_loading)
#include "tst_loading.moc"
