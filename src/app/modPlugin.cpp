#include "app/modPlugin.h"

// Template and plug-in discovery come with their own work; until then none are found.
namespace modPlugin {

void LoadTemplates() {}
void LoadPlugins(frmMain&) {}

} // namespace modPlugin
