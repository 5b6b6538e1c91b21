#pragma once
// The Quick Nav panel, docked under the key "frmNav": a tab strip over four pages. The
// Explorer page (drive list, folder list, splitter, file list) is the only one with a tab; the
// tag tree, the project tree and the snippet list are filled on their hidden pages all the same.
#include <QList>
#include <QWidget>

#include "quicknav/FolderListing.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTabBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quicknav {
class FileListModel;
}

class frmNav : public QWidget {
    Q_OBJECT
public:
    explicit frmNav(QWidget* parent = nullptr);
    ~frmNav() override;

    // The panel the program's tag and project loaders fill: the one created last and still alive.
    static frmNav* current();

    QTabBar* Tbs() const { return m_tbs; }
    // The trees of the hidden tags and project pages are made when they are first asked for.
    QTreeWidget* TagsD();
    QTreeWidget* tvMain();
    QListWidget* lstSnippet() const { return m_lstSnippet; }
    QComboBox* Drive1() const { return m_drive1; }
    QTreeWidget* Dir1() const { return m_dir1; }
    QTreeView* File1() const { return m_file1; }

    // Selects the page tab with this 1-based number when the strip has it.
    void SelectTab(int number);

    // The folder the folder list stands at, without a final "/" (except the root "/").
    QString Dir1Path() const { return m_dir1Path; }
    // Moves the folder list to path, which lists its files; a folder that cannot be read
    // leaves the folder list where it was. Returns whether it moved.
    bool SetDir1Path(const QString& path);
    // Appends one row per file of the folder at path to the file list; never empties it.
    void FillFile1WithFiles(const QString& path);
    void ClearFileList();
    // The splitter's position: the top of its handle within the Explorer page, in pixels.
    int SplitterTop() const;

    // Empties and refills the snippet list from the snippets folder.
    void LoadSnippets();
    // Copies dropped files into the snippets folder, then refills the list.
    void DropOnSnippets(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a folder or snippet item that no path reaches keeps its name's bytes.
    static constexpr int kUnreachableRole = Qt::UserRole + 1;

    void Form_Load();
    void Tbs_Click(int index);
    void LayoutPanel();
    // A hidden page's tree, made on the page at the first call.
    QTreeWidget* PageTree(QTreeWidget*& tree, QWidget* page, const char* name,
                          void (frmNav::*doubleClick)(QTreeWidgetItem*));
    // A hidden page's tree: left 0, top 30 twips, the page's width and the rest of its height.
    static void PlacePageTree(QTreeWidget* tree, const QSize& page);
    void LayoutExplorer();
    void Drive1_Change(int index);
    void Dir1_Change();
    void Dir1_Open(QTreeWidgetItem* item);
    void File1_DblClick();
    void TagsD_DblClick(QTreeWidgetItem* node);
    void tvMain_DblClick(QTreeWidgetItem* node);
    void lstSnippet_DblClick(QListWidgetItem* item);
    void ShowFolderList();
    bool SplitterEvent(QEvent* event);
    bool SnippetDropEvent(QEvent* event);

    QTabBar* m_tbs;
    QWidget* m_picture4;    // Explorer page
    QWidget* m_picture5;    // tags page
    QWidget* m_picProj;     // project page
    QWidget* m_picSnippet;  // snippets page
    QTreeWidget* m_tagsD = nullptr;
    QTreeWidget* m_tvMain = nullptr;
    QListWidget* m_lstSnippet;
    QComboBox* m_drive1;
    QTreeWidget* m_dir1;
    QWidget* m_imgSize;  // splitter handle
    QWidget* m_picSize;  // drag bar, shown while the splitter is dragged
    QTreeView* m_file1;
    quicknav::FileListModel* m_files;

    QList<quicknav::Drive> m_drives;
    int m_driveIndex = -1;
    QString m_dir1Path;
    bool m_picturesAsked = false;
};
