// The Tools, Compile and Run and Help launchers.
#include "app/frmMain.h"

#include "app/ToolWindows.h"
#include "app/frmAbout.h"
#include "app/frmHelpFile.h"
#include "app/modApp.h"
#include "build/frmCompile.h"
#include "graphics/animator/frmAnimator.h"
#include "graphics/playfield_multisprite/frmPlayfield.h"
#include "graphics/playfield_standard/frmPlayfield2.h"
#include "graphics/sprite/frmSpriteEdit.h"
#include "platform/ProgramFolder.h"
#include "platform/Steps.h"

void frmMain::mnuSpriteEditor_Click()
{
    ToolWindows::show<frmSpriteEdit>();
}

void frmMain::mnuAnimate_Click()
{
    ToolWindows::show<frmAnimator>();
}

void frmMain::mnuPlayfieldEditor_Click()
{
    ToolWindows::show<frmPlayfield>();
}

void frmMain::mnuStdPlayfield_Click()
{
    ToolWindows::show<frmPlayfield2>();
}

void frmMain::mnucmprun_Click()
{
    ToolWindows::show<frmCompile>();
}

void frmMain::genhelp_Click()
{
    runStep([this] {
        // UniqueConnection stops repeated clicks from adding the same destroyed-to-close
        // connection twice when ShowWindow hands back a window that is already connected.
        frmHelpFile* help = frmHelpFile::ShowWindow();
        // The help window has no owner, yet it does not outlive the main window.
        connect(this, &QObject::destroyed, help, &QWidget::close, Qt::UniqueConnection);
    });
}

void frmMain::about_Click()
{
    runStep([this] {
        // The dialog lives on the stack; exec runs it modally and returns only when it closes, and
        // the dialog is destroyed as the lambda ends.
        frmAbout dialog(this);
        dialog.exec();
    });
}

void frmMain::OpenReadme()
{
    // The readme is looked up in the program's folder, not in the current directory.
    runStep([] { modApp::OpenDocument(platform::programPath(QStringLiteral("Readme.txt"))); });
}
