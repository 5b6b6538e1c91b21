#pragma once
// The Quick Nav project tree, filled from project (.vbp) and group (.vbg) files.
#include <QString>

namespace modVB {

void LoadVBProject(const QString& path);
void LoadVBGroup(const QString& path);

} // namespace modVB
