// The Tools, Compile and Run and Help launchers, and the saved macros.
#include "app/frmMain.h"

#include "app/ToolWindows.h"
#include "build/frmCompile.h"
#include "graphics/animator/frmAnimator.h"
#include "graphics/playfield_multisprite/frmPlayfield.h"
#include "graphics/playfield_standard/frmPlayfield2.h"
#include "graphics/sprite/frmSpriteEdit.h"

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

// The help and About windows come with their own work.
void frmMain::genhelp_Click() {}
void frmMain::about_Click() {}

// Macro files are read and written by the macro work, which comes later.
void frmMain::LoadMacros() {}
void frmMain::SaveMacro(const QString&, int) {}
void frmMain::tbMacro_ButtonClick(const QString&) {}
