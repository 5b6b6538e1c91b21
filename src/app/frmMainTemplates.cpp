// The main window's commands for file associations, templates and quick-bar text.
#include "app/frmMain.h"

#include "app/frmNew.h"
#include "app/frmTemplate.h"
#include "app/modApp.h"
#include "platform/ProgramFolder.h"
#include "platform/Steps.h"
#include "platform/TextFile.h"

void frmMain::fileassoc_Click()
{
    runStep([this] {
        frmNew dialog(this);
        dialog.exec();
    });
}

void frmMain::template_Click()
{
    runStep([this] {
        frmTemplate dialog(this);
        dialog.exec();
    });
}

void frmMain::InsertQuickBarText(const QString& key)
{
    platform::EditorControl* editor = ActiveEditor();
    if (!editor)
        return;
    // A file that cannot be read inserts nothing: the selection is the user's text and stays.
    const platform::TextReadResult read =
        platform::readTextFile(platform::programPath(QStringLiteral("qbar/") + key));
    if (!read.ok)
        return;
    runStep([&] { modApp::ReplaceSelection(editor, read.text); });
}
