// The Edit and Search commands, Editor Options, the bookmark and comment operations and the
// main window's two public operations. Each command acts on the active document's editor and
// does nothing when no document is active.
#include "app/frmMain.h"

#include <QDateTime>

#include "app/EditCommands.h"
#include "platform/editor/EditorCommands.h"
#include "platform/Steps.h"
#include "app/ToolWindows.h"
#include "app/frmDoc.h"
#include "app/modApp.h"
#include "app/modReg.h"
#include "graphics/sprite/frmSpriteEdit.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"

using namespace EditCommands;

namespace {
// The classic message-box style flags: buttons in the low three bits, the icon in the next.
platform::MsgButtons ButtonsOf(qint32 style)
{
    switch (style & 7) {
    case 1: return platform::MsgButtons::OkCancel;
    case 2: return platform::MsgButtons::AbortRetryIgnore;
    case 3: return platform::MsgButtons::YesNoCancel;
    case 4: return platform::MsgButtons::YesNo;
    case 5: return platform::MsgButtons::RetryCancel;
    default: return platform::MsgButtons::Ok;
    }
}

platform::MsgIcon IconOf(qint32 style)
{
    switch (style & 0x70) {
    case 0x10: return platform::MsgIcon::Critical;
    case 0x20: return platform::MsgIcon::Question;
    case 0x30: return platform::MsgIcon::Exclamation;
    case 0x40: return platform::MsgIcon::Information;
    default: return platform::MsgIcon::None;
    }
}
} // namespace

platform::EditorControl* frmMain::ActiveEditor()
{
    frmDoc* doc = modApp::ActiveDocument();
    return doc ? doc->rt : nullptr;
}

void frmMain::RunEditorCommand(int command, int data)
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->ExecuteEditorCommand(command, data);
}

void frmMain::undo_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->UndoEdit();
}

void frmMain::redo_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->RedoEdit();
}

void frmMain::cut_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->CutSelection();
}

void frmMain::copy_Click()
{
    // While the sprite editor is the window in front, its code box has the user's attention and
    // its own Copy is the one meant; behind a document it takes nothing from the documents.
    // Asking never creates the window.
    if (ToolWindows::isActive<frmSpriteEdit>())
        return;
    if (platform::EditorControl* rt = ActiveEditor())
        rt->CopySelection();
}

void frmMain::paste_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->PasteClipboard();
}

void frmMain::delete_Click() { RunEditorCommand(platform::editorcommands::DeleteSelection); }
void frmMain::selectall_Click() { RunEditorCommand(platform::editorcommands::SelectAll); }
void frmMain::selectline_Click() { RunEditorCommand(platform::editorcommands::SelectLine); }

void frmMain::datetime_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        runStep([&] { modApp::ReplaceSelection(rt, DateTimeText(QDateTime::currentDateTime())); });
}

void frmMain::find_Click() { RunEditorCommand(platform::editorcommands::Find); }
void frmMain::findnext_Click() { RunEditorCommand(platform::editorcommands::FindNext); }
void frmMain::findprev_Click() { RunEditorCommand(platform::editorcommands::FindPrevious); }
void frmMain::mnuReplace_Click() { RunEditorCommand(platform::editorcommands::Replace); }
void frmMain::goto_Click() { RunEditorCommand(platform::editorcommands::GoToLine, platform::editorcommands::AskForLine); }

void frmMain::mnuNLine_Click()
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->NextLine();
}

void frmMain::mnuLPrev_Click()
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->PrevLine();
}

void frmMain::countall_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        ShowCountAll(rt->Text(), rt->LineTotal());
}

void frmMain::editor_Click()
{
    // The dialog edits the settings carrier, never a document; whatever the user chose, the
    // carrier's settings are then stored for every document loaded from now on.
    runStep([] { modApp::SettingsEditor()->rt->ExecuteEditorCommand(platform::editorcommands::EditorOptionsDialog); });
    runStep([] { modReg::SaveEditorSettings(); });
}

void frmMain::ToggleBookmark() { RunEditorCommand(platform::editorcommands::ToggleBookmark); }
void frmMain::PrevBookmark() { RunEditorCommand(platform::editorcommands::PreviousBookmark); }
void frmMain::NextBookmark() { RunEditorCommand(platform::editorcommands::NextBookmark); }
void frmMain::ClearBookmarks() { RunEditorCommand(platform::editorcommands::ClearBookmarks); }

void frmMain::CommentSelection()
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->CommentBlock();
}

void frmMain::UncommentSelection()
{
    if (frmDoc* doc = modApp::ActiveDocument())
        doc->UncommentBlock();
}

void frmMain::AddText(QString& str)
{
    if (modApp::CurrentDoc == 0)
        return;
    modApp::ReplaceSelection(ActiveEditor(), str);
}

void frmMain::MessageBox(const QString& msgStr, qint32 msgStyle, const QString& msgTitle)
{
    platform::prompter().message(msgStr, ButtonsOf(msgStyle), IconOf(msgStyle), msgTitle);
}
