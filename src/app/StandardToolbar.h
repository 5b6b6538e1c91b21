#pragma once
// The toolbars' buttons as the command table declares them: a builder that fills a QToolBar,
// the lookup of a button by key, the pictures, and two pieces of the standard toolbar's own
// commands (Reload and Quick Tag's question).
#include <QIcon>
#include <QString>
#include <functional>

#include "app/Commands.h"

class QAction;
class QToolBar;

namespace platform { class EditorControl; }

namespace StandardToolbar {

// One of our PNG pictures (a resource path) as an icon, read as the PNG it is.
QIcon Picture(const QString& path);

// The picture of a key's button, a null icon for a key without a button.
QIcon Icon(const QString& key);

// The document tab images: 1 while a document is unchanged, 2 while it is changed.
QIcon TabImage(int index);

// Fills bar with the buttons the table places on it, in order (objectName "<bar>_<key>", the
// key in QAction::data(), the tooltip as tooltip and accessible name, the picture, no text; a
// button without a picture shows its caption). A click calls onClick with the key.
void Build(QToolBar* bar, Commands::Bar which, const std::function<void(const QString& key)>& onClick);

// The toolbar's action for key, or nullptr when no button carries it.
QAction* ButtonByKey(const QToolBar* bar, const QString& key);

// Reload: a document bound to a file takes the file's content again, an untitled document
// (isFile false) is left alone. A file that cannot be read leaves the text as it is. Returns
// whether the text was replaced.
bool Reload(platform::EditorControl* rt, bool isFile, const QString& caption);

// Quick Tag's question: the input box with "<>" and the caret between the brackets. Returns the
// tag exactly as typed, "" when the user cancelled; the caller inserts a non-empty answer over
// the active document's selection.
QString AskQuickTag();

} // namespace StandardToolbar
