// The Compile menu: the compile command and the build configurations.
#include "app/frmMain.h"

#include "host/DocumentHost.h"
#include "build/CompileCommand.h"
#include "build/frmBuild.h"
#include "platform/DockHost.h"
#include "platform/Steps.h"

// output() makes the Debug Output form on first use, so the command gets a form even while its
// panel is still hidden.
void frmMain::mnuCompile_Click()
{
    CompileCommand::Frame frame;
    frame.output = output();
    // The command decides when the panel appears; showing it also ticks the Debug Output menu item
    // so both agree.
    frame.showOutput = [this] {
        runStep([&] { m_dock->ShowPanel(QStringLiteral("frmOutput")); });
        runStep([&] { action("MDebugOutput")->setChecked(true); });
    };
    CompileCommand::Run(documentHost(), frame);
}

void frmMain::mnuBuildConfig_Click()
{
    frmBuild::ShowModal(this);
}
