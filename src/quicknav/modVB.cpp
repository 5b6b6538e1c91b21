#include "quicknav/modVB.h"

// The project reader comes with the Quick Nav work; until then project files fill nothing.
namespace modVB {

void LoadVBProject(const QString&) {}
void LoadVBGroup(const QString&) {}

} // namespace modVB
