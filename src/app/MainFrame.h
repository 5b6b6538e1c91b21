#pragma once
// What the document windows and the document routines need of the main window: the area their
// windows open in, the tab strip, the status panels, the state groups' items and bars, and the
// focusing of a document. The main window implements it; the document code never reaches for
// the main window itself.
#include <QList>
#include <QString>

class DocTabStrip;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QUrl;
class QWidget;
class frmDoc;
class frmNav;

class MainFrame {
public:
    virtual ~MainFrame() = default;

    virtual QMdiArea* mdiArea() const = 0;
    virtual DocTabStrip* tb() const = 0;
    virtual QLabel* StatusPanel(int panel) const = 0;
    virtual QToolBar* tBar() const = 0;
    virtual QToolBar* tbMacro() const = 0;
    // A menu item by name, nullptr when there is none; a menu by name (throws for an unknown one).
    virtual QAction* findAction(const QString& name) const = 0;
    virtual QMenu* menu(const QString& name) const = 0;
    // The Language menu's items in index order.
    virtual const QList<QAction*>& lang() const = 0;
    virtual frmNav* nav() const = 0;
    // The window that dialogs opened for the documents belong to.
    virtual QWidget* dialogParent() = 0;

    // Makes the document the active one (in front in the area, its tab, commands and status
    // panels), leaving the keyboard focus where it is; FocusDocument also gives its editor the
    // focus.
    virtual void ActivateDocument(frmDoc* doc) = 0;
    virtual void FocusDocument(frmDoc* doc) = 0;
    virtual void OpenDroppedFiles(const QList<QUrl>& urls) = 0;
};

// The main window of the program, nullptr while none exists.
MainFrame* mainFrame();
void setMainFrame(MainFrame* frame);
