#pragma once
// Templates found in the templates folder and plug-ins found in the plugin folder.
class frmMain;

namespace modPlugin {

void LoadTemplates();
void LoadPlugins(frmMain& frame);

} // namespace modPlugin
