#include "app/ProgramState.h"

#include "app/FileCommands.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "app/modRecent.h"
#include "build/frmBuild.h"
#include "ftp/wininet.h"
#include "platform/modGeneral.h"
#include "quicknav/modVB.h"

namespace ProgramState {

void Reset()
{
    modApp::ResetDocumentTable();
    modApp::RecentFiles = {};
    modAPI::ExtMap.clear();
    modAPI::AllFilter.clear();
    modAPI::FilterList.clear();
    modAPI::CustomLanguages.clear();
    FileCommands::DialogFileName.clear();
    modGeneral::InputResult.clear();
    modVB::Reset();
    frmBuild::SetShowModal({});
    wininet::Disconnect();
}

} // namespace ProgramState
