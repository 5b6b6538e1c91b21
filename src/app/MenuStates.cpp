/*
 * Switches the main window's document commands on and off through lookups the caller supplies, so
 * nothing here touches a window directly. Each group's member list is read from the command table
 * on first use and then kept. Every enable or disable first checks its group's sentinel ("close"
 * or "mac1") and acts only when the sentinel shows the opposite state, so repeated activations do
 * nothing. The disable calls also need lastOpenDocument. The edit buttons have no sentinel and
 * follow the editor on every call.
 */
#include "app/MenuStates.h"

#include <QAction>
#include <algorithm>

#include "app/Commands.h"

namespace MenuStates {

const QStringList& MenuItemsBeforeLanguage()
{
    // The static is built on the first call only; true here and false in MenuItemsAfterLanguage
    // give the members on each side of the Language menu.
    static const QStringList items = Commands::GroupMembers(Commands::DocumentMenus, true);
    return items;
}

const QStringList& MenuItemsAfterLanguage()
{
    static const QStringList items = Commands::GroupMembers(Commands::DocumentMenus, false);
    return items;
}

namespace {

QAction* find(const ActionLookup& lookup, const QString& name)
{
    // An empty lookup finds nothing, so its whole group is skipped rather than calling an empty
    // std::function, which would throw bad_function_call.
    return lookup ? lookup(name) : nullptr;
}

void setEnabled(const ActionLookup& lookup, const QStringList& names, bool on)
{
    for (const QString& name : names) {
        if (QAction* a = find(lookup, name))
            a->setEnabled(on);
    }
}

void setMenusEnabled(const DocumentControls& c, bool on)
{
    setEnabled(c.menuItem, MenuItemsBeforeLanguage(), on);
    if (c.languageItems) {
        // A fresh list is fetched on each switch, so languages added since the last one are
        // included.
        const QList<QAction*> lang = c.languageItems();
        for (int i = 0; i < lang.size(); ++i) {
            // Index 8 is the separator and is never switched, and null entries are skipped: with
            // 12 items, indices 0 to 7 and 9 to 11 change.
            if (i != kLanguageSeparatorIndex && lang.at(i))
                lang.at(i)->setEnabled(on);
        }
    }
    setEnabled(c.menuItem, MenuItemsAfterLanguage(), on);
}

// A group is switched only from the state its sentinel does not already show. A missing
// sentinel leaves the whole group alone.
bool sentinelIs(const ActionLookup& lookup, const QString& name, bool enabled)
{
    QAction* sentinel = find(lookup, name);
    // On the first activation "close" is disabled, so sentinelIs(..., false) is true and the menus
    // are enabled. The next activation finds it enabled and leaves the group alone.
    return sentinel && sentinel->isEnabled() == enabled;
}

} // namespace

const QStringList& EnabledButtonKeys()
{
    static const QStringList keys = Commands::GroupMembers(Commands::ButtonsOnActivation);
    return keys;
}

const QStringList& DisabledButtonKeys()
{
    static const QStringList keys = Commands::GroupMembers(Commands::ButtonsOnLastClose);
    return keys;
}

const QStringList& EditButtonKeys()
{
    // In the order of the editor's abilities they follow.
    static const QStringList keys = [] {
        QStringList members = Commands::GroupMembers(Commands::EditButtons);
        // Keys missing from this list get indexOf -1 and sort ahead of the five.
        const QStringList order = {"undo", "redo", "cut", "copy", "paste"};
        std::sort(members.begin(), members.end(), [&](const QString& a, const QString& b) {
            return order.indexOf(a) < order.indexOf(b);
        });
        return members;
    }();
    return keys;
}

const QStringList& MacroButtonKeys()
{
    static const QStringList keys = Commands::GroupMembers(Commands::MacroButtons);
    return keys;
}

void EnableMacroButtons(const DocumentControls& c)
{
    if (sentinelIs(c.macroButton, "mac1", false))
        setEnabled(c.macroButton, MacroButtonKeys(), true);
}

void EnableDocumentMenus(const DocumentControls& c)
{
    if (sentinelIs(c.menuItem, "close", false))
        setMenusEnabled(c, true);
}

void EnableDocumentButtons(const DocumentControls& c)
{
    if (sentinelIs(c.toolbarButton, "close", false))
        setEnabled(c.toolbarButton, EnabledButtonKeys(), true);
}

void DisableMacroButtons(const DocumentControls& c, bool lastOpenDocument)
{
    // The && stops before the lookup when lastOpenDocument is false.
    if (lastOpenDocument && sentinelIs(c.macroButton, "mac1", true))
        setEnabled(c.macroButton, MacroButtonKeys(), false);
}

void DisableDocumentMenus(const DocumentControls& c, bool lastOpenDocument)
{
    if (lastOpenDocument && sentinelIs(c.menuItem, "close", true))
        setMenusEnabled(c, false);
}

void DisableDocumentButtons(const DocumentControls& c, bool lastOpenDocument)
{
    if (lastOpenDocument && sentinelIs(c.toolbarButton, "close", true))
        setEnabled(c.toolbarButton, DisabledButtonKeys(), false);
}

void OnDocumentActivated(const DocumentControls& c, const EditAbilities& editor)
{
    EnableMacroButtons(c);
    EnableDocumentMenus(c);
    EnableDocumentButtons(c);
    // The edit buttons run on every activation, outside the sentinels, since each editor's
    // abilities differ.
    UpdateEditButtons(c.toolbarButton, editor);
}

void OnDocumentUnloading(const DocumentControls& c, bool lastOpenDocument)
{
    DisableMacroButtons(c, lastOpenDocument);
    DisableDocumentMenus(c, lastOpenDocument);
    DisableDocumentButtons(c, lastOpenDocument);
}

void UpdateEditButtons(const ActionLookup& toolbarButton, const EditAbilities& editor)
{
    // These names must match the toolbar keys; a key with no button is skipped.
    const std::pair<const char*, bool> states[] = {{"undo", editor.undo}, {"redo", editor.redo},
                                                   {"cut", editor.cut}, {"copy", editor.copy},
                                                   {"paste", editor.paste}};
    for (const auto& [key, on] : states) {
        if (QAction* a = find(toolbarButton, QString::fromLatin1(key)))
            a->setEnabled(on);
    }
}

void UpdateUndoRedoButtons(const ActionLookup& toolbarButton, const EditAbilities& editor)
{
    // Only Undo and Redo are refreshed here; Cut, Copy and Paste keep their state.
    if (QAction* a = find(toolbarButton, "undo"))
        a->setEnabled(editor.undo);
    if (QAction* a = find(toolbarButton, "redo"))
        a->setEnabled(editor.redo);
}

} // namespace MenuStates
