#pragma once
// The editor's own key bindings that the process-wide EditorGlobals manages. Each is a command
// number with one key, carried out by one of QScintilla's standard commands. QScintilla keeps
// a command set per editor, so every editor is brought in step with the global table.
#include <QList>

#include "platform/editor/EditorGlobals.h"

class QsciScintilla;

namespace platform::editorkeys {

// The built-in bindings: undo Ctrl+Z, redo Ctrl+Y, cut Ctrl+X, copy Ctrl+C, select all Ctrl+A,
// cut Shift+Del, copy Ctrl+Ins (their numbers are in EditorCommands.h).
QList<KeyBinding> builtInBindings();

// Makes the editor's command set hold exactly the built-in bindings still in `active`; a
// removed key is unbound, so the editor no longer claims it and a menu shortcut gets it.
void applyBindings(QsciScintilla* sci, const QList<KeyBinding>& active);

// The key as QScintilla encodes it (key code | modifiers).
int combinedKey(const QKeySequence& key);

} // namespace platform::editorkeys
