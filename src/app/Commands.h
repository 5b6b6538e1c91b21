#pragma once
// The main window's commands, each declared once: its menu item (name, caption, shortcut, place
// and state), its toolbar key and button, the enable/disable groups it belongs to, and what it
// runs. The menus, both toolbars and the document state groups are built from this table; a
// feature adds its commands as rows.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class frmMain;

namespace Commands {

// What a row declares.
enum class Kind {
    Menu,  // a menu: `item` is its name, `menu` the menu it opens in ("" = the menu bar)
    Item,  // a menu item, possibly with a toolbar key as well
    Key,   // a toolbar key only (with or without a button)
};

// Menu item and menu flags.
enum Flag : unsigned {
    Hidden = 1u << 0,              // hidden for the whole run
    Checkable = 1u << 1,           // a check mark that the command itself flips
    Checked = 1u << 2,             // checked when the window is made
    SeparatorBefore = 1u << 3,     // a separator line above the item
    HiddenSeparatorBefore = 1u << 4,
    PopupOnly = 1u << 5,           // a menu never on the menu bar (shown as a pop-up)
    ButtonSeparatorBefore = 1u << 6,  // a separator left of the item's toolbar button
};

// The toolbars a key's button can sit on.
enum class Bar { None, Standard, Macro };

// The document state groups: switched on when a document is activated and off when the last
// one closes. Each group keeps its members in table order.
enum Group : unsigned {
    DocumentMenus = 1u << 0,        // menu items switched with the documents
    ButtonsOnActivation = 1u << 1,  // standard buttons switched on by an activation
    ButtonsOnLastClose = 1u << 2,   // standard keys switched off by the last close
    EditButtons = 1u << 3,          // buttons that follow the editor's abilities
    MacroButtons = 1u << 4,         // macro toolbar buttons
};

struct Command {
    Kind kind = Kind::Item;
    QString item;      // menu or item name (Menu, Item); "" for a key only
    QString menu;      // the menu holding it ("" = the menu bar)
    QString caption;
    QString shortcut;
    unsigned flags = 0;
    QString key;       // toolbar key, "" when none
    Bar bar = Bar::None;
    int button = 0;    // place of the button on its bar, from 1 left; 0 = no button
    QString tooltip;
    QString icon;      // resource of the button's picture
    unsigned groups = 0;
    std::function<void(frmMain&)> run;  // empty: the command does nothing
};

// Every row, menus and items in menu order.
const std::vector<Command>& Table();

// The row of a menu item or menu by name, nullptr when there is none.
const Command* FindItem(const QString& name);
// The row that runs a toolbar key (compared exactly, letter case counting), nullptr for none.
const Command* FindKey(const QString& key);

// The keys with a button on bar, left to right.
std::vector<const Command*> Buttons(Bar bar);

// The members of a group in table order: item names for DocumentMenus, keys for the others.
// For DocumentMenus, `beforeLanguage` chooses the items above the Language menu (true) or
// those after it (false).
QStringList GroupMembers(Group group, bool beforeLanguage = true);

// Every item name, menu name and key the table declares.
QStringList AllItemNames();
QStringList AllKeys();

} // namespace Commands
