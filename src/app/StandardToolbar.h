#pragma once
// The standard toolbar `tBar`: its buttons as data, a builder that fills a QToolBar from them,
// and the dispatcher that runs a button's action by key. The actions themselves belong to the
// main window, which hands them in as callbacks.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QToolBar;

namespace platform { class EditorControl; }

namespace StandardToolbar {

struct ButtonInfo {
    QString key;       // empty for a separator
    QString tooltip;
    int picture = 0;   // 1-based index in the main window's image list, 0 for a separator
    bool isSeparator() const { return key.isEmpty(); }
};

// The 31 entries from left to right: 23 buttons and 8 separators.
const std::vector<ButtonInfo>& Buttons();

// The resource path of a button's 16 x 16 picture (":/icons/<key>.png"), "" for an unknown key.
QString IconPath(const QString& key);
QIcon Icon(const QString& key);

// The document tab images: 1 while a document is unchanged, 2 while it is changed.
QIcon TabImage(int index);

// Fills bar with the buttons in order (objectName "tBar_<key>", the key in QAction::data(),
// tooltip, icon, no text) and names the bar "tBar". A click calls onClick with the key.
void Build(QToolBar* bar, const std::function<void(const QString& key)>& onClick);

// The toolbar's action for key, or nullptr when no button carries it.
QAction* ButtonByKey(const QToolBar* bar, const QString& key);

// What the dispatcher can do. The main window supplies one callback per action; an empty
// callback is skipped. Each callback acts on the active document and does nothing without one
// (except newDocument, editorOptions, the arrangements, quickTag and help).
struct Handlers {
    std::function<void()> newDocument;       // "new"
    std::function<void()> closeDocument;     // "close": File > Close
    std::function<void()> editorOptions;     // "prop": View > Editor Options
    std::function<void()> reload;            // "reload"
    std::function<void(int command)> editorCommand;  // ExecuteEditorCommand(command), no data
    std::function<void()> undo;              // UndoEdit
    std::function<void()> redo;              // RedoEdit
    std::function<void()> updateUndoRedoButtons;
    std::function<void()> saveAs;            // File > Save Document As
    std::function<void()> saveAll;           // File > Save All
    std::function<void()> tileVertical;
    std::function<void()> tileHorizontal;
    std::function<void()> cascade;
    std::function<void()> cut;
    std::function<void()> paste;
    std::function<void()> copy;              // CopySelection at once, no sprite editor test
    std::function<void()> open;              // File > Open Document
    std::function<void()> print;             // PrintText(0, 13)
    std::function<void()> save;              // modApp::SaveDocument, never an upload
    std::function<void()> commentBlock;
    std::function<void()> uncommentBlock;
    std::function<void()> prevLine;
    std::function<void()> nextLine;
    std::function<void()> quickTag;
    std::function<void()> help;
};

// Reload: a document bound to a file takes the file's content again at once, unsaved edits
// or not; an untitled document (isFile false) is left alone. A file that cannot be read
// leaves the text as it is. Returns whether the text was replaced.
bool Reload(platform::EditorControl* rt, bool isFile, const QString& caption);

// Quick Tag's question: the input box with "<>" and the caret between the brackets. Returns the
// tag exactly as typed, "" when the user cancelled; the caller inserts a non-empty answer over
// the active document's selection.
QString AskQuickTag();

// The 33 keys the dispatcher knows, in the order it compares them.
const QStringList& DispatchKeys();

// Runs the action of key (compared exactly, letter case counting). Returns false, doing
// nothing, for a key outside the table. A step that throws is skipped and the next runs, so
// the undo/redo refresh follows even a failed undo.
bool Dispatch(const QString& key, const Handlers& handlers);

} // namespace StandardToolbar
