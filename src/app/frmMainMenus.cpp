// The main window's menu tree: every item with its name, caption, shortcut and state.
#include "app/frmMain.h"

#include <QMenu>
#include <QMenuBar>
#include <array>

#include "app/modRecent.h"

QMenu* frmMain::AddMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_actions.insert(name, menu->menuAction());
    return menu;
}

QAction* frmMain::AddItem(QMenu* menu, const QString& name, const QString& caption,
                          const QString& shortcut, std::function<void()> handler)
{
    QAction* item = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    m_actions.insert(name, item);
    if (handler)
        connect(item, &QAction::triggered, this, [item, handler] {
            // A checkable item is flipped by its handler, not by the click itself.
            if (item->isCheckable())
                item->setChecked(!item->isChecked());
            handler();
        });
    return item;
}

QAction* frmMain::AddSeparator(QMenu* menu, bool hidden)
{
    QAction* separator = menu->addSeparator();
    separator->setVisible(!hidden);
    return separator;
}

void frmMain::BuildMenus()
{
    menuBar()->setObjectName("menuBar");
    BuildFileMenu();
    BuildEditMenu();
    BuildSearchMenu();
    BuildLanguageMenu();
    BuildViewMenu();
    BuildHiddenMenus();
    BuildWindowMenu();
    BuildToolsAndHelpMenus();
    BuildTabMenu();
}

void frmMain::BuildFileMenu()
{
    QMenu* m = AddMenu(nullptr, "file", "&File");
    AddItem(m, "new", "&New Document", "Ctrl+N");
    AddItem(m, "mnuNewTemplate", "&New From Template")->setVisible(false);
    AddSeparator(m);
    AddItem(m, "open", "&Open Document", "Ctrl+O");
    AddItem(m, "close", "&Close", {}, [this] { close_Click(); });
    AddSeparator(m);
    AddItem(m, "save", "&Save Document", "Ctrl+S");
    AddItem(m, "saveas", "Save Document &As", "F12");
    AddItem(m, "saveall", "Save A&ll");
    AddItem(m, "saveftp", "&FTP")->setVisible(false);
    AddSeparator(m);
    AddItem(m, "prints", "&Print", "Ctrl+P");
    AddItem(m, "printsetup", "Printer &Setup");
    AddSeparator(m);
    AddItem(m, "properties", "&Document Properties");
    AddSeparator(m);
    QMenu* recent = AddMenu(m, "mnuRecent", "&Recent Files");
    std::array<QAction*, 6> items{};
    for (int i = 0; i < 6; ++i) {
        items[i] = AddItem(recent, "mnuRec_" + QString::number(i), QString());
        items[i]->setVisible(i == 0);
    }
    modApp::SetRecentMenu(items);
    AddSeparator(m);
    AddItem(m, "exit", "&Exit", {}, [this] { exit_Click(); });
}

void frmMain::BuildEditMenu()
{
    QMenu* m = AddMenu(nullptr, "edit", "&Edit");
    AddItem(m, "undo", "&Undo", "Ctrl+Z");
    AddItem(m, "redo", "&Redo", "Ctrl+Y");
    AddSeparator(m);
    AddItem(m, "cut", "&Cut", "Ctrl+X");
    AddItem(m, "copy", "C&opy", "Ctrl+C");
    AddItem(m, "paste", "&Paste");
    AddItem(m, "delete", "&Delete");
    AddSeparator(m);
    AddItem(m, "selectall", "&Select All", "Ctrl+A");
    AddItem(m, "selectline", "Select &Line");
    AddSeparator(m);
    AddItem(m, "datetime", "Date/Time", "F7");
}

void frmMain::BuildSearchMenu()
{
    QMenu* m = AddMenu(nullptr, "search", "&Search");
    AddItem(m, "find", "&Find", "Ctrl+F");
    AddItem(m, "findnext", "Find &Next", "F3");
    AddItem(m, "findprev", "Find &Previous", "Ctrl+F3");
    AddItem(m, "mnuReplace", "&Replace", "Ctrl+H");
    AddSeparator(m);
    AddItem(m, "goto", "&Goto Line...", "Ctrl+G");
    AddSeparator(m);
    AddItem(m, "mnuNLine", "Next &Line")->setVisible(false);
    AddItem(m, "mnuLPrev", "Previous L&ine")->setVisible(false);
    AddSeparator(m, true);
    AddItem(m, "countall", "Count &All", "Ctrl+F5");
}

void frmMain::BuildLanguageMenu()
{
    QMenu* m = AddMenu(nullptr, "language", "&Language");
    m->menuAction()->setVisible(false);
    const char* captions[] = {"Text", "C/C++", "Basic", "Java", "Pascal", "SQL", "HTML", "XML"};
    for (const char* caption : captions)
        AddLanguageItem(caption);
    QAction* separator = AddLanguageItem("-");
    separator->setSeparator(true);
}

QAction* frmMain::AddLanguageItem(const QString& caption)
{
    const int index = m_lang.size();
    QAction* item = AddItem(menu("language"), "lang_" + QString::number(index), caption, {},
                            [this, index] { lang_Click(index); });
    item->setCheckable(true);
    m_lang.append(item);
    return item;
}

void frmMain::BuildViewMenu()
{
    QMenu* m = AddMenu(nullptr, "view", "&View");
    AddItem(m, "editor", "&Editor Options");
    AddItem(m, "fileassoc", "&File Associations")->setVisible(false);
    AddSeparator(m, true);
    AddItem(m, "template", "&Template Editor")->setVisible(false);
    AddSeparator(m);
    QAction* toolbar = AddItem(m, "toolbar", "Standard &Toolbar", {}, [this] { toolbar_Click(); });
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* macBar = AddItem(m, "mnuMacBar", "&Macro Toolbar");
    macBar->setCheckable(true);
    macBar->setVisible(false);
    AddSeparator(m, true);
    QAction* tabs = AddItem(m, "statusbar2", "MDI &Tab View", {}, [this] { statusbar2_Click(); });
    tabs->setCheckable(true);
    tabs->setChecked(true);
    AddSeparator(m);
    AddItem(m, "quicknav", "Quick Nav", {}, [this] { quicknav_Click(); })->setCheckable(true);
    QAction* output = AddItem(m, "MDebugOutput", "Debug Output", {}, [this] { MDebugOutput_Click(); });
    output->setCheckable(true);
    output->setVisible(false);
    AddSeparator(m);
    AddItem(m, "hlline", "Highlight Selected Line", {}, [this] { hlline_Click(); })->setCheckable(true);
    AddItem(m, "whitespace", "&White Spaces", {}, [this] { whitespace_Click(); })->setCheckable(true);
}

void frmMain::BuildHiddenMenus()
{
    QMenu* build = AddMenu(nullptr, "mnuBuild", "&Compile");
    build->menuAction()->setVisible(false);
    AddItem(build, "mnuCompile", "&Build/Compile", "F5");
    AddSeparator(build);
    AddItem(build, "mnuBuildConfig", "&Configure Build Settings");

    QMenu* macros = AddMenu(nullptr, "mnuMacro", "&Macros");
    macros->menuAction()->setVisible(false);
    for (int i = 1; i <= 10; ++i)
        AddItem(macros, "mac_" + QString::number(i), "Macro " + QString::number(i));
    AddSeparator(macros);
    AddItem(macros, "mnuSave", "&Save Macro's");
    AddSeparator(macros);
    AddItem(macros, "mnuCreate", "Create Macro");
}

void frmMain::BuildWindowMenu()
{
    QMenu* m = AddMenu(nullptr, "window", "&Window");
    AddItem(m, "tilehor", "Tile Horrizontal", {}, [this] { tilehor_Click(); });
    AddItem(m, "tilever", "Tile Vertical", {}, [this] { tilever_Click(); });
    AddItem(m, "arrangeicons", "Arrange Icons", {}, [this] { arrangeicons_Click(); });
    AddItem(m, "cascade", "&Casade", {}, [this] { cascade_Click(); });
    AddSeparator(m);
    AddItem(m, "closeall", "Close All Windows", {}, [this] { closeall_Click(); });
    AddSeparator(m);
    AddItem(m, "inbrowser", "Show File in Browser")->setVisible(false);
    QMenu* list = AddMenu(m, "wnlist", "Window List");
    connect(list, &QMenu::aboutToShow, this, &frmMain::FillWindowList);
}

void frmMain::BuildToolsAndHelpMenus()
{
    QMenu* tools = AddMenu(nullptr, "mnuTools", "Tools");
    AddItem(tools, "mnuSpriteEditor", "Sprite Editor", {}, [this] { mnuSpriteEditor_Click(); });
    AddItem(tools, "mnuAnimate", "Sprite Animator", {}, [this] { mnuAnimate_Click(); });
    AddSeparator(tools);
    AddItem(tools, "mnuPlayfieldEditor", "MSK Playfield Editor", {},
            [this] { mnuPlayfieldEditor_Click(); });
    AddItem(tools, "mnuStdPlayfield", "Standard Playfield Editor", {},
            [this] { mnuStdPlayfield_Click(); });

    AddItem(nullptr, "mnucmprun", "Compile and Run", {}, [this] { mnucmprun_Click(); });

    QMenu* help = AddMenu(nullptr, "help", "&Help");
    AddItem(help, "genhelp", "General Help", "F1", [this] { genhelp_Click(); });
    AddItem(help, "about", "&About", "F4", [this] { about_Click(); });
}

void frmMain::BuildTabMenu()
{
    // Never on the menu bar: shown only as the tab strip's pop-up menu.
    m_tabmenu = new QMenu("TabMenu", this);
    m_tabmenu->setObjectName("tabmenu");
    m_menus.insert("tabmenu", m_tabmenu);
    AddItem(m_tabmenu, "close2", "&Close", {}, [this] { close_Click(); });
    AddSeparator(m_tabmenu);
    AddItem(m_tabmenu, "save2", "&Save");
    AddItem(m_tabmenu, "saveas2", "Save &As");
    AddSeparator(m_tabmenu);
    AddItem(m_tabmenu, "print2", "&Print");
}
