// The Tools, Compile and Run and Help launchers.
#include "app/frmMain.h"

#include "app/ToolWindows.h"
#include "build/frmCompile.h"
#include "graphics/sprite/frmSpriteEdit.h"

void frmMain::mnuSpriteEditor_Click()
{
    ToolWindows::show<frmSpriteEdit>();
}

void frmMain::mnucmprun_Click()
{
    ToolWindows::show<frmCompile>();
}

// The other tool windows come with their own work; their launchers are wired as they land.
void frmMain::mnuAnimate_Click() {}
void frmMain::mnuPlayfieldEditor_Click() {}
void frmMain::mnuStdPlayfield_Click() {}
void frmMain::genhelp_Click() {}
void frmMain::about_Click() {}
