// The internal browser's commands and the web links of the main window.
#include "app/frmMain.h"

#include "app/WebAddresses.h"
#include "app/frmBrowse.h"
#include "app/frmDoc.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/Steps.h"
#include "platform/editor/EditorControl.h"

using WebAddresses::Site;

void frmMain::ShowInBrowser(const QString& address)
{
    frmBrowse::ShowWindow()->Navigate(address);
}

void frmMain::inbrowser_Click()
{
    frmDoc* doc = modApp::ActiveDocument();
    if (!doc)
        return;
    // The text goes to the page unchanged; the view never runs its scripts.
    const QString text = doc->rt->Text();
    frmBrowse::ShowWindow()->ShowText(text);
}

void frmMain::VisitLanguageSite()
{
    runStep([this] { modAPI::ShellOpen(WebAddresses::Address(Site::Language), this); });
}

void frmMain::VisitLanguageSite2() { VisitLanguageSite(); }

void frmMain::BrowseLanguageSite() { ShowInBrowser(WebAddresses::Address(Site::Language)); }
void frmMain::BrowseCodeSite1() { ShowInBrowser(WebAddresses::Address(Site::Code1)); }
void frmMain::BrowseCodeSite2() { ShowInBrowser(WebAddresses::Address(Site::Code2)); }
void frmMain::BrowseCodeSite3() { ShowInBrowser(WebAddresses::Address(Site::Code3)); }
void frmMain::BrowseCodeSite4() { ShowInBrowser(WebAddresses::Address(Site::Code4)); }
