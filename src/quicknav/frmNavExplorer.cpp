// The Explorer page of the Quick Nav panel: the drive list, the folder list, the splitter
// and the file list, and opening a listed file.
#include "quicknav/frmNav.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTreeView>
#include <QTreeWidget>

#include "host/DocumentHost.h"
#include "platform/NameBytes.h"
#include "platform/Steps.h"
#include "platform/Twips.h"
#include "quicknav/FileIcons.h"
#include "quicknav/FileListModel.h"

using platform::twips;

namespace {

constexpr int kPathRole = Qt::UserRole;

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Expanding takes effect only on an item already in a tree, so callers expand after adding.
QTreeWidgetItem* folderItem(const QString& text, const QString& path)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPathRole, path);
    item->setIcon(0, quicknav::folderIcon());
    return item;
}

} // namespace

bool frmNav::SetDir1Path(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    m_dir1Path = folder;
    const int drive = quicknav::driveIndexFor(m_drives, folder);
    if (drive != m_driveIndex) {
        m_driveIndex = drive;
        const QSignalBlocker quiet(m_drive1);
        m_drive1->setCurrentIndex(drive);
    }
    runStep([&] { ShowFolderList(); });
    Dir1_Change();
    return true;
}

// The folder list shows the way from the drive's root down to the folder, then the folder's
// own subfolders.
void frmNav::ShowFolderList()
{
    const QSignalBlocker quiet(m_dir1);
    m_dir1->clear();
    const QString root = m_driveIndex >= 0 ? m_drives[m_driveIndex].root : QStringLiteral("/");
    QTreeWidgetItem* here = folderItem(root, root);
    m_dir1->addTopLevelItem(here);
    const QString below = m_dir1Path.mid(withSlash(root).size());
    QString path = root;
    for (const QString& part : below.split(u'/', Qt::SkipEmptyParts)) {
        path = withSlash(path) + part;
        auto* next = folderItem(part, path);
        here->addChild(next);
        next->setExpanded(true);
        here = next;
    }
    for (const quicknav::ListedEntry& folder : quicknav::listFolders(m_dir1Path)) {
        if (folder.named) {
            here->addChild(folderItem(folder.name, withSlash(m_dir1Path) + folder.name));
            continue;
        }
        QTreeWidgetItem* item = folderItem(folder.name, QString());
        item->setData(0, kUnreachableRole, folder.bytes);
        here->addChild(item);
    }
    here->setExpanded(true);
    m_dir1->setCurrentItem(here);
    m_dir1->scrollToItem(here);
}

void frmNav::Drive1_Change(int index)
{
    if (index < 0 || index >= m_drives.size())
        return;
    if (SetDir1Path(m_drives[index].root))
        return;
    // A drive that cannot be read: the lists stay at the drive and folder they showed.
    const QSignalBlocker quiet(m_drive1);
    m_drive1->setCurrentIndex(m_driveIndex);
}

void frmNav::Dir1_Open(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QVariant unreachable = item->data(0, kUnreachableRole);
    if (unreachable.isValid())
        platform::sayNotUtf8(QStringLiteral("folder"), unreachable.toByteArray());
    else
        SetDir1Path(item->data(0, kPathRole).toString());
}

void frmNav::Dir1_Change()
{
    runStep([&] { ClearFileList(); });
    runStep([&] { FillFile1WithFiles(m_dir1Path); });
}

void frmNav::ClearFileList()
{
    m_files->clear();
}

void frmNav::FillFile1WithFiles(const QString& path)
{
    const QString folder = withSlash(path);
    m_files->append(folder, quicknav::listFiles(folder));
}

void frmNav::File1_DblClick()
{
    const QModelIndexList selected = m_file1->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    const QString path = m_files->key(row);
    if (path.isEmpty())
        platform::sayNotUtf8(QStringLiteral("file"), m_files->entry(row).bytes);
    else
        documentHost().OpenDocument(path);
}

int frmNav::SplitterTop() const
{
    return m_imgSize->y();
}

void frmNav::LayoutExplorer()
{
    const int width = m_picture4->width();
    const int height = m_picture4->height();
    runStep([&] { m_imgSize->setGeometry(0, m_imgSize->y(), width, twips(50)); });
    runStep([&] { m_picSize->setGeometry(m_imgSize->geometry()); });
    runStep([&] {
        m_drive1->setGeometry(0, twips(30), width, m_drive1->sizeHint().height());
    });
    // A size that would come out negative is skipped: the list keeps its place and size.
    runStep([&] {
        const int top = m_drive1->geometry().bottom() + 1 + twips(30);
        int listHeight = m_imgSize->y() - top;
        const int limit = height - twips(1500);
        if (limit >= 0 && listHeight > limit)
            listHeight = limit;
        if (listHeight >= 0)
            m_dir1->setGeometry(0, top, width, listHeight);
    });
    runStep([&] {
        m_imgSize->setGeometry(0, m_dir1->y() + m_dir1->height(), width, twips(50));
    });
    runStep([&] {
        const int top = m_imgSize->y() + m_imgSize->height();
        if (height - top >= 0)
            m_file1->setGeometry(0, top, width, height - top);
    });
}

// Splitter: a press shows the drag bar, a move with the left button alone drags it (and the
// handle with it) within 800 twips of the page's top and bottom, a release lays the page out.
bool frmNav::SplitterEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_picSize->setGeometry(m_imgSize->geometry());
        m_picSize->show();
        m_picSize->raise();
        m_imgSize->raise();
        return true;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() != Qt::LeftButton)
            return true;
        int top = m_imgSize->y() + qRound(move->position().y());
        top = std::max(top, twips(800));
        top = std::min(top, m_picture4->height() - twips(800));
        m_picSize->move(0, top);
        m_imgSize->setGeometry(m_picSize->geometry());
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_picSize->hide();
        LayoutExplorer();
        return true;
    default:
        return false;
    }
}
