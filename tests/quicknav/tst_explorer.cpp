// The Quick Nav panel and its Explorer page: the tab strip and pages, the file list of a
// folder, the folder and drive lists, the splitter, and a double click opening a file.
#include <QComboBox>
#include <QDockWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <sys/stat.h>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/DockHost.h"
#include "platform/Twips.h"
#include "quicknav/FileIcons.h"
#include "quicknav/FileListModel.h"
#include "quicknav/FolderListing.h"
#include "quicknav/frmNav.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"
#include "NavTestSupport.h"

using platform::twips;

namespace {

// What a double click on a file or folder whose name is not UTF-8 says (name as escaped bytes).
QString notUtf8(const QString& kind, const QString& name)
{
    return "The " + kind + " \"" + name
           + "\" cannot be opened: its name is not UTF-8, and the program reaches files and folders "
             "by UTF-8 names only. Rename it to open it.";
}

QStringList column(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, column).data(role).toString());
    return values;
}

// A folder of files of mixed case, a hidden file, a subfolder and a pipe.
QString makeFixtureFolder(const QString& scratch)
{
    const QString folder = scratch + "/files";
    for (const char* name : {"b.txt", "A.bas", "c.BIN", "a.asm", ".hidden", "sub/inner.bas"})
        writeFixture(folder, name, "x");
    ::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600);
    return folder;
}

// Whether anything is drawn on the screen in the picture's place at the left of area (a row's
// cell, a drop-down's field): the window as the window system last got it, not a fresh
// rendering.
bool pictureOnScreen(QWidget* widget, const QRect& area)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, area.topLeft());
    const QImage shot = window->screen()
                            ->grabWindow(window->winId(), at.x(), at.y(), 20, area.height())
                            .toImage();
    if (shot.isNull())
        return false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
    return false;
}

void sendMouse(QWidget* widget, QEvent::Type type, int y, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF at(2, y);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class tst_explorer : public QObject {
    Q_OBJECT

private slots:
    void panelPagesAndTabStrip()
    {
        ScopedFakePlatform fake;
        frmNav nav;
        nav.resize(240, 480);
        nav.show();
        QCOMPARE(nav.Tbs()->count(), 1);
        QCOMPARE(nav.Tbs()->tabText(0), QString("Explorer" + QString(22, ' ')));
        const QStringList pages = {"Picture4", "Picture5", "picProj", "picSnippet"};
        const auto visiblePages = [&] {
            QStringList shown;
            for (const QString& page : pages)
                if (nav.findChild<QWidget*>(page)->isVisible())
                    shown.append(page);
            return shown;
        };
        QCOMPARE(visiblePages(), QStringList({"Picture4"}));
        nav.SelectTab(3);  // no such tab
        MouseHelpers::click(nav.Tbs(), nav.Tbs()->tabRect(0).center());
        QCOMPARE(visiblePages(), QStringList({"Picture4"}));

        // The strip stands 30 twips inside the panel; the pages cover the rest below its tabs.
        const int inset = twips(30);
        QCOMPARE(nav.Tbs()->geometry().topLeft(), QPoint(inset, inset));
        QCOMPARE(nav.Tbs()->width(), nav.width() - 2 * inset);
        for (const QString& page : pages) {
            const QRect area = nav.findChild<QWidget*>(page)->geometry();
            QCOMPARE(area.top(), nav.Tbs()->geometry().bottom() + 1);
            QCOMPARE(area.bottom(), nav.height() - inset - 1);
            QCOMPARE(area.width(), nav.Tbs()->width());
        }
        // The hidden pages' trees, made when first asked for, fill their pages below 30 twips,
        // and follow the panel's size.
        for (int pass = 0; pass < 2; ++pass) {
            for (QTreeWidget* tree : {nav.TagsD(), nav.tvMain()}) {
                const QSize page = tree->parentWidget()->size();
                QCOMPARE(tree->geometry(), QRect(0, twips(30), page.width(), page.height() - twips(30)));
            }
            nav.resize(300, 400);
        }
    }

    void listsAFoldersFiles_data()
    {
        QTest::addColumn<bool>("withSlash");
        QTest::newRow("folder given without a final /") << false;
        QTest::newRow("folder given with a final /") << true;
    }

    void listsAFoldersFiles()
    {
        QFETCH(bool, withSlash);
        ScopedFakePlatform fake;
        const QString folder = makeFixtureFolder(fake.scratchFolder());
        frmNav nav;
        nav.ClearFileList();
        nav.FillFile1WithFiles(withSlash ? folder + '/' : folder);
        const QAbstractItemModel& files = *nav.File1()->model();
        QCOMPARE(files.columnCount(), 2);
        QCOMPARE(files.headerData(0, Qt::Horizontal).toString(), QStringLiteral("File"));
        QCOMPARE(files.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Path"));
        const QStringList names = {"a.asm", "A.bas", "b.txt", "c.BIN"};
        QCOMPARE(column(files, 0), names);
        QCOMPARE(column(files, 1), QStringList(names.size(), folder + '/'));
        QStringList keys;
        for (const QString& name : names)
            keys.append(folder + '/' + name);
        QCOMPARE(column(files, 0, quicknav::FileListModel::KeyRole), keys);
        // Every row has a picture once the panel has been on the screen.
        nav.show();
        QTRY_VERIFY(quicknav::themeLookupsAllowed());
        for (int row = 0; row < files.rowCount(); ++row)
            QVERIFY(!files.index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // A link is listed by what it points to: among the files when that is a plain file, among
    // the folders when it is a folder, and not at all when it is a pipe, a device or nothing.
    void linksListedByWhatTheyPointTo()
    {
        ScopedFakePlatform fake;
        const QString folder = fake.scratchFolder() + "/links";
        writeFixture(folder, "plain.bas", "x");
        QDir(folder).mkpath("sub");
        const QString pipe = fake.scratchFolder() + "/pipe";
        ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        QFile::link(folder + "/plain.bas", folder + "/to-file.bas");
        QFile::link(folder + "/sub", folder + "/to-folder");
        QFile::link(pipe, folder + "/to-pipe");
        QFile::link("/dev/null", folder + "/to-device");
        QFile::link(folder + "/missing", folder + "/to-nothing");
        frmNav nav;
        QVERIFY(nav.SetDir1Path(folder));
        QCOMPARE(column(*nav.File1()->model(), 0), QStringList({"plain.bas", "to-file.bas"}));
        QTreeWidgetItem* here = nav.Dir1()->currentItem();
        QStringList folders;
        for (int i = 0; i < here->childCount(); ++i)
            folders.append(here->child(i)->text(0));
        QCOMPARE(folders, QStringList({"sub", "to-folder"}));
    }

    // A file whose name is not UTF-8 is listed, its name read as Windows-1252. No path the
    // program can hand on names it, so a double click on it opens nothing (never a file of
    // the look-alike name, which the open routine would offer to create) and says why.
    void nameThatIsNotUtf8()
    {
        ScopedFakePlatform fake;
        ScopedDocumentHost documents;
        const QString folder = fake.scratchFolder() + "/names";
        writeFixture(folder, "plain.bas", "x");
        RawEntries raw;
        QVERIFY(raw.file(folder, "caf\xe9.bas"));
        frmNav nav;
        nav.resize(240, 480);
        nav.show();
        QVERIFY(nav.SetDir1Path(folder));
        QCOMPARE(column(*nav.File1()->model(), 0), QStringList({QString::fromUtf8("caf\u00e9.bas"),
                                                               "plain.bas"}));
        QCOMPARE(column(*nav.File1()->model(), 1), QStringList(2, folder + '/'));
        fake.prompter().answer(platform::MsgAnswer::Ok);
        QTreeView* list = nav.File1();
        for (int row : {0, 1})
            MouseHelpers::doubleClick(list->viewport(),
                                      list->visualRect(list->model()->index(row, 0)).center());
        QCOMPARE(documents.host.opened, QStringList({folder + "/plain.bas"}));
        QCOMPARE(fake.prompter().messages.size(), 1);
        QCOMPARE(fake.prompter().messages[0].text, notUtf8("file", "caf\\xE9.bas"));
        QCOMPARE(fake.prompter().messages[0].icon, platform::MsgIcon::Exclamation);
        QCOMPARE(fake.prompter().messages[0].title, QString());
    }

    // In the main window, beside twins whose UTF-8 names look the same: a file or a folder whose
    // name is not UTF-8 is listed, and opening it says why it cannot be opened, while its twin
    // opens. A name that starts with U+FEFF names its own file, not the one without it.
    void namesThatAreNotUtf8InTheMainWindow()
    {
        MainWindowFixture f;
        const QString folder = f.fake().scratchFolder() + "/names";
        const QString cafe = QString::fromUtf8("caf\u00e9");
        writeFixture(folder, cafe + ".bas", "rem twin\r\n");
        writeFixture(folder, "game.bas", "rem game\r\n");
        QVERIFY(QDir(folder).mkdir(cafe));
        RawEntries raw;
        QVERIFY(raw.file(folder, "caf\xe9.bas", "rem not UTF-8\r\n"));
        QVERIFY(raw.folder(folder, "caf\xe9"));
        QVERIFY(raw.file(folder, "\xef\xbb\xbfgame.bas", "rem marked\r\n"));
        f.loadEmpty();
        frmNav* nav = f.frame().nav();
        QVERIFY(nav->SetDir1Path(folder));
        QTreeView* files = nav->File1();
        const QString marked = QChar(0xFEFF) + QStringLiteral("game.bas");
        // Among names that read the same, the UTF-8 one comes first.
        QCOMPARE(column(*files->model(), 0), QStringList({cafe + ".bas", cafe + ".bas", "game.bas", marked}));
        QCOMPARE(column(*files->model(), 0, quicknav::FileListModel::KeyRole),
                 QStringList({folder + "/" + cafe + ".bas", "", folder + "/game.bas", folder + "/" + marked}));
        QStringList opened;
        const auto open = [&](int row) {
            MouseHelpers::doubleClick(files->viewport(), files->visualRect(files->model()->index(row, 0)).center());
            frmDoc* doc = modApp::ActiveDocument();
            opened.append(doc ? doc->rt->Text() : QString("<none>"));
        };
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        open(1);
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text, notUtf8("file", "caf\\xE9.bas"));
        open(0);
        open(3);
        QCOMPARE(opened, QStringList({"<none>", "rem twin\r\n", "rem marked\r\n"}));
        QCOMPARE(modApp::ActiveDocument()->filename, folder + "/" + marked);

        QTreeWidget* folders = nav->Dir1();
        QTreeWidgetItem* here = folders->currentItem();
        QCOMPARE(here->childCount(), 2);
        QCOMPARE(here->child(0)->text(0), cafe);
        QCOMPARE(here->child(1)->text(0), cafe);
        const auto openFolder = [&](int child) {
            folders->scrollToItem(here->child(child));
            MouseHelpers::doubleClick(folders->viewport(), folders->visualItemRect(here->child(child)).center());
        };
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        openFolder(1);
        QCOMPARE(f.fake().prompter().messages.size(), 2);
        QCOMPARE(f.fake().prompter().messages[1].text, notUtf8("folder", "caf\\xE9"));
        QCOMPARE(nav->Dir1Path(), folder);
        openFolder(0);
        QCOMPARE(nav->Dir1Path(), folder + "/" + cafe);
    }

    // At the root the path column shows "/" alone and keys hold one "/" before the name.
    void rootFolderKeys()
    {
        ScopedFakePlatform fake;
        frmNav nav;
        nav.ClearFileList();
        nav.FillFile1WithFiles("/");
        const QAbstractItemModel& files = *nav.File1()->model();
        for (int row = 0; row < files.rowCount(); ++row) {
            QCOMPARE(files.index(row, 1).data().toString(), QStringLiteral("/"));
            QCOMPARE(files.index(row, 0).data(quicknav::FileListModel::KeyRole).toString(),
                     "/" + files.index(row, 0).data().toString());
        }
    }

    void emptyFolder()
    {
        ScopedFakePlatform fake;
        frmNav nav;
        QVERIFY(nav.SetDir1Path(fake.scratchFolder()));
        QCOMPARE(nav.File1()->model()->rowCount(), 0);
    }

    // Moving the folder list lists the folder anew, each file once; a folder that cannot be
    // listed leaves both lists as they were.
    void folderListMoves()
    {
        ScopedFakePlatform fake;
        const QString folder = makeFixtureFolder(fake.scratchFolder());
        frmNav nav;
        QVERIFY(nav.SetDir1Path(folder));
        QVERIFY(nav.SetDir1Path(folder + "/sub"));
        QCOMPARE(column(*nav.File1()->model(), 0), QStringList({"inner.bas"}));
        QVERIFY(nav.SetDir1Path(folder));
        QCOMPARE(nav.File1()->model()->rowCount(), 4);
        QVERIFY(!nav.SetDir1Path(folder + "/missing"));
        QVERIFY(!nav.SetDir1Path(folder + "/b.txt"));
        QCOMPARE(nav.Dir1Path(), folder);
        QCOMPARE(nav.File1()->model()->rowCount(), 4);

        // The folder list: the way down from the drive's root, then the folder's subfolders.
        QTreeWidgetItem* here = nav.Dir1()->currentItem();
        QVERIFY(here);
        QCOMPARE(here->text(0), QStringLiteral("files"));
        QCOMPARE(here->childCount(), 1);
        QCOMPARE(here->child(0)->text(0), QStringLiteral("sub"));
        QVERIFY(here->parent());
        QCOMPARE(here->parent()->text(0), QFileInfo(fake.scratchFolder()).fileName());

        // Opening a folder in the list moves there.
        emit nav.Dir1()->itemActivated(here->child(0), 0);
        QCOMPARE(nav.Dir1Path(), folder + "/sub");
        QCOMPARE(column(*nav.File1()->model(), 0), QStringList({"inner.bas"}));
        emit nav.Dir1()->itemActivated(nav.Dir1()->currentItem()->parent(), 0);
        QCOMPARE(nav.Dir1Path(), folder);
    }

    void doubleClickOpensTheFile()
    {
        ScopedFakePlatform fake;
        ScopedDocumentHost documents;
        const QString folder = makeFixtureFolder(fake.scratchFolder());
        frmNav nav;
        nav.resize(240, 480);
        nav.show();
        QVERIFY(nav.SetDir1Path(folder));
        QTreeView* list = nav.File1();
        MouseHelpers::doubleClick(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
        // Below the last file: nothing selected there, nothing to open.
        MouseHelpers::doubleClick(list->viewport(), QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(documents.host.opened, QStringList({folder + "/b.txt"}));
    }

    // In the main window: the panel is docked under "frmNav" and its double click opens the
    // file as a document.
    void opensAsADocumentInTheMainWindow()
    {
        MainWindowFixture f;
        const QString path = f.writeFile("game.bas", "  rem hello\r\n");
        f.loadEmpty();
        frmNav* nav = f.frame().nav();
        QCOMPARE(f.frame().fDock()->dockFor("frmNav")->widget(), nav);
        QVERIFY(nav->SetDir1Path(QFileInfo(path).path()));
        QTreeView* list = nav->File1();
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("game.bas"));
        MouseHelpers::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        frmDoc* doc = modApp::ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->filename, path);
        QCOMPARE(doc->rt->Text(), QStringLiteral("  rem hello\r\n"));
    }

    // The folder, file and drive pictures show once the panel has been shown in the main window
    // (they may come a moment after its first frame).
    void picturesShowInTheMainWindow()
    {
        MainWindowFixture f;
        f.writeFile("game.bas", "x");
        // The panel lists the current folder as it loads.
        const QString before = QDir::currentPath();
        QDir::setCurrent(f.fake().scratchFolder());
        f.loadEmpty();
        QDir::setCurrent(before);
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame()));
        frmNav* nav = f.frame().nav();
        QTreeView* files = nav->File1();
        QTreeWidget* folders = nav->Dir1();
        QComboBox* drives = nav->Drive1();
        QStyleOptionComboBox field;
        field.initFrom(drives);
        const QRect driveField = drives->style()->subControlRect(QStyle::CC_ComboBox, &field,
                                                                 QStyle::SC_ComboBoxEditField, drives);
        QTRY_VERIFY(pictureOnScreen(files->viewport(), files->visualRect(files->model()->index(0, 0))));
        QTRY_VERIFY(pictureOnScreen(folders->viewport(), folders->visualItemRect(folders->topLevelItem(0))));
        QTRY_VERIFY(pictureOnScreen(drives, driveField));
    }

    void userVolumes_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("offered");
        QTest::newRow("root, even as overlay") << "/" << "overlay" << "overlay" << true;
        QTest::newRow("home partition") << "/home" << "ext4" << "/dev/sda3" << true;
        QTest::newRow("USB stick") << "/media/ann/STICK" << "vfat" << "/dev/sdb1" << true;
        QTest::newRow("udisks under /run/media") << "/run/media/ann/DVD" << "iso9660" << "/dev/sr0" << true;
        QTest::newRow("mounted share") << "/mnt/share" << "cifs" << "//nas/share" << true;
        QTest::newRow("proc") << "/proc" << "proc" << "proc" << false;
        QTest::newRow("sysfs") << "/sys" << "sysfs" << "sysfs" << false;
        QTest::newRow("cgroups") << "/sys/fs/cgroup" << "cgroup2" << "cgroup2" << false;
        QTest::newRow("devices") << "/dev" << "devtmpfs" << "udev" << false;
        QTest::newRow("shared memory") << "/dev/shm" << "tmpfs" << "tmpfs" << false;
        QTest::newRow("user runtime") << "/run/user/1000" << "tmpfs" << "tmpfs" << false;
        QTest::newRow("snap image") << "/snap/core/123" << "squashfs" << "/dev/loop3" << false;
        QTest::newRow("loop device anywhere") << "/mnt/image" << "ext4" << "/dev/loop7" << false;
        QTest::newRow("boot partition") << "/boot/efi" << "vfat" << "/dev/sda1" << false;
        QTest::newRow("file bound by a container") << "/etc/hosts" << "ext4" << "/dev/sda2" << false;
        QTest::newRow("desktop's virtual files") << "/mnt/gvfs" << "fuse.gvfsd-fuse" << "gvfsd-fuse" << false;
    }

    void userVolumes()
    {
        QFETCH(QString, root);
        QFETCH(QString, type);
        QFETCH(QString, device);
        QFETCH(bool, offered);
        QCOMPARE(quicknav::isUserVolume(root, type, device), offered);
    }

    void drivesStartWithHomeAndRoot()
    {
        const QList<quicknav::Drive> drives = quicknav::drives();
        QVERIFY(drives.size() >= 2);
        QCOMPARE(drives[0].root, QDir::homePath());
        QCOMPARE(drives[1].root, QStringLiteral("/"));
        const QList<quicknav::Drive> table = {{"/home/ann", ""}, {"/", ""}, {"/media/ann/STICK", ""}};
        QCOMPARE(quicknav::driveIndexFor(table, "/home/ann/src"), 0);
        QCOMPARE(quicknav::driveIndexFor(table, "/home/annex"), 1);
        QCOMPARE(quicknav::driveIndexFor(table, "/media/ann/STICK"), 2);
        QCOMPARE(quicknav::driveIndexFor(table, "/tmp"), 1);
    }

    // Choosing a drive moves the folder list to its root.
    void choosingADrive()
    {
        ScopedFakePlatform fake;
        frmNav nav;
        QVERIFY(nav.SetDir1Path(QDir::homePath()));
        QCOMPARE(nav.Drive1()->currentIndex(), 0);
        nav.Drive1()->setCurrentIndex(nav.Drive1()->findData("/"));
        QCOMPARE(nav.Dir1Path(), QStringLiteral("/"));
        QCOMPARE(nav.Dir1()->currentItem()->text(0), QStringLiteral("/"));
        nav.Drive1()->setCurrentIndex(0);
        QCOMPARE(nav.Dir1Path(), QDir::homePath());
    }

    void splitter_data()
    {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expectedTop");  // twips from the page's top; -1: from its bottom
        QTest::newRow("down a little") << 600 << 40 << int(Qt::LeftButton) << 1920 + 600;
        QTest::newRow("up past the top limit") << 600 << -500 << int(Qt::LeftButton) << 800;
        QTest::newRow("down past the bottom limit") << 600 << 500 << int(Qt::LeftButton) << -800;
        QTest::newRow("right button does not drag") << 600 << 40 << int(Qt::RightButton) << 1920;
    }

    void splitter()
    {
        QFETCH(int, pageHeight);
        QFETCH(int, dragBy);
        QFETCH(int, button);
        QFETCH(int, expectedTop);
        ScopedFakePlatform fake;
        frmNav nav;
        nav.resize(240, pageHeight);
        nav.show();
        QCOMPARE(nav.SplitterTop(), nav.Dir1()->geometry().bottom() + 1);
        QWidget* handle = nav.findChild<QWidget*>("imgSize");
        QWidget* bar = nav.findChild<QWidget*>("picSize");
        QWidget* page = nav.findChild<QWidget*>("Picture4");
        const auto pressed = Qt::MouseButton(button);
        sendMouse(handle, QEvent::MouseButtonPress, 1, pressed, pressed);
        QVERIFY(bar->isVisible());
        sendMouse(handle, QEvent::MouseMove, dragBy, Qt::NoButton, pressed);
        const int expected = expectedTop >= 0 ? twips(expectedTop) : page->height() - twips(-expectedTop);
        QCOMPARE(nav.SplitterTop(), expected);
        QCOMPARE(bar->geometry(), handle->geometry());
        sendMouse(handle, QEvent::MouseButtonRelease, 1, pressed, Qt::NoButton);
        QVERIFY(!bar->isVisible());
        // The folder list reaches down to the splitter (no lower than 1500 twips above the
        // page's bottom), the file list fills the rest.
        QCOMPARE(nav.Dir1()->geometry().bottom() + 1, nav.SplitterTop());
        QCOMPARE(nav.File1()->geometry().top(), nav.SplitterTop() + handle->height());
        QCOMPARE(nav.File1()->geometry().bottom(), page->height() - 1);
        QVERIFY(nav.Dir1()->height() <= page->height() - twips(1500));
    }
};

QTEST_MAIN(tst_explorer)
#include "tst_explorer.moc"
