// The File commands and the tab menu's items, the standard toolbar's click, and the wiring of
// the File, Edit, Search and Recent Files items to their handlers.
#include "app/frmMain.h"

#include <QAction>
#include <QMdiArea>
#include <QToolBar>

#include "app/FileCommands.h"
#include "app/MenuStates.h"
#include "app/StandardToolbar.h"
#include "platform/Steps.h"
#include "app/frmDoc.h"
#include "app/frmProperties.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "app/modRecent.h"
#include "ftp/frmFTP.h"
#include "ftp/frmUpload.h"
#include "platform/Platform.h"

namespace {
std::function<void(frmProperties&)> s_propertiesShow;
} // namespace

void frmMain::SetPropertiesShow(std::function<void(frmProperties&)> show)
{
    s_propertiesShow = std::move(show);
}

void frmMain::ConnectEditAndFileMenus()
{
    // Every command skips a failing step and goes on; a failure never leaves the handler.
    const std::pair<const char*, void (frmMain::*)()> handlers[] = {
        {"new", &frmMain::new_Click},
        {"open", &frmMain::open_Click},
        {"save", &frmMain::save_Click},
        {"saveas", &frmMain::saveas_Click},
        {"saveall", &frmMain::saveall_Click},
        {"prints", &frmMain::prints_Click},
        {"printsetup", &frmMain::printsetup_Click},
        {"properties", &frmMain::properties_Click},
        {"save2", &frmMain::save2_Click},
        {"saveas2", &frmMain::saveas2_Click},
        {"print2", &frmMain::print2_Click},
        {"undo", &frmMain::undo_Click},
        {"redo", &frmMain::redo_Click},
        {"cut", &frmMain::cut_Click},
        {"copy", &frmMain::copy_Click},
        {"paste", &frmMain::paste_Click},
        {"delete", &frmMain::delete_Click},
        {"selectall", &frmMain::selectall_Click},
        {"selectline", &frmMain::selectline_Click},
        {"datetime", &frmMain::datetime_Click},
        {"find", &frmMain::find_Click},
        {"findnext", &frmMain::findnext_Click},
        {"findprev", &frmMain::findprev_Click},
        {"mnuReplace", &frmMain::mnuReplace_Click},
        {"goto", &frmMain::goto_Click},
        {"mnuNLine", &frmMain::mnuNLine_Click},
        {"mnuLPrev", &frmMain::mnuLPrev_Click},
        {"countall", &frmMain::countall_Click},
        {"editor", &frmMain::editor_Click},
    };
    for (const auto& [name, handler] : handlers) {
        const auto run = handler;
        connect(action(name), &QAction::triggered, this, [this, run] { runStep([&] { (this->*run)(); }); });
    }
    for (int index = 0; index < 6; ++index)
        connect(action("mnuRec_" + QString::number(index)), &QAction::triggered, this,
                [this, index] { runStep([&] { mnuRec_Click(index); }); });
}

// ---- File menu ---------------------------------------------------------------------------

void frmMain::new_Click()
{
    runStep([] {
        if (platform::EditorControl* rt = ActiveEditor())
            rt->SetLanguageName("basic");
    });
    modApp::NewDocument(QString());
}

void frmMain::open_Click()
{
    const auto chosen = platform::fileDialogs().openFile(
        this, FileCommands::OpenRequest(modAPI::AllFilter + modAPI::FilterList,
                                        FileCommands::DialogFileName));
    if (!chosen)
        return;
    FileCommands::DialogFileName = *chosen;
    if (chosen->isEmpty())
        return;
    runStep([&] { modApp::OpenDocument(*chosen); });
    // The path goes first in the list whatever the open did; a list that cannot be written
    // is no reason to bother the user here.
    runStep([&] { modApp::AddRecentFile(*chosen); });
}

void frmMain::mnuRec_Click(int index)
{
    modApp::OpenDocument(modApp::RecentMenuPath(index));
}

void frmMain::save_Click()
{
    frmDoc* doc = modApp::ActiveDocument();
    if (!doc || !doc->FTP) {
        modApp::SaveDocument();
        return;
    }
    // A document from a server goes back to it. It counts as saved only when the file got
    // there; a failed upload has told the user and leaves the edits marked unsaved.
    if (FileCommands::UploadDocument(doc->FTPAccount, doc->filename, doc->rt->Text(), doc->ftpDir)) {
        doc->Changed = false;
        doc->FTP = true;
    }
    runStep([&] { doc->DoAct(); });
}

void frmMain::saveas_Click()
{
    modApp::SaveDocumentAs();
}

void frmMain::saveall_Click()
{
    const int remembered = modApp::CurrentDoc;
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot) {
        frmDoc* doc = modApp::DocumentAt(slot);
        if (!doc)
            continue;
        runStep([&] { FocusDocument(doc); });
        runStep([] { modApp::SaveDocument(); });
    }
    runStep([&] { FocusDocument(modApp::DocumentAt(remembered)); });
}

void frmMain::prints_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->PrintText(0, 13);
}

void frmMain::printsetup_Click()
{
    if (platform::EditorControl* rt = ActiveEditor())
        rt->PrintText(0, 12);
}

void frmMain::properties_Click()
{
    frmDoc* doc = modApp::ActiveDocument();
    if (!doc)
        return;
    frmProperties dialog(this);
    dialog.Fill(DocumentProperties(doc->rt->Text(), doc->rt->LineTotal(), doc->Caption()));
    if (s_propertiesShow)
        s_propertiesShow(dialog);
    else
        dialog.exec();
}

// ---- Tab menu ----------------------------------------------------------------------------

void frmMain::save2_Click()
{
    frmDoc* doc = modApp::ActiveDocument();
    if (!doc)
        return;
    if (!doc->FTP) {
        modApp::SaveDocument();
        return;
    }
    // Only the window: the upload itself belongs to File > Save.
    auto* upload = new frmUpload(this);
    upload->setAttribute(Qt::WA_DeleteOnClose);
    upload->show();
}

void frmMain::saveas2_Click()
{
    modApp::SaveDocumentAs();
}

void frmMain::print2_Click()
{
    prints_Click();
}

// ---- FTP ---------------------------------------------------------------------------------

void frmMain::OpenFromFtp()
{
    frmFTP* window = frmFTP::Instance(this, QStringLiteral("&Open"));
    window->setWindowTitle(QStringLiteral("Open Document"));
    window->show();
    window->raise();
    window->activateWindow();
}

void frmMain::SaveToFtp()
{
    frmFTP* window = frmFTP::Instance(nullptr, QStringLiteral("&Save"));
    window->setWindowTitle(QStringLiteral("Save Document"));
    if (frmDoc* doc = modApp::ActiveDocument())
        window->SaveString = doc->rt->Text();
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- Standard toolbar --------------------------------------------------------------------

void frmMain::BuildStandardToolbar()
{
    StandardToolbar::Build(m_tBar, [this](const QString& key) { tBar_ButtonClick(key); });
}

void frmMain::tBar_ButtonClick(const QString& key)
{
    auto onEditor = [](void (platform::EditorControl::*call)()) {
        return [call] {
            if (platform::EditorControl* rt = ActiveEditor())
                (rt->*call)();
        };
    };
    auto onDocument = [](void (frmDoc::*call)()) {
        return [call] {
            if (frmDoc* doc = modApp::ActiveDocument())
                (doc->*call)();
        };
    };
    StandardToolbar::Handlers h;
    h.newDocument = [] { modApp::NewDocument(QString()); };
    h.closeDocument = [this] { close_Click(); };
    h.editorOptions = [this] { editor_Click(); };
    h.reload = [] {
        if (frmDoc* doc = modApp::ActiveDocument())
            StandardToolbar::Reload(doc->rt, doc->IsFile, doc->Caption());
    };
    h.editorCommand = [this](int command) { RunEditorCommand(command); };
    h.undo = onEditor(&platform::EditorControl::UndoEdit);
    h.redo = onEditor(&platform::EditorControl::RedoEdit);
    h.updateUndoRedoButtons = [this] { UpdateUndoRedoButtons(); };
    h.saveAs = [this] { saveas_Click(); };
    h.saveAll = [this] { saveall_Click(); };
    h.tileVertical = [this] { tilever_Click(); };
    h.tileHorizontal = [this] { tilehor_Click(); };
    h.cascade = [this] { cascade_Click(); };
    h.cut = onEditor(&platform::EditorControl::CutSelection);
    h.paste = onEditor(&platform::EditorControl::PasteClipboard);
    // Unlike Edit > Copy, the button copies even while the sprite editor is in front.
    h.copy = onEditor(&platform::EditorControl::CopySelection);
    h.open = [this] { open_Click(); };
    h.print = [this] { prints_Click(); };
    // Never an upload: the button saves a document from a server as an untitled one.
    h.save = [] { modApp::SaveDocument(); };
    h.commentBlock = onDocument(&frmDoc::CommentBlock);
    h.uncommentBlock = onDocument(&frmDoc::UncommentBlock);
    h.prevLine = onDocument(&frmDoc::PrevLine);
    h.nextLine = onDocument(&frmDoc::NextLine);
    h.quickTag = [] {
        const QString tag = StandardToolbar::AskQuickTag();
        if (!tag.isEmpty() && ActiveEditor())
            modApp::ReplaceSelection(ActiveEditor(), tag);
    };
    StandardToolbar::Dispatch(key, h);
}

void frmMain::UpdateUndoRedoButtons()
{
    MenuStates::UpdateUndoRedoButtons(
        [this](const QString& key) { return StandardToolbar::ButtonByKey(m_tBar, key); },
        MenuStates::AbilitiesOf(ActiveEditor()));
}
