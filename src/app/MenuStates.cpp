#include "app/MenuStates.h"

#include <QAction>

namespace MenuStates {

const QStringList& MenuItemsBeforeLanguage()
{
    static const QStringList items = {
        // File
        "close", "save", "saveas", "saveall", "prints", "printsetup", "properties",
        // Edit
        "undo", "redo", "cut", "copy", "paste", "delete", "selectall", "selectline", "datetime",
        // Search
        "find", "findnext", "findprev", "mnuReplace", "goto", "mnuNLine", "mnuLPrev", "countall",
    };
    return items;
}

const QStringList& MenuItemsAfterLanguage()
{
    static const QStringList items = {
        // Compile
        "mnuCompile", "mnuBuildConfig",
        // Macros
        "mac_1", "mac_2", "mac_3", "mac_4", "mac_5", "mac_6", "mac_7", "mac_8", "mac_9", "mac_10",
        "mnuSave", "mnuCreate",
        // Window
        "tilehor", "tilever", "arrangeicons", "cascade", "closeall", "inbrowser", "wnlist",
    };
    return items;
}

namespace {

QAction* find(const ActionLookup& lookup, const QString& name)
{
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
        const QList<QAction*> lang = c.languageItems();
        for (int i = 0; i < lang.size(); ++i) {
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
    return sentinel && sentinel->isEnabled() == enabled;
}

} // namespace

const QStringList& EnabledButtonKeys()
{
    static const QStringList keys = {"close", "save", "saveas", "saveall", "reload",
                                     "delete", "print", "find", "findnext", "findprev",
                                     "tilehor", "tilever", "cascade", "tabl", "tabr"};
    return keys;
}

const QStringList& DisabledButtonKeys()
{
    static const QStringList keys = {
        "close", "save", "saveas", "saveall", "reload", "print", "undo", "redo", "cut", "copy",
        "paste", "delete", "find", "findnext", "findprev", "tilehor", "tilever", "cascade", "tabl",
        "tabr", "cblock", "ublock", "tbmark", "nbmark", "pbmark", "cbmark", "nline", "pline", "ctag"};
    return keys;
}

const QStringList& EditButtonKeys()
{
    static const QStringList keys = {"undo", "redo", "cut", "copy", "paste"};
    return keys;
}

const QStringList& MacroButtonKeys()
{
    static const QStringList keys = {"mac1", "mac2", "mac3", "mac4", "mac5", "mac6",
                                     "mac7", "mac8", "mac9", "mac10", "cmac"};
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
    const bool states[] = {editor.undo, editor.redo, editor.cut, editor.copy, editor.paste};
    for (int i = 0; i < EditButtonKeys().size(); ++i) {
        if (QAction* a = find(toolbarButton, EditButtonKeys().at(i)))
            a->setEnabled(states[i]);
    }
}

void UpdateUndoRedoButtons(const ActionLookup& toolbarButton, const EditAbilities& editor)
{
    if (QAction* a = find(toolbarButton, "undo"))
        a->setEnabled(editor.undo);
    if (QAction* a = find(toolbarButton, "redo"))
        a->setEnabled(editor.redo);
}

} // namespace MenuStates
