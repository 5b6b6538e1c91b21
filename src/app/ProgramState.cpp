#include "app/ProgramState.h"

#include "app/FileCommands.h"
#include "app/frmBrowse.h"
#include "app/frmHelpFile.h"
#include "app/frmMain.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "app/modRecent.h"
#include "build/frmBuild.h"
#include "ftp/frmFTP.h"
#include "ftp/wininet.h"
#include "host/DocumentHost.h"
#include "host/FtpDocumentHost.h"
#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/modGeneral.h"
#include "quicknav/modVB.h"

namespace ProgramState {

void Reset()
{
    // Windows that exist once and may outlive the main window, and the hidden document that
    // carries the editor settings.
    delete frmFTP::ExistingInstance();
    delete frmBrowse::instance();
    delete frmHelpFile::instance();
    modApp::UnloadSettingsEditor();

    modApp::ResetDocumentTable();
    modApp::RecentFiles = {};
    modAPI::ExtMap.clear();
    modAPI::AllFilter.clear();
    modAPI::FilterList.clear();
    modAPI::CustomLanguages.clear();
    FileCommands::DialogFileName.clear();
    modGeneral::InputResult.clear();
    modVB::Reset();
    wininet::Disconnect();
    // Languages, key bindings, macros, the last search and the screen-reader stand-in.
    platform::EditorGlobals::instance().reset();

    // What tests put in place of the program's own parts.
    frmMain::SetStartUpProbe({});
    frmMain::SetEndProgram({});
    frmBuild::SetShowModal({});
    platform::setEditorDialogs(nullptr);
    setDocumentHost(nullptr);
    setFtpDocumentHost(nullptr);
}

} // namespace ProgramState
