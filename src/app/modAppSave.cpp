// The two routines that write a document to a local file; both act on the active document.
#include "app/modAPI.h"
#include "app/modApp.h"
#include "app/modRecent.h"

#include "app/FileCommands.h"
#include "platform/Steps.h"
#include "app/frmDoc.h"
#include "app/MainFrame.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"

namespace modApp {

void SaveDocument()
{
    frmDoc* doc = ActiveDocument();
    if (!doc)
        return;
    if (!doc->IsFile) {
        runStep([] { SaveDocumentAs(); });
        runStep([&] { doc->DoAct(); });
        return;
    }
    QString error;
    if (doc->rt->SaveToFile(doc->Caption(), false, &error)) {
        doc->Changed = false;
    } else {
        // The edits are not on disk: the document stays changed and the user hears of it.
        platform::prompter().message(FileCommands::WriteFailureText(doc->Caption(), error),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                     "Error");
    }
    runStep([&] { doc->DoAct(); });
}

void SaveDocumentAs()
{
    frmDoc* doc = ActiveDocument();
    if (!doc)
        return;
    QString path;
    for (;;) {
        const platform::FileDialogRequest request = FileCommands::SaveAsRequest(
            doc->Caption(), modAPI::AllFilter + modAPI::FilterList);
        FileCommands::DialogFileName.clear();
        const auto chosen = platform::fileDialogs().saveFile(mainFrame() ? mainFrame()->dialogParent() : nullptr, request);
        if (!chosen || chosen->isEmpty())
            return;
        FileCommands::DialogFileName = *chosen;
        path = *chosen;
        // Two windows on one file would each save over the other's edits unseen.
        const frmDoc* open = DocumentOpenOn(path);
        if (open && open != doc) {
            platform::prompter().message(FileCommands::OpenElsewhereText(path),
                                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                         FileCommands::OpenElsewhereTitle());
            return;
        }
        if (!FileExists(path))
            break;
        const auto answer = platform::prompter().message(
            FileCommands::OverwriteQuestion(path), platform::MsgButtons::YesNo,
            platform::MsgIcon::Question, FileCommands::OverwriteTitle());
        if (answer == platform::MsgAnswer::Yes)
            break;
    }
    QString error;
    // The document is bound to the path only once the write succeeded, so a failed write
    // never leaves it bound to its old caption as if that were a path.
    if (!doc->rt->SaveToFile(path, true, &error)) {
        platform::prompter().message(
            FileCommands::ErrorText(75, FileCommands::WriteFailureText(
                                            path, error.isEmpty() ? QStringLiteral("Path/File access error") : error)),
            platform::MsgButtons::Ok, platform::MsgIcon::Critical, FileCommands::ErrorTitle(75));
        return;
    }
    doc->IsFile = true;
    // Saved to a local file, a document from a server is a local document from now on;
    // otherwise the next Save would upload it under its local path.
    doc->FTP = false;
    doc->SetCaption(path);
    doc->filename = path;
    doc->rt->SetLanguageName(GetLanguageForFile(path));
    doc->Changed = false;
    // The tab shows the new name and the saved mark at once, as after a Save.
    runStep([&] { doc->DoAct(); });
    QString recentError;
    if (!AddRecentFile(path, &recentError))
        platform::prompter().message(FileCommands::ErrorText(75, recentError),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                     FileCommands::ErrorTitle(75));
}

} // namespace modApp
