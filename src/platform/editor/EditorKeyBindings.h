#pragma once
// The editor's own key bindings that the process-wide EditorGlobals manages. Each is a command
// number with one key, carried out by one of QScintilla's standard commands. QScintilla keeps
// a command set per editor, so every editor is brought in step with the global table.
#include <QList>

#include "platform/editor/EditorGlobals.h"

class QsciScintilla;

namespace platform::editorkeys {

// The built-in bindings: 197 undo Ctrl+Z, 140 redo Ctrl+Y, 198 cut Ctrl+X, 161 copy Ctrl+C,
// 129 select all Ctrl+A, 139 cut Shift+Del, 160 copy Ctrl+Ins.
QList<KeyBinding> builtInBindings();

// Makes the editor's command set hold exactly the built-in bindings still in `active`; a
// removed key is unbound, so the editor no longer claims it and a menu shortcut gets it.
void applyBindings(QsciScintilla* sci, const QList<KeyBinding>& active);

// The key as QScintilla encodes it (key code | modifiers).
int combinedKey(const QKeySequence& key);

} // namespace platform::editorkeys
