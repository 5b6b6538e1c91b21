// The frame: MDI area, tab strip, bars, status panels, docking, drops, activation.
#include "app/frmMain.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/DocTabStrip.h"
#include "platform/Steps.h"
#include "app/ToolWindows.h"
#include "app/frmDoc.h"
#include "app/modApp.h"
#include "platform/DockHost.h"
#include "platform/KeyboardLocks.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

namespace {
frmMain* s_instance = nullptr;

using platform::twips;

// Follows the Insert and lock keys so the INS, CAPS and NUM panels track their states.
class InsertKeyWatcher : public QObject {
public:
    InsertKeyWatcher(QObject* parent, std::function<void()> changed)
        : QObject(parent), m_changed(std::move(changed))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Insert || key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
                m_changed();
        }
        return false;
    }

private:
    std::function<void()> m_changed;
};

// The caret panel's longest text: every number seven digits of the font's widest digit.
QString widestCaretPosition(const QFontMetrics& metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    const QString number(7, widest);
    return frmDoc::CaretPositionText(number, number, number);
}

// The width a label needs to show a text whole, by the label's own measure: its font, frame,
// margins and indent.
int widthForText(QLabel* label, const QString& text)
{
    const QString shown = label->text();
    label->setText(text);
    const int width = label->sizeHint().width();
    label->setText(shown);
    return width;
}
} // namespace

frmMain* frmMain::instance()
{
    return s_instance;
}

namespace {
MainFrame* g_frame = nullptr;
}

MainFrame* mainFrame()
{
    return g_frame;
}

void setMainFrame(MainFrame* frame)
{
    g_frame = frame;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    s_instance = this;
    setMainFrame(this);
    setObjectName("frmMain");
    setWindowTitle("Quenvo");
    setAcceptDrops(true);
    BuildFrame();
    BuildStatusBar();
    BuildMenus();
    BuildToolbars();
    ToolWindows::setMdiArea(m_mdi);
    qApp->installEventFilter(new InsertKeyWatcher(this, [this] {
        UpdateInsertPanel();
        UpdateLockPanels();
    }));
    // The lock keys may change while another program has the keyboard.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { UpdateLockPanels(); });
    // The design client area, plus room for the menu bar, the toolbars and the status bar.
    resize(twips(13248), twips(5244) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height()
                             + 2 * m_tBar->sizeHint().height());
}

frmMain::~frmMain()
{
    // Tool windows still open close with the area after this point; their activations must not
    // reach a frame that is going.
    disconnect(m_mdi, nullptr, this, nullptr);
    modApp::UnloadSettingsEditor();
    if (ToolWindows::mdiArea() == m_mdi)
        ToolWindows::setMdiArea(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
    if (mainFrame() == this)
        setMainFrame(nullptr);
}

void frmMain::BuildFrame()
{
    m_dock = new platform::DockHost(this);
    m_dock->setObjectName("fDock");
    connect(m_dock, &platform::DockHost::PanelShown, this, &frmMain::fDock_PanelShown);
    connect(m_dock, &platform::DockHost::PanelClosed, this, &frmMain::fDock_PanelClosed);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName("MDIClient");
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::SubWindowActivated);
    layout->addWidget(m_mdi, 1);

    m_picBottom = new QWidget(central);
    m_picBottom->setObjectName("picBottom");
    auto* bottom = new QVBoxLayout(m_picBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    // The tab strip fills the strip: left 0, top 0, its inner width and height.
    m_tb = new DocTabStrip(m_picBottom);
    // The strip's one design tab, removed by the start-up before any document exists.
    m_tb->InsertTab(0, "", "Tab 1", QIcon());
    bottom->addWidget(m_tb);
    m_picBottom->setFixedHeight(qMax(twips(370), m_tb->sizeHint().height()));
    connect(m_tb, &DocTabStrip::MouseDown, this, &frmMain::tb_MouseDown);
    connect(m_tb, &DocTabStrip::MouseUp, this, &frmMain::tb_MouseUp);
    layout->addWidget(m_picBottom);
    setCentralWidget(central);

    m_tBar = new QToolBar("Standard", this);
    m_tBar->setObjectName("tBar");
    m_tBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_tBar);
    addToolBarBreak(Qt::TopToolBarArea);
    m_tbMacro = new QToolBar("Macros", this);
    m_tbMacro->setObjectName("tbMacro");
    m_tbMacro->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_tbMacro);
}

void frmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("stBar");
    struct Panel {
        QString text;
        QString tip;
        int width;
        bool stretch;
        QString widest = {};  // the longest text a fixed panel must show whole, when not its own
    };
    const Panel panels[] = {
        {"Quenvo", "Shows Status", twips(310), true},
        {"", "Shows Cursor Position", twips(2200), false, widestCaretPosition(bar->fontMetrics())},
        {"Language", "Shows Current Language", twips(1440), false},
        {"CAPS", "", twips(600), false},
        {"INS", "", twips(600), false},
        {"NUM", "", twips(600), false},
    };
    int number = 1;
    for (const Panel& panel : panels) {
        auto* label = new QLabel(panel.text, bar);
        label->setObjectName("Panel" + QString::number(number));
        label->setToolTip(panel.tip);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        if (panel.stretch) {
            label->setMinimumWidth(panel.width);
            bar->addWidget(label, 1);
        } else {
            // A fixed panel keeps its width, or is as wide as its longest text needs.
            const QString& widest = panel.widest.isEmpty() ? panel.text : panel.widest;
            label->setFixedWidth(qMax(panel.width, widthForText(label, widest)));
            bar->addPermanentWidget(label);
        }
        m_panels.append(label);
        ++number;
    }
    UpdateLockPanels();
    UpdateInsertPanel();
}

QLabel* frmMain::StatusPanel(int panel) const
{
    return m_panels.value(panel - 1);
}

void frmMain::UpdateInsertPanel()
{
    frmDoc* doc = modApp::ActiveDocument();
    m_panels[4]->setEnabled(doc && doc->rt->Overtype());
}

void frmMain::UpdateLockPanels()
{
    // Where the states cannot be read, both panels show their text disabled.
    const auto locks = platform::readLockKeys();
    m_panels[3]->setEnabled(locks && locks->capsLock);
    m_panels[5]->setEnabled(locks && locks->numLock);
}

void frmMain::ActivateDocument(frmDoc* doc)
{
    if (!doc)
        return;
    if (m_mdi->activeSubWindow() != doc)
        m_mdi->setActiveSubWindow(doc);
    // An MDI area in a window without the focus does not report the activation, nor one that
    // already has this window in front; the document becomes the active one all the same.
    if (modApp::CurrentDoc != doc->Slot())
        doc->Form_Activate();
}

void frmMain::FocusDocument(frmDoc* doc)
{
    if (!doc)
        return;
    ActivateDocument(doc);
    doc->rt->setFocus();
}

void frmMain::SubWindowActivated(QMdiSubWindow* window)
{
    // The area reports no window when the application loses the focus: the active document
    // stays what it was.
    if (!window)
        return;
    if (auto* doc = qobject_cast<frmDoc*>(window))
        doc->Form_Activate();
    UpdateInsertPanel();
}

void frmMain::tb_MouseDown(Qt::MouseButton)
{
    runStep([&] {
        const QString key = m_tb->SelectedKey();
        FocusDocument(modApp::DocumentAt(key.mid(3).toInt()));
    });
}

void frmMain::tb_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    runStep([&] {
        const QString key = m_tb->SelectedKey();
        FocusDocument(modApp::DocumentAt(key.mid(3).toInt()));
    });
    if (button == Qt::RightButton)
        m_tabmenu->popup(globalPos);
}

void frmMain::close_Click()
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->close();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The open routine may ask questions; asked inside the drop they would hold the program the
    // files were dragged from until they are answered.
    const QList<QUrl> urls = event->mimeData()->urls();
    QMetaObject::invokeMethod(this, [this, urls] { OpenDroppedFiles(urls); }, Qt::QueuedConnection);
}

void frmMain::OpenDroppedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = platform::makeAbsolute(url.toLocalFile());
        runStep([&] { modApp::OpenDocument(path); });
    }
}
