// The View toggles, the view options on documents and the Window menu's arrangements.
#include "app/frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include "platform/Steps.h"
#include "app/frmDoc.h"
#include "app/modApp.h"
#include "app/modReg.h"
#include "platform/DockHost.h"

namespace {
// Runs f on the editor of every open document; free slots are never touched.
template <class F>
void ForEachOpenDocument(F f)
{
    // Slots are numbered from 1 to SlotCount inclusive, and DocumentAt gives null for a free slot.
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot)
        if (frmDoc* doc = modApp::DocumentAt(slot))
            f(doc);
}
} // namespace

void frmMain::toolbar_Click()
{
    QAction* item = action("toolbar");
    // The handler flips the check itself, and the toolbar's visibility then follows the new state.
    item->setChecked(!item->isChecked());
    m_tBar->setVisible(item->isChecked());
}

void frmMain::statusbar2_Click()
{
    QAction* item = action("statusbar2");
    item->setChecked(!item->isChecked());
    m_picBottom->setVisible(item->isChecked());
}

void frmMain::quicknav_Click()
{
    QAction* item = action("quicknav");
    // The order is to hide and then uncheck, or to check and then show. fDock_PanelShown and
    // fDock_PanelClosed set the same check when the dock reports a change, so the item also
    // follows a panel the user closes from the dock.
    if (item->isChecked()) {
        runStep([&] { m_dock->HidePanel(QStringLiteral("frmNav")); });
        runStep([&] { item->setChecked(false); });
    } else {
        runStep([&] { item->setChecked(true); });
        runStep([&] { m_dock->ShowPanel("frmNav"); });
    }
}

void frmMain::MDebugOutput_Click()
{
    QAction* item = action("MDebugOutput");
    if (item->isChecked()) {
        runStep([&] { m_dock->HidePanel(QStringLiteral("frmOutput")); });
        runStep([&] { item->setChecked(false); });
    } else {
        runStep([&] { item->setChecked(true); });
        runStep([&] { m_dock->ShowPanel("frmOutput"); });
    }
}

void frmMain::fDock_PanelShown(const QString& panelName)
{
    // Any other panel name leaves both menu items unchanged.
    if (panelName == "frmNav")
        action("quicknav")->setChecked(true);
    else if (panelName == "frmOutput")
        action("MDebugOutput")->setChecked(true);
}

void frmMain::fDock_PanelClosed(const QString& panelName)
{
    if (panelName == "frmNav")
        action("quicknav")->setChecked(false);
    else if (panelName == "frmOutput")
        action("MDebugOutput")->setChecked(false);
}

void frmMain::hlline_Click()
{
    QAction* item = action("hlline");
    // Off clears every editor's marked line with -1. On stores each document's current selection
    // and marks the line where it ends. Either way the view options are saved afterwards.
    if (item->isChecked()) {
        item->setChecked(false);
        modApp::HighlightLine = false;
        ForEachOpenDocument([](frmDoc* doc) { doc->rt->SetMarkedLine(-1); });
    } else {
        item->setChecked(true);
        modApp::HighlightLine = true;
        ForEachOpenDocument([](frmDoc* doc) {
            doc->r = doc->rt->QuerySelection(true);
            doc->rt->SetMarkedLine(doc->r.EndLine);
        });
    }
    runStep([&] { modReg::SaveViewOptions(*this); });
}

void frmMain::whitespace_Click()
{
    QAction* item = action("whitespace");
    // The new state is worked out first, so every open editor and the check receive the same
    // value.
    const bool on = !item->isChecked();
    ForEachOpenDocument([on](frmDoc* doc) { doc->rt->SetWhitespaceVisible(on); });
    item->setChecked(on);
    runStep([&] { modReg::SaveViewOptions(*this); });
}

void frmMain::lang_Click(int index)
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->rt->SetLanguageName("basic");
    // Every item is unchecked before one is checked, so at most one language is ticked, and an
    // index out of range leaves none ticked.
    for (QAction* item : m_lang)
        item->setChecked(false);
    if (index >= 0 && index < m_lang.size())
        m_lang[index]->setChecked(true);
}

QList<QMdiSubWindow*> frmMain::ArrangeableWindows() const
{
    QList<QMdiSubWindow*> windows;
    // Hidden and minimised windows are left out, and the rest keep the order in which they were
    // created.
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    return windows;
}

void frmMain::TileWindows(bool sideBySide)
{
    const QList<QMdiSubWindow*> windows = ArrangeableWindows();
    if (windows.isEmpty())
        return;
    const QSize area = m_mdi->viewport()->size();
    const int n = windows.size();
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        // A maximised window is restored first, so that it takes its strip instead of staying
        // maximised.
        if (window->isMaximized())
            window->showNormal();
        if (sideBySide) {
            // Each edge comes from integer division of the full width, so the strips meet without
            // gaps and the last one ends exactly at the edge. For a width of 1000 and three
            // windows the edges are 0, 333, 666 and 1000, giving widths 333, 333 and 334.
            const int left = area.width() * i / n;
            const int right = area.width() * (i + 1) / n;
            window->setGeometry(left, 0, right - left, area.height());
        } else {
            const int top = area.height() * i / n;
            const int bottom = area.height() * (i + 1) / n;
            window->setGeometry(0, top, area.width(), bottom - top);
        }
    }
}

// Windows stacked one above the other, each as wide as the area.
void frmMain::tilehor_Click()
{
    runStep([&] { TileWindows(false); });
}

// Windows side by side, each as high as the area.
void frmMain::tilever_Click()
{
    runStep([&] { TileWindows(true); });
}

void frmMain::cascade_Click()
{
    runStep([&] {
        // Maximised windows are restored so that cascading lays them out at their normal size.
        for (QMdiSubWindow* window : ArrangeableWindows())
            if (window->isMaximized())
                window->showNormal();
        m_mdi->cascadeSubWindows();
    });
}

// Minimised windows in rows along the bottom edge of the area, left to right.
void frmMain::arrangeicons_Click()
{
    runStep([&] {
        const QSize area = m_mdi->viewport()->size();
        int x = 0;
        // y is the bottom of the current row and starts at the bottom of the area. Each icon is
        // placed with its bottom edge on y.
        int y = area.height();
        int rowHeight = 0;
        for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
            if (!window->isMinimized() || !window->isVisible())
                continue;
            const QSize size = window->size();
            // A new row starts only when the row already holds an icon, so an icon wider than the
            // area is still placed at x = 0. With an area 300 wide and icons 160 wide, the second
            // icon goes at x = 160 and the third starts a new row.
            if (x > 0 && x + size.width() > area.width()) {
                x = 0;
                y -= rowHeight;
                rowHeight = 0;
            }
            if (rowHeight == 0) {
                // The row's height is that of its first icon, and the next row rises by that
                // amount.
                rowHeight = size.height();
            }
            window->move(x, y - size.height());
            x += size.width();
        }
    });
}

void frmMain::FillWindowList()
{
    QMenu* list = menu("wnlist");
    // The list is rebuilt from scratch each time it is filled, numbered from 1 in creation order,
    // and only the active window is ticked.
    list->clear();
    int number = 1;
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        // The number is the access key; an "&" in the title is a character.
        const QString title = window->windowTitle().replace(u'&', QStringLiteral("&&"));
        QAction* item = list->addAction(QString("&%1 %2").arg(number++).arg(title));
        item->setCheckable(true);
        item->setChecked(window == m_mdi->activeSubWindow());
        // The window is held through QPointer, so choosing an entry for a window closed since the
        // menu was filled does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (!window)
                return;
            if (window->isMinimized())
                window->showNormal();
            // Document windows go through FocusDocument, and any other window is only made active.
            if (auto* doc = qobject_cast<frmDoc*>(window))
                FocusDocument(doc);
            else
                m_mdi->setActiveSubWindow(window);
        });
    }
}
