// The two routines that write a document to a local file; both act on the active document.
#include "app/modAPI.h"
#include "app/modApp.h"
#include "app/modRecent.h"

#include "app/Steps.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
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
        platform::prompter().message("The file: " + doc->Caption() + "\ncould not be written.",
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
        platform::FileDialogRequest request;
        request.title = "Save document... " + doc->Caption();
        request.filter = modAPI::AllFilter + modAPI::FilterList;
        request.fileName = QString();
        const auto chosen = platform::fileDialogs().saveFile(frmMain::instance(), request);
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
        if (!FileExists(path))
            break;
        const auto answer = platform::prompter().message(
            path + " Already exists.\nDo you want to replace it?", platform::MsgButtons::YesNo,
            platform::MsgIcon::Question, "Overwrite");
        if (answer == platform::MsgAnswer::Yes)
            break;
    }
    QString error;
    // The document is bound to the path only once the write succeeded, so a failed write
    // never leaves it bound to its old caption as if that were a path.
    if (!doc->rt->SaveToFile(path, true, &error)) {
        const QString number = "75";
        platform::prompter().message(
            "Error: " + number + "\n" + (error.isEmpty() ? QStringLiteral("Path/File access error") : error),
            platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Error: " + number);
        return;
    }
    doc->IsFile = true;
    doc->SetCaption(path);
    doc->filename = path;
    if (auto language = GetLanguageForFile(path))
        doc->rt->SetLanguageName(*language);
    doc->Changed = false;
    AddRecentFile(path);
}

} // namespace modApp
