// The File commands, the tab menu's items and the standard toolbar's own commands.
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
#include "platform/Prompter.h"

namespace {
std::function<void(frmProperties&)> s_propertiesShow;
} // namespace

void frmMain::SetPropertiesShow(std::function<void(frmProperties&)> show)
{
    s_propertiesShow = std::move(show);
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
    platform::TextFormat format = doc->rt->Format();
    if (FileCommands::UploadDocument(doc->FTPAccount, doc->filename, doc->rt->Text(), doc->ftpDir, &format)) {
        doc->Changed = false;
        doc->FTP = true;
        doc->rt->SetFormat(format);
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
    // Owned by the main window, so it goes with it and never keeps the program running alone.
    frmFTP* window = frmFTP::Instance(this, QStringLiteral("&Save"));
    window->setWindowTitle(QStringLiteral("Save Document"));
    if (frmDoc* doc = modApp::ActiveDocument())
        window->SaveString = doc->rt->Text();
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- Standard toolbar --------------------------------------------------------------------

void frmMain::reload_Click()
{
    frmDoc* doc = modApp::ActiveDocument();
    if (!doc || !doc->IsFile)
        return;
    // Reloading throws the edits away for good (it also clears the undo history): ask first.
    if (doc->Changed && platform::prompter().message(FileCommands::ReloadQuestion(doc->Caption()),
                                                     platform::MsgButtons::YesNo,
                                                     platform::MsgIcon::Question,
                                                     FileCommands::ReloadTitle())
                            != platform::MsgAnswer::Yes)
        return;
    doc->Reload();
}

void frmMain::QuickTag()
{
    const QString tag = StandardToolbar::AskQuickTag();
    if (!tag.isEmpty() && ActiveEditor())
        modApp::ReplaceSelection(ActiveEditor(), tag);
}

// The help file opens only from this key, which no button carries.
void frmMain::help_Key()
{
    modAPI::ShowHelp(this);
}

void frmMain::UpdateUndoRedoButtons()
{
    MenuStates::UpdateUndoRedoButtons(
        [this](const QString& key) { return StandardToolbar::ButtonByKey(m_tBar, key); },
        MenuStates::AbilitiesOf(ActiveEditor()));
}
