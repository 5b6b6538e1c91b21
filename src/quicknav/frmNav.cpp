// The Quick Nav panel: its pages, the page switch, the panel layout and its start.
#include "quicknav/frmNav.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>

#include "platform/Steps.h"
#include "platform/Twips.h"
#include "quicknav/FileIcons.h"
#include "quicknav/FileListModel.h"

using platform::twips;

namespace {

// A function-local QPointer holds the panel. It turns null when that panel is destroyed, so
// current() then returns nullptr even if an earlier panel is still alive, never a dangling
// pointer.
QPointer<frmNav>& currentPanel()
{
    static QPointer<frmNav> panel;
    return panel;
}

// Only the name and visibility are set here. LayoutPanel gives every page its geometry on each
// resize of the panel.
QWidget* makePage(QWidget* parent, const char* name, bool visible)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    page->setVisible(visible);
    return page;
}

// The trees show items read-only: no header and no edit triggers.
QTreeWidget* makeTree(QWidget* page, const char* name)
{
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

// The file list's header, measured with its own font. Qt measures header sections in a bold
// face whether or not one is ever drawn, which costs the start-up a second font only for that.
class FileListHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    // Fills the option from the header's own state, then replaces its font metrics with the
    // widget's fontMetrics(). The section text from the model is therefore sized in the face the
    // header actually draws.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.fontMetrics = fontMetrics();
        option.text = model()->headerData(logicalIndex, orientation()).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

// Children are built first, then the event filters and signal connections are set up. The panel
// registers itself as current() and runs Form_Load only at the end, once every widget it touches
// exists.
frmNav::frmNav(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmNav");
    setWindowTitle("Quick Nav");
    setMinimumWidth(160);

    m_tbs = new QTabBar(this);
    m_tbs->setObjectName("Tbs");
    m_tbs->setExpanding(false);
    m_tbs->setDrawBase(false);
    // With setExpanding(false) the only tab keeps its text's width, so the 22 spaces are what
    // widen it.
    m_tbs->addTab("Explorer" + QString(22, u' '));

    m_picture4 = makePage(this, "Picture4", true);
    m_picture5 = makePage(this, "Picture5", false);
    m_picProj = makePage(this, "picProj", false);
    m_picSnippet = makePage(this, "picSnippet", false);

    m_lstSnippet = new QListWidget(m_picSnippet);
    m_lstSnippet->setObjectName("lstSnippet");
    m_lstSnippet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstSnippet->setDragDropMode(QAbstractItemView::DropOnly);
    m_lstSnippet->setAcceptDrops(true);
    // Drag and drop events arrive at the list's viewport, not at the list itself. eventFilter
    // passes them to SnippetDropEvent.
    m_lstSnippet->viewport()->installEventFilter(this);

    m_drive1 = new QComboBox(m_picture4);
    m_drive1->setObjectName("Drive1");
    m_dir1 = makeTree(m_picture4, "Dir1");
    m_dir1->setIndentation(10);
    // Opening a folder rebuilds the list; a double click does not also fold it.
    m_dir1->setExpandsOnDoubleClick(false);
    m_picSize = new QWidget(m_picture4);
    m_picSize->setObjectName("picSize");
    m_picSize->setAutoFillBackground(true);
    m_picSize->setBackgroundRole(QPalette::Dark);
    // The drag bar stays hidden until a press on the handle (SplitterEvent) shows it.
    m_picSize->hide();
    m_imgSize = new QWidget(m_picture4);
    m_imgSize->setObjectName("imgSize");
    m_imgSize->setCursor(Qt::SplitVCursor);
    m_imgSize->installEventFilter(this);
    // The handle starts 1920 twips down with zero width. LayoutExplorer gives it the page's width
    // and keeps its top.
    m_imgSize->setGeometry(0, twips(1920), 0, twips(50));
    m_files = new quicknav::FileListModel(this);
    m_file1 = new QTreeView(m_picture4);
    m_file1->setObjectName("File1");
    auto* header = new FileListHeader(Qt::Horizontal, m_file1);
    header->setSectionsMovable(true);   // as a tree view's own header
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_file1->setHeader(header);
    m_file1->setModel(m_files);
    m_file1->setRootIsDecorated(false);
    m_file1->setUniformRowHeights(true);
    m_file1->setItemsExpandable(false);
    m_file1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_file1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_file1->header()->setStretchLastSection(false);
    // The resize events of these two pages go to eventFilter, which lays out the Explorer page or
    // sizes the snippet list to fill its page.
    m_picture4->installEventFilter(this);
    m_picSnippet->installEventFilter(this);

    // tabBarClicked gives a 0-based index, while Tbs_Click expects the 1-based page number.
    connect(m_tbs, &QTabBar::tabBarClicked, this, [this](int index) { Tbs_Click(index + 1); });
    connect(m_drive1, &QComboBox::currentIndexChanged, this, &frmNav::Drive1_Change);
    connect(m_dir1, &QTreeWidget::itemActivated, this, &frmNav::Dir1_Open);
    connect(m_file1, &QTreeView::doubleClicked, this, [this] { File1_DblClick(); });
    connect(m_lstSnippet, &QListWidget::itemDoubleClicked, this, &frmNav::lstSnippet_DblClick);

    // Set before Form_Load, so the loaders that reach the panel through current() already find it
    // while it is still starting.
    currentPanel() = this;
    Form_Load();
}

frmNav::~frmNav() = default;

frmNav* frmNav::current()
{
    return currentPanel().data();
}

// The drives are filled before the folder is set, because SetDir1Path looks the folder up in
// m_drives to pick the drive.
void frmNav::Form_Load()
{
    // The splitter stands at its place before the first listing lays the page out.
    runStep([&] { m_imgSize->move(0, twips(1920)); });
    runStep([&] {
        m_drives = quicknav::drives();
        // The blocker keeps addItem and setCurrentIndex from reaching Drive1_Change. Index -1
        // leaves the list blank until SetDir1Path selects the drive that holds the folder.
        const QSignalBlocker quiet(m_drive1);
        for (const quicknav::Drive& drive : m_drives)
            m_drive1->addItem(quicknav::folderIcon(), drive.caption, drive.root);
        m_drive1->setCurrentIndex(-1);
    });
    runStep([&] {
        // If neither the working folder nor the home folder can be read, m_dir1Path stays empty
        // and the folder and file lists stay empty.
        if (!SetDir1Path(QDir::currentPath()))
            SetDir1Path(QDir::homePath());
    });
    runStep([&] { LoadSnippets(); });
}

QTreeWidget* frmNav::TagsD()
{
    return PageTree(m_tagsD, m_picture5, "TagsD", &frmNav::TagsD_DblClick);
}

QTreeWidget* frmNav::tvMain()
{
    return PageTree(m_tvMain, m_picProj, "tvMain", &frmNav::tvMain_DblClick);
}

// tree refers to the member pointer itself, so the tree is made once. It is placed at the page's
// current size right away, because LayoutPanel only places trees that already exist.
QTreeWidget* frmNav::PageTree(QTreeWidget*& tree, QWidget* page, const char* name,
                              void (frmNav::*doubleClick)(QTreeWidgetItem*))
{
    if (!tree) {
        tree = makeTree(page, name);
        PlacePageTree(tree, page->size());
        connect(tree, &QTreeWidget::itemDoubleClicked, this, doubleClick);
    }
    return tree;
}

// With a single tab, only 1 passes this check. setCurrentIndex does not emit tabBarClicked, so the
// page switch is called directly.
void frmNav::SelectTab(int number)
{
    if (number < 1 || number > m_tbs->count())
        return;
    m_tbs->setCurrentIndex(number - 1);
    Tbs_Click(number);
}

void frmNav::Tbs_Click(int index)
{
    // The order must match the page numbers 1 to 4. An index outside 1..4 leaves every page
    // hidden.
    QWidget* const pages[] = {m_picture4, m_picture5, m_picProj, m_picSnippet};
    for (QWidget* page : pages)
        page->hide();
    if (index >= 1 && index <= 4)
        pages[index - 1]->show();
}

void frmNav::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanel();
}

// The first paint queues one call, guarded by m_picturesAsked, that allows theme lookups and
// repaints the drive list and both views so their icons appear. The call runs after this paint
// returns.
void frmNav::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The pictures come once the first frame is on the screen (see FileIcons.h).
    if (m_picturesAsked || quicknav::themeLookupsAllowed())
        return;
    m_picturesAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            quicknav::allowThemeLookups();
            for (QWidget* shown : {static_cast<QWidget*>(m_drive1), m_dir1->viewport(), m_file1->viewport()})
                shown->update();
        },
        Qt::QueuedConnection);
}

// For a panel of w by h pixels and an inset i, the strip is (i, i, w−2i, h−2i). A panel too small
// for the strip, or for the tabs within it, is left as it was laid out last.
void frmNav::LayoutPanel()
{
    // The strip stands 30 twips inside each edge; the pages cover its area below the tabs.
    const int inset = twips(30);
    const QRect strip(inset, inset, width() - 2 * inset, height() - 2 * inset);
    if (strip.width() < 0 || strip.height() < 0)
        return;
    const int tabsHeight = m_tbs->sizeHint().height();
    runStep([&] { m_tbs->setGeometry(strip.x(), strip.y(), strip.width(), tabsHeight); });
    const QRect client(strip.x(), strip.y() + tabsHeight, strip.width(), strip.height() - tabsHeight);
    if (client.height() < 0)
        return;
    for (QWidget* page : {m_picture4, m_picture5, m_picSnippet, m_picProj})
        runStep([&] { page->setGeometry(client); });
    // Trees not yet made are null, and PlacePageTree skips them.
    for (QTreeWidget* tree : {m_tagsD, m_tvMain})
        runStep([&] { PlacePageTree(tree, client.size()); });
}

// A page shorter than the 30-twip top margin leaves the tree where it was.
void frmNav::PlacePageTree(QTreeWidget* tree, const QSize& page)
{
    const int top = twips(30);
    if (tree && page.height() >= top)
        tree->setGeometry(0, top, page.width(), page.height() - top);
}

bool frmNav::eventFilter(QObject* watched, QEvent* event)
{
    // Every event on the splitter handle goes to SplitterEvent, which consumes the mouse events it
    // handles.
    if (watched == m_imgSize)
        return SplitterEvent(event);
    // Resize is checked first and never consumed, so the pages still receive it. It also means a
    // resize of the snippet viewport never reaches SnippetDropEvent.
    if (event->type() == QEvent::Resize) {
        if (watched == m_picture4)
            LayoutExplorer();
        else if (watched == m_picSnippet)
            m_lstSnippet->setGeometry(m_picSnippet->rect());
        return false;
    }
    if (watched == m_lstSnippet->viewport())
        return SnippetDropEvent(event);
    return QWidget::eventFilter(watched, event);
}
