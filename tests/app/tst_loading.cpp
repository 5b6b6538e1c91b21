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
#include <sys/stat.h>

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
