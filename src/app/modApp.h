#pragma once
// The document table and the routines that create, find, open and save document windows,
// plus the small path helpers the rest of the program shares.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "platform/TextFile.h"

class frmDoc;

namespace platform {
class EditorControl;
}

namespace modApp {

struct DocSlotInfo {
    bool Free = false;
};

// Slots count from 1. Slot i lives at index i - 1 of both lists; the two grow together and
// never shrink. A free slot holds no open document and is never read.
extern QList<QPointer<frmDoc>> Documents;
extern QList<DocSlotInfo> DocState;

// The slot of the document window being created (its load reads it for the tab), 0 before
// the first document.
extern qint16 NewDocSlot;
// The slot of the active document, 0 when none.
extern qint16 CurrentDoc;
// Set when the user cancels a document's save prompt; stops closing all documents.
extern bool UnloadCancelled;
// The two view switches (Highlight Selected Line, the stored White Spaces setting).
extern bool HighlightLine;
extern bool ShowWhitespace;

// Number of slots of the table.
int SlotCount();
// True when the slot exists and holds an open document.
bool IsOpenSlot(int slot);
// The open document of a slot, nullptr for a free or missing slot.
frmDoc* DocumentAt(int slot);
// The active document, nullptr when none.
frmDoc* ActiveDocument();
// The settings carrier: the one document window that is never in the table.
frmDoc* SettingsEditor();
// The settings carrier when it has been created, nullptr before (never creates it).
frmDoc* LoadedSettingsEditor();
void UnloadSettingsEditor();

// The open document bound to the local file this path names (by whatever name: a link or a
// linked folder reaches the same file), nullptr when none.
frmDoc* DocumentOpenOn(const QString& path);

// Forgets every document and resets the globals to their start values (a fresh main window).
void ResetDocumentTable();

qint16 GetFreeDocumentSlot();
void NewDocument(const QString& language);
void OpenDocument(const QString& path);
// Tells the user that the file at path could not be read (opened, reloaded).
void ReportUnreadable(const QString& path);
// format: how the remote file stored the text, kept for saving it back.
void OpenFtpDocument(const QString& text, const QString& remoteName, const QString& remoteDir,
                     const QString& accountName, platform::TextFormat format = {});
// Saves the active document under its path, or asks for one. Tells the caller nothing; a
// document that could not be written keeps its Changed flag.
void SaveDocument();
void SaveDocumentAs();

// Replaces the editor's selection with text and puts the caret right after it.
void ReplaceSelection(platform::EditorControl* editor, const QString& text);

// True exactly when a non-folder entry exists at path (hidden files included, no wildcards).
bool FileExists(const QString& path);
// The part after the last "/", the whole path when it has none.
QString GetFileName(const QString& path);
// The path followed by "/" unless it already ends in one.
QString AddBackslash(const QString& path);
// The lower-cased text after the last "." anywhere in the path, " " when there is none.
QString GetExtension(const QString& path);
bool IsProjectFile(const QString& path);
void OpenProject(const QString& path);

// The editor language for a file name's extension through the extension map; "" when no
// item matches. An item without a colon (a language name with a blank) matches nothing.
QString GetLanguageForFile(const QString& fileName);
// Loads the language definition files of the program's lang folder, in name order, until one
// cannot be read (that failure is thrown). Each loaded language adds a Language menu item
// through addMenuItem (none when it is empty).
void LoadLanguages(const std::function<void(const QString& caption)>& addMenuItem = {});
// Loads one file of the lang folder by its bare name; throws when it cannot be read.
void LoadLanguageFile(const QString& fileName,
                      const std::function<void(const QString& caption)>& addMenuItem = {});

} // namespace modApp
