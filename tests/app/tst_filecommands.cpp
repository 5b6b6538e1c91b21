// The File menu and the tab menu as the main window runs them: Open with the recent list,
// Save and Save As with the overwrite question and failed writes, Save All, Print, Document
// Properties, and the save of a document that came from a server.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/DocTabStrip.h"
#include "app/StandardToolbar.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/frmProperties.h"
#include "app/modApp.h"
#include "app/modRecent.h"
#include "ftp/frmUpload.h"
#include "platform/ProcessSetUp.h"
#include "platform/RecordCodec.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The tab icon's pixels, to tell the changed image from the unchanged one.
QImage tabImage(frmMain& frame, frmDoc* doc)
{
    const int index = frame.tb()->IndexOfKey("key" + doc->Tag);
    return frame.tb()->tabIcon(index).pixmap(16, 16).toImage();
}

QImage image(int index)
{
    return StandardToolbar::TabImage(index).pixmap(16, 16).toImage();
}

// Another name by which a path reaches a file.
enum class Alias { None, SymbolicLink, HardLink, LinkedFolder };

// Makes the other name for the file at path (which need not exist yet, but for a hard link)
// beside it, and returns it.
QString aliasOf(const QString& path, Alias alias)
{
    const QFileInfo file(path);
    const QDir folder = file.dir();
    switch (alias) {
    case Alias::None:
        return path;
    case Alias::SymbolicLink:
        QFile::link(path, folder.filePath("link.bas"));
        return folder.filePath("link.bas");
    case Alias::HardLink:
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.filePath("hard.bas")).constData());
        return folder.filePath("hard.bas");
    case Alias::LinkedFolder:
        QFile::link(folder.path(), folder.filePath("linked"));
        return folder.filePath("linked/" + file.fileName());
    }
    return path;
}

// Where a save runs short of room: the file-size limit of the process, or a small disk.
enum class NoRoom { FileSizeLimit, FullDisk };

// A document that fits the room it is saved in, until four more characters are typed.
constexpr qsizetype kDocumentSize = 160 * 1024;
constexpr char kDiskSize[] = "size=256k";   // the document and its copy do not both fit

// Gives the process a mount table of its own, so a file system it mounts goes with it.
bool takePrivateMounts()
{
    return ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether a child process can mount a small disk of its own here (root, and a system that
// lets it), tried in a throwaway child.
bool canMountASmallDisk()
{
    QTemporaryDir dir;
    const QByteArray where = QFile::encodeName(dir.path());
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(takePrivateMounts()
                        && ::mount("tmpfs", where.constData(), "tmpfs", 0, kDiskSize) == 0
                    ? 0
                    : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

// Unmounts a disk the test mounted, when it goes.
struct Mounted {
    QByteArray where;
    ~Mounted()
    {
        if (!where.isEmpty())
            ::umount2(where.constData(), MNT_DETACH);
    }
};

} // namespace

class tst_filecommands : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { frmMain::SetPropertiesShow({}); }

    void openAddsToRecentFiles()
    {
        MainWindowFixture f;
        f.load();
        const QString a = f.writeFile("a.bas", "a\n");
        const QString b = f.writeFile("b.bas", "b\n");
        FakeFileDialogs& dialogs = f.fake().fileDialogs();
        dialogs.answer(a);
        dialogs.answer(b);
        dialogs.answer(a);   // already open: focused, and listed again
        dialogs.answer(std::nullopt);
        for (int i = 0; i < 4; ++i)
            f.frame().action("open")->trigger();

        QCOMPARE(dialogs.calls.size(), 4);
        QCOMPARE(dialogs.calls[0].request.title, QString("Open a document..."));
        QVERIFY(dialogs.calls[0].request.filter.contains("|"));
        // The dialog offers the name it returned last.
        QCOMPARE(dialogs.calls[1].request.fileName, a);
        QCOMPARE(dialogs.calls[3].request.fileName, a);
        QCOMPARE(modApp::CurrentDoc, qint16(2));
        QVERIFY(!f.doc(4));

        RecordWriter expected;
        for (const QString& entry : {a, b, a, QString(), QString(), QString()})
            expected.writeString(entry);
        QCOMPARE(readAll(modApp::RecentFilesPath()), expected.bytes());
        QCOMPARE(f.frame().action("mnuRec_0")->text(), a);
        QCOMPARE(f.frame().action("mnuRec_1")->text(), b);
        QCOMPARE(f.frame().action("mnuRec_2")->text(), a);
        QVERIFY(f.frame().action("mnuRec_2")->isVisible());
        QVERIFY(!f.frame().action("mnuRec_3")->isVisible());

        // An item opens its path and leaves the list as it was.
        QVERIFY(f.doc(3)->close());
        MainWindowFixture::settle();
        f.frame().action("mnuRec_1")->trigger();
        QVERIFY(f.doc(3));
        QCOMPARE(f.doc(3)->filename, b);
        QCOMPARE(readAll(modApp::RecentFilesPath()), expected.bytes());
    }

    // A file open in a document is the one document however it is reached again: by a
    // symbolic or hard link, or through a linked folder, from the Open dialog, a drop, the
    // recent files or the command line. Its document comes forward; no second one opens.
    void openingAnOpenFileByAnotherName_data()
    {
        QTest::addColumn<Alias>("alias");
        QTest::addColumn<QString>("route");
        QTest::newRow("symbolic link, Open") << Alias::SymbolicLink << "open";
        QTest::newRow("hard link, Open") << Alias::HardLink << "open";
        QTest::newRow("linked folder, Open") << Alias::LinkedFolder << "open";
        QTest::newRow("hard link, dropped") << Alias::HardLink << "drop";
        QTest::newRow("linked folder, recent files") << Alias::LinkedFolder << "recent";
        // Opened first by the link, at start; then by its own path from the Open dialog.
        QTest::newRow("symbolic link, command line") << Alias::SymbolicLink << "command line";
    }
    void openingAnOpenFileByAnotherName()
    {
        QFETCH(Alias, alias);
        QFETCH(QString, route);
        MainWindowFixture f;
        const QString path = f.writeFile("game.bas", "x = 1\n");
        const QString other = aliasOf(path, alias);
        QVERIFY(QFileInfo::exists(other));
        if (route == "command line") {
            f.load('"' + other + '"');
        } else {
            f.loadEmpty();
            modApp::OpenDocument(path);
        }
        QVERIFY(f.doc(1));
        MainWindowFixture::edit(f.doc(1), "y");
        f.frame().action("new")->trigger();
        QCOMPARE(modApp::CurrentDoc, qint16(2));

        if (route == "open" || route == "command line") {
            f.fake().fileDialogs().answer(route == "open" ? other : path);
            f.frame().action("open")->trigger();
        } else if (route == "drop") {
            f.frame().OpenDroppedFiles({QUrl::fromLocalFile(other)});
        } else {
            QVERIFY(modApp::AddRecentFile(other));
            f.frame().action("mnuRec_0")->trigger();
        }

        QVERIFY2(f.fake().prompter().messages.isEmpty(), qPrintable(f.fake().prompter().messages.value(0).text));
        QVERIFY(!f.doc(3));
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QCOMPARE(f.frame().tb()->currentIndex(), 0);
        // The edit is still there, unsaved: the file was not read again.
        QVERIFY(f.doc(1)->Changed);
        QCOMPARE(f.doc(1)->rt->Text(), QString("yx = 1\n"));
    }

    void saveAsOverwriteQuestion_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("yes") << true;
        QTest::newRow("no, then cancel") << false;
    }

    void saveAsOverwriteQuestion()
    {
        QFETCH(bool, replace);
        MainWindowFixture f;
        f.load();
        const QString target = f.writeFile("old.bas", "old\n");
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "new");
        f.fake().fileDialogs().answer(target);
        f.fake().prompter().answer(replace ? MsgAnswer::Yes : MsgAnswer::No);
        if (!replace)
            f.fake().fileDialogs().answer(std::nullopt);
        f.frame().action("saveas")->trigger();

        const AskedMessage& question = f.fake().prompter().messages.first();
        QCOMPARE(question.text, target + " Already exists.\nDo you want to replace it?");
        QCOMPARE(question.title, QString("Overwrite"));
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(f.fake().fileDialogs().calls[0].request.title, QString("Save document... Untitled 1"));
        if (replace) {
            QCOMPARE(readAll(target), QByteArray("new"));
            QCOMPARE(doc->Caption(), target);
            QCOMPARE(doc->filename, target);
            QVERIFY(doc->IsFile);
            QVERIFY(!doc->Changed);
            QCOMPARE(modApp::RecentFiles.entries[0], target);
            // Bound now: the next Save writes there without a dialog.
            MainWindowFixture::edit(doc, "2");
            f.frame().action("save")->trigger();
            QCOMPARE(f.fake().fileDialogs().calls.size(), 1);
            QCOMPARE(readAll(target), QByteArray("new2"));
        } else {
            QCOMPARE(f.fake().fileDialogs().calls.size(), 2);
            QCOMPARE(readAll(target), QByteArray("old\n"));
            QCOMPARE(doc->Caption(), QString("Untitled 1"));
            QVERIFY(!doc->IsFile);
            QVERIFY(doc->Changed);
        }
    }

    // Save As onto a file another document has open would leave two windows on one file, the
    // last save silently winning: it is refused and the document stays as it was. Onto its own
    // file it is a plain overwrite.
    // The target counts as the open file by whatever name it is chosen: a symbolic or hard
    // link, or a path through a linked folder, reaches the same file.
    void saveAsOntoAFileOpenElsewhere_data()
    {
        QTest::addColumn<bool>("onDisk");      // the other document's file exists yet
        QTest::addColumn<bool>("ownFile");     // the target is the saving document's own file
        QTest::addColumn<Alias>("alias");      // the name the target is chosen by
        QTest::newRow("open in another document") << true << false << Alias::None;
        QTest::newRow("open in another, not yet written") << false << false << Alias::None;
        QTest::newRow("its own file") << true << true << Alias::None;
        QTest::newRow("open in another, by a symbolic link") << true << false << Alias::SymbolicLink;
        QTest::newRow("open in another, by a hard link") << true << false << Alias::HardLink;
        QTest::newRow("open in another, through a linked folder") << true << false << Alias::LinkedFolder;
        QTest::newRow("open in another, not yet written, by a symbolic link")
            << false << false << Alias::SymbolicLink;
        QTest::newRow("open in another, not yet written, through a linked folder")
            << false << false << Alias::LinkedFolder;
        QTest::newRow("its own file, by a symbolic link") << true << true << Alias::SymbolicLink;
    }
    void saveAsOntoAFileOpenElsewhere()
    {
        QFETCH(bool, onDisk);
        QFETCH(bool, ownFile);
        QFETCH(Alias, alias);
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = QDir(f.fake().scratchFolder()).filePath("game.bas");
        if (onDisk)
            f.writeFile("game.bas", "kept\n");
        else
            f.fake().prompter().answer(MsgAnswer::Yes);  // create it
        modApp::OpenDocument(path);
        const QString target = aliasOf(path, alias);
        frmDoc* other = f.doc(1);
        QVERIFY(other);
        if (!ownFile)
            f.frame().action("new")->trigger();
        frmDoc* saving = f.doc(ownFile ? 1 : 2);
        MainWindowFixture::edit(saving, "mine ");
        const QString caption = saving->Caption();
        const int asked = int(f.fake().prompter().messages.size());

        f.fake().fileDialogs().answer(target);
        f.fake().prompter().answer(ownFile ? MsgAnswer::Yes : MsgAnswer::Ok);
        f.frame().action("saveas")->trigger();

        QCOMPARE(f.fake().prompter().messages.size(), asked + 1);
        const AskedMessage& said = f.fake().prompter().messages.last();
        if (ownFile) {
            QCOMPARE(said.title, QString("Overwrite"));
            QCOMPARE(readAll(target), QByteArray("mine kept\n"));
            QVERIFY(!saving->Changed);
            return;
        }
        QCOMPARE(said.text, "The file: " + target
                                + "\nis open in another document. Close it there first, or "
                                  "choose another name.");
        QCOMPARE(said.icon, MsgIcon::Exclamation);
        QCOMPARE(f.fake().fileDialogs().calls.size(), 1);
        QCOMPARE(readAll(path), onDisk ? QByteArray("kept\n") : QByteArray("<missing>"));
        QCOMPARE(saving->Caption(), caption);
        QVERIFY(!saving->IsFile);
        QVERIFY(saving->filename.isEmpty());
        QVERIFY(saving->Changed);
        QCOMPARE(saving->rt->Text(), QString("mine "));
        QVERIFY(modApp::RecentFiles.entries[0] != target);
        // Opening the file still shows the one window that has it.
        if (!onDisk)
            f.fake().prompter().answer(MsgAnswer::Yes);  // create it
        f.fake().fileDialogs().answer(target);
        f.frame().action("open")->trigger();
        QCOMPARE(modApp::CurrentDoc, qint16(1));
        QVERIFY(!f.doc(3));
    }

    // A folder path under a regular file fails for every user, root included.
    void saveAsIntoImpossibleFolderFails()
    {
        MainWindowFixture f;
        f.load();
        const QString blocker = f.writeFile("blocker", "a file\n");
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "keep me");
        f.fake().fileDialogs().answer(blocker + "/game.bas");
        f.fake().prompter().answer(MsgAnswer::Ok);
        f.frame().action("saveas2")->trigger();

        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].icon, MsgIcon::Critical);
        // The message names the file and the system's reason.
        const QString text = f.fake().prompter().messages[0].text;
        QVERIFY2(text.startsWith("Error: 75\nThe file: " + blocker + "/game.bas\ncould not be written.\n"),
                 qPrintable(text));
        QVERIFY2(text.section('\n', 3).size() > 0, qPrintable(text));
        QVERIFY(!doc->IsFile);
        QCOMPARE(doc->Caption(), QString("Untitled 1"));
        QVERIFY(doc->Changed);
        QCOMPARE(doc->rt->Text(), QString("keep me"));
        QCOMPARE(readAll(blocker), QByteArray("a file\n"));
        QVERIFY(modApp::RecentFiles.entries[0] != blocker + "/game.bas");
    }

    void saveOfVanishedFolderFails()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString folder = QDir(f.fake().scratchFolder()).filePath("dir");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/game.bas";
        QFile::copy(f.writeFile("seed", "old\n"), path);
        modApp::OpenDocument(path);
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "edit ");
        // The folder is replaced by a file of the same name.
        QVERIFY(QDir(folder).removeRecursively());
        QFile::copy(f.writeFile("seed2", "x"), folder);

        f.fake().prompter().answer(MsgAnswer::Ok);
        f.frame().action("save2")->trigger();
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].icon, MsgIcon::Critical);
        QVERIFY(doc->Changed);
        QCOMPARE(tabImage(f.frame(), doc), image(2));
    }

    // Save All visits open slots in order, asks a name for the untitled one, writes the file
    // one, and gives the focus back to the document that had it.
    // A save that runs out of room (over the file-size limit, which without care ends the
    // program with SIGXFSZ, or onto a full disk) fails with the usual message naming the
    // cause; the old file stays whole and the document keeps its edits, still marked changed.
    void saveWithoutRoom_data()
    {
        QTest::addColumn<NoRoom>("room");
        QTest::addColumn<QString>("reason");
        QTest::newRow("over the file-size limit") << NoRoom::FileSizeLimit << "The file is too large.";
        QTest::newRow("onto a full disk") << NoRoom::FullDisk << "The disk is full.";
    }
    void saveWithoutRoom()
    {
        QFETCH(NoRoom, room);
        QFETCH(QString, reason);
        TestSupport::ChildRun run;
        if (room == NoRoom::FileSizeLimit) {
            run.beforeExec = [] {
                const rlimit limit{rlim_t(kDocumentSize + 2), rlim_t(kDocumentSize + 2)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            };
        } else {
            if (!TestSupport::inRerunChild() && !canMountASmallDisk())
                QSKIP("a small disk cannot be mounted here (it needs root and a system that lets it)");
            run.beforeExec = [] {
                if (!takePrivateMounts())
                    ::_exit(126);
            };
        }
        if (TestSupport::rerunInChild(run))
            return;
        platform::setUpProcess();

        MainWindowFixture f;
        const QString folder = QDir(f.fake().scratchFolder()).filePath("docs");
        QVERIFY(QDir().mkpath(folder));
        Mounted disk;
        if (room == NoRoom::FullDisk) {
            QVERIFY(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, kDiskSize) == 0);
            disk.where = QFile::encodeName(folder);
        }
        QByteArray old;
        while (old.size() < kDocumentSize)
            old += "  rem a line of the program that fills the document up to its size\n";
        old.truncate(kDocumentSize);
        const QString path = folder + "/game.bas";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), kDocumentSize);
        }
        f.loadEmpty();
        f.fake().fileDialogs().answer(path);
        f.frame().action("open")->trigger();
        frmDoc* doc = f.doc(1);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "abcd");
        f.frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
        f.frame().FocusDocument(doc);

        f.fake().prompter().answer(MsgAnswer::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(f.fake().prompter().messages.size(), 1);
        const AskedMessage& said = f.fake().prompter().messages[0];
        QCOMPARE(said.text, "The file: " + path + "\ncould not be written.\n" + reason);
        QCOMPARE(said.icon, MsgIcon::Critical);
        QCOMPARE(said.title, QString("Error"));
        QVERIFY(readAll(path) == old);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"game.bas"});
        QVERIFY(doc->Changed);
        QCOMPARE(tabImage(f.frame(), doc), image(2));
        QVERIFY(doc->rt->Text() == "abcd" + QString::fromUtf8(old));
    }

    // A save replaces the file with a new one: the new one keeps the old one's mode, and its
    // owner and group where the system lets us give them (root may give a file to anyone).
    void saveKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("anotherOwner");
        QTest::newRow("0640") << 0640u << false;
        QTest::newRow("0600") << 0600u << false;
        QTest::newRow("0755, a script") << 0755u << false;
        QTest::newRow("another user's, 0640") << 0640u << true;
    }
    void saveKeepsOwnerGroupAndMode()
    {
        QFETCH(uint, mode);
        QFETCH(bool, anotherOwner);
        if (anotherOwner && ::geteuid() != 0)
            QSKIP("only root can save a file that stays another user's");
        MainWindowFixture f;
        f.loadEmpty();
        const QString path = f.writeFile("game.bas", "old\n");
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        QCOMPARE(::chmod(name.constData(), mode), 0);
        if (anotherOwner)
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::stat(name.constData(), &before), 0);
        modApp::OpenDocument(path);
        MainWindowFixture::edit(f.doc(1), "new ");
        f.frame().action("save")->trigger();

        QCOMPARE(readAll(path), QByteArray("new old\n"));
        QVERIFY(!f.doc(1)->Changed);
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);   // replaced, not written in place
        QCOMPARE(after.st_mode & 07777, mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    }

    void saveAllOverUntitledAndBound()
    {
        MainWindowFixture f;
        f.load();
        const QString bound = f.writeFile("bound.bas", "old\n");
        modApp::NewDocument(QString());
        modApp::OpenDocument(bound);
        QVERIFY(f.doc(2)->close());
        MainWindowFixture::settle();
        MainWindowFixture::edit(f.doc(1), "one");
        MainWindowFixture::edit(f.doc(3), "three ");
        const QString named = QDir(f.fake().scratchFolder()).filePath("named.bas");
        f.fake().fileDialogs().answer(named);
        f.frame().FocusDocument(f.doc(3));

        f.frame().action("saveall")->trigger();
        QCOMPARE(f.fake().fileDialogs().calls.size(), 1);
        QCOMPARE(f.fake().fileDialogs().calls[0].request.title, QString("Save document... Untitled 1"));
        QCOMPARE(readAll(named), QByteArray("one"));
        QCOMPARE(readAll(bound), QByteArray("three old\n"));
        QVERIFY(!f.doc(1)->Changed && !f.doc(3)->Changed);
        QCOMPARE(tabImage(f.frame(), f.doc(1)), image(1));
        QCOMPARE(modApp::CurrentDoc, qint16(3));
    }

    void printToPdf()
    {
        MainWindowFixture f;
        f.load();
        f.doc(1)->rt->SetText("print me\n");
        QFile::remove(f.fake().pdfPath());
        f.frame().action("prints")->trigger();
        QCOMPARE(f.fake().printDialogs().printCalls, 1);
        QVERIFY(readAll(f.fake().pdfPath()).startsWith("%PDF"));
        // The job is named after the document, not after the main window around it.
        QCOMPARE(f.fake().printDialogs().printer().docName(), QString("Untitled 1"));

        f.frame().action("print2")->trigger();
        QCOMPARE(f.fake().printDialogs().printCalls, 2);
        StandardToolbar::ButtonByKey(f.frame().tBar(), "print")->trigger();
        QCOMPARE(f.fake().printDialogs().printCalls, 3);
        f.frame().action("printsetup")->trigger();
        QCOMPARE(f.fake().printDialogs().setupCalls, 1);
    }

    void documentProperties()
    {
        MainWindowFixture f;
        f.load();
        f.doc(1)->rt->SetText(QString("one two  three\n") + QString(1521, 'x'));
        QStringList shown;
        frmMain::SetPropertiesShow([&](frmProperties& dialog) {
            QCOMPARE(dialog.parentWidget(), &f.frame());
            for (QLabel* label : {dialog.lblData[0], dialog.lblData[1], dialog.lblChar, dialog.lblWord,
                                  dialog.lblLine, dialog.lblFile, dialog.lblSizeK, dialog.lblSizeB})
                shown << label->text();
        });
        f.frame().action("properties")->trigger();
        QCOMPARE(shown, (QStringList{"Untitled 1", "Document: Untitled1", "Characters: 1536",
                                     "Word Count: 4", "Total Lines: 2", "File Name: Untitled 1",
                                     "File Size(K): 1.5 KBytes", "File Size(B): 1536 Bytes"}));
    }

    void newSetsBasicOnTheActiveDocument()
    {
        MainWindowFixture f;
        f.load();
        f.doc(1)->rt->SetLanguageName("");
        f.frame().action("new")->trigger();
        QCOMPARE(f.doc(1)->rt->LanguageName(), QString("basic"));
        QCOMPARE(modApp::CurrentDoc, qint16(2));
        QCOMPARE(f.doc(2)->Caption(), QString("Untitled 2"));
    }

    // Ctrl+N, then F5 at once: the new document reads "basic" and finds the build
    // configuration that serves that language, without the editor first losing the focus.
    void newDocumentBuildsWithF5()
    {
        MainWindowFixture f;
        const QString compiler = f.writeFile("cc.sh", "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(compiler, QFile::permissions(compiler) | QFile::ExeOwner));
        QVERIFY(QDir(f.fake().programFolder()).mkpath("compile"));
        QVERIFY(QDir(f.fake().programFolder()).mkpath("data"));
        QFile config(f.fake().programFolder() + "/compile/bb.cmp");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(("[Compile]\r\nLanguage=Basic\r\nExtension=bas\r\nCompile=" + compiler
                      + "\r\nVariables=%s\r\nCaptureOutput=off\r\n").toUtf8());
        config.close();
        f.load();
        f.frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.frame()));
        f.frame().FocusDocument(f.doc(1));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.doc(2));
        QCOMPARE(modApp::CurrentDoc, qint16(2));
        QCOMPARE(f.frame().StatusPanel(3)->text(), QString("basic"));
        QCOMPARE(f.doc(2)->rt->LanguageName(), QString("basic"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY2(f.fake().prompter().messages.isEmpty(),
                 qPrintable(f.fake().prompter().messages.value(0).text));
        QCOMPARE(f.fake().shell().started.size(), 1);
        QCOMPARE(f.fake().shell().started[0].program, compiler);
    }

    // A document from a server counts as saved only when the upload reports success.
    void ftpSaveKeepsEditsWhenUploadFails()
    {
        MainWindowFixture f;
        f.loadEmpty();
        modApp::OpenFtpDocument("remote text", "game.bas", "/pub", "");
        frmDoc* doc = f.doc(1);
        MainWindowFixture::edit(doc, "x");
        f.fake().prompter().answer(MsgAnswer::Ok);
        f.frame().action("save")->trigger();
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, QString("Please select an account to access first."));
        QVERIFY(doc->Changed);
        QVERIFY(doc->FTP);
        QCOMPARE(doc->ftpDir, QString("/pub"));
        QVERIFY(f.fake().fileDialogs().calls.isEmpty());

        // The tab menu's Save only shows the upload window.
        f.frame().action("save2")->trigger();
        frmUpload* upload = f.frame().findChild<frmUpload*>("frmUpload");
        QVERIFY(upload);
        QVERIFY(upload->isVisible());
        QVERIFY(upload->isWindow());
        upload->close();
        MainWindowFixture::settle();
        QVERIFY(!f.frame().findChild<frmUpload*>("frmUpload"));

        // Saved as a local file, it is a local document from then on: Save writes the file
        // instead of uploading it under its local path.
        const QString local = QDir(f.fake().programFolder()).filePath("game.bas");
        f.fake().fileDialogs().answer(local);
        f.frame().action("saveas")->trigger();
        QVERIFY(!doc->FTP);
        QVERIFY(doc->IsFile);
        MainWindowFixture::edit(doc, "y");
        const int asked = int(f.fake().prompter().messages.size());
        f.frame().action("save")->trigger();
        QCOMPARE(int(f.fake().prompter().messages.size()), asked);
        QVERIFY(!doc->Changed);
        QCOMPARE(readAll(local), doc->rt->Text().toUtf8());
        QVERIFY(readAll(local).contains("y"));
    }

    void commandsWithoutDocumentDoNothing()
    {
        MainWindowFixture f;
        f.loadEmpty();
        bool shown = false;
        frmMain::SetPropertiesShow([&](frmProperties&) { shown = true; });
        for (const char* item : {"save", "saveas", "saveall", "prints", "printsetup", "properties",
                                 "save2", "saveas2", "print2"})
            f.frame().action(item)->trigger();
        QVERIFY(!shown);
        QVERIFY(f.fake().fileDialogs().calls.isEmpty());
        QCOMPARE(f.fake().printDialogs().printCalls + f.fake().printDialogs().setupCalls, 0);
    }
};

QTEST_MAIN(tst_filecommands)
#include "tst_filecommands.moc"
