// The main window's menu tree and toolbars, built from the command table, and the lookups of
// their items.
#include "app/frmMain.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <array>
#include <stdexcept>

#include "app/Commands.h"
#include "app/StandardToolbar.h"
#include "app/frmTemplate.h"
#include "app/modRecent.h"
#include "platform/Steps.h"

// Names are those registered by AddMenu and AddItem; an unknown name throws instead of returning
// null, so a mistyped name fails at its first use.
QAction* frmMain::action(const QString& name) const
{
    QAction* item = m_actions.value(name);
    if (!item)
        throw std::logic_error("no menu item named " + name.toStdString());
    return item;
}

QMenu* frmMain::menu(const QString& name) const
{
    QMenu* found = m_menus.value(name);
    if (!found)
        throw std::logic_error("no menu named " + name.toStdString());
    return found;
}

// A row without a run function does nothing.
void frmMain::RunCommand(const Commands::Command& row)
{
    if (row.run)
        runStep([&] { row.run(*this); });
}

// A popup-only menu is attached nowhere and is owned by the window; otherwise it goes under its
// parent or, without one, on the menu bar. Its menu action is also stored under the same name, so
// action(name) reaches it too.
QMenu* frmMain::AddMenu(QMenu* parent, const QString& name, const QString& caption,
                       bool popupOnly)
{
    QMenu* menu = popupOnly ? new QMenu(caption, this)
                  : parent  ? parent->addMenu(caption)
                            : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_actions.insert(name, menu->menuAction());
    return menu;
}

// Without a menu, the item goes on the menu bar. A second item with the same name replaces the
// first in the lookup.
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

void frmMain::BuildMenus()
{
    using namespace Commands;
    menuBar()->setObjectName("menuBar");
    // Rows are handled in table order, so a menu's row must come before its items; otherwise the
    // parent lookup finds nothing and the item lands on the menu bar without its separator.
    for (const Command& row : Table()) {
        if (row.kind == Kind::Key)
            continue;
        QMenu* parent = row.menu.isEmpty() ? nullptr : m_menus.value(row.menu);
        // A hidden separator still takes its place in the menu.
        if (parent && (row.flags & (SeparatorBefore | HiddenSeparatorBefore)))
            parent->addSeparator()->setVisible(!(row.flags & HiddenSeparatorBefore));
        if (row.kind == Kind::Menu) {
            QMenu* made = AddMenu(parent, row.item, row.caption, row.flags & PopupOnly);
            made->menuAction()->setVisible(!(row.flags & Hidden));
            continue;
        }
        // The handler keeps the row's address, so the table's rows must stay in place while the
        // item can still be triggered.
        const Command* command = &row;
        QAction* item = AddItem(parent, row.item, row.caption, row.shortcut,
                                [this, command] { RunCommand(*command); });
        item->setCheckable(row.flags & Checkable);
        item->setChecked(row.flags & Checked);
        item->setVisible(!(row.flags & Hidden));
        // The key of an item under a hidden menu still works (F5 compiles though the Compile
        // menu is not shown): the window itself carries the item.
        if (!row.shortcut.isEmpty() && parent && !parent->menuAction()->isVisible())
            addAction(item);
    }
    // This is null when no row is named tabmenu; value() does not throw.
    m_tabmenu = m_menus.value("tabmenu");

    // The table must hold items mnuRec_0 to mnuRec_5; a missing one throws.
    std::array<QAction*, 6> recent{};
    for (int i = 0; i < 6; ++i)
        recent[i] = action("mnuRec_" + QString::number(i));
    modApp::SetRecentMenu(recent);

    // Languages loaded at start-up are added after this separator. With three fixed languages,
    // they take indexes 0 to 2, the separator takes 3 and the first loaded language takes 4.
    for (const QString& caption : frmTemplate::FixedLanguages())
        AddLanguageItem(caption);
    AddLanguageItem("-")->setSeparator(true);

    // The window list is rebuilt each time the menu opens.
    connect(menu("wnlist"), &QMenu::aboutToShow, this, &frmMain::FillWindowList);
}

QAction* frmMain::AddLanguageItem(const QString& caption)
{
    const int index = m_lang.size();
    QAction* item = AddItem(menu("language"), "lang_" + QString::number(index), caption, {},
                            [this, index] { runStep([&] { lang_Click(index); }); });
    item->setCheckable(true);
    m_lang.append(item);
    return item;
}

// Buttons of both toolbars report their key to the same handler.
void frmMain::BuildToolbars()
{
    StandardToolbar::Build(m_tBar, Commands::Bar::Standard,
                           [this](const QString& key) { tBar_ButtonClick(key); });
    StandardToolbar::Build(m_tbMacro, Commands::Bar::Macro,
                           [this](const QString& key) { tBar_ButtonClick(key); });
}

// A button of either toolbar, or a key without a button, runs its row's command.
void frmMain::tBar_ButtonClick(const QString& key)
{
    // A key without a row is ignored.
    if (const Commands::Command* row = Commands::FindKey(key))
        RunCommand(*row);
}
