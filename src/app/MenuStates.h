#pragma once
// Switching the main window's document commands on and off as documents come and go. Three
// groups (menu items, standard toolbar buttons, macro toolbar buttons) each follow a sentinel:
// the group is switched only when its sentinel's state says it has not been already.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/editor/EditorControl.h"

class QAction;

namespace MenuStates {

// Finds an action by name; nullptr when there is none (that member is then skipped).
using ActionLookup = std::function<QAction*(const QString& name)>;

// What the main window hands in.
struct DocumentControls {
    // Menu items by item name ("close", "mnuReplace", ...); array elements as "mac_1".."mac_10".
    ActionLookup menuItem;
    // The Language menu's `lang` array in index order (separator at 8, file languages after).
    std::function<QList<QAction*>()> languageItems;
    // Standard toolbar buttons by key.
    ActionLookup toolbarButton;
    // Macro toolbar buttons by key ("mac1".."mac10", "cmac").
    ActionLookup macroButton;
};

// The members of each group, in the order they are switched.
const QStringList& MenuItemsBeforeLanguage();  // File, Edit and Search items
const QStringList& MenuItemsAfterLanguage();   // Compile, Macros and Window items
const QStringList& EnabledButtonKeys();     // 15 keys switched on by activation
const QStringList& DisabledButtonKeys();    // 29 keys switched off (9 of them carry no button)
const QStringList& EditButtonKeys();        // "undo", "redo", "cut", "copy", "paste"
const QStringList& MacroButtonKeys();       // "mac1".."mac10", "cmac"
constexpr int kLanguageSeparatorIndex = 8;

// Run by a document window's activation, in this order, followed by UpdateEditButtons.
void EnableMacroButtons(const DocumentControls& controls);
void EnableDocumentMenus(const DocumentControls& controls);
void EnableDocumentButtons(const DocumentControls& controls);

// Run at the start of a document window's unload, in this order, while its slot is still in
// use. They act only when lastOpenDocument is true (every other slot is free).
void DisableMacroButtons(const DocumentControls& controls, bool lastOpenDocument);
void DisableDocumentMenus(const DocumentControls& controls, bool lastOpenDocument);
void DisableDocumentButtons(const DocumentControls& controls, bool lastOpenDocument);

// What the active editor can do at the moment; all false when there is no active editor.
struct EditAbilities {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
};

inline EditAbilities AbilitiesOf(const platform::EditorControl* editor)
{
    if (!editor)
        return {};
    return {editor->UndoAvailable(), editor->RedoAvailable(), editor->CutAvailable(),
            editor->CopyAvailable(), editor->PasteAvailable()};
}

// Convenience: the three enable procedures, then UpdateEditButtons for the activated editor.
void OnDocumentActivated(const DocumentControls& controls, const EditAbilities& editor);
// Convenience: the three disable procedures in their order.
void OnDocumentUnloading(const DocumentControls& controls, bool lastOpenDocument);

// The five edit buttons follow the editor's undo, redo, cut, copy and paste availability.
// The Edit menu's items do not follow them.
void UpdateEditButtons(const ActionLookup& toolbarButton, const EditAbilities& editor);

// The toolbar's own refresh after its Undo and Redo: only those two buttons.
void UpdateUndoRedoButtons(const ActionLookup& toolbarButton, const EditAbilities& editor);

} // namespace MenuStates
