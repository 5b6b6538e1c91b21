#pragma once
// The recent-files list (File > Recent Files and its file in the temp folder).
#include <QString>
#include <array>

class QAction;

namespace modApp {

// The six File > Recent Files items the list is shown in.
void SetRecentMenu(std::array<QAction*, 6> items);
void LoadRecentFiles();
void AddRecentFile(const QString& path);

} // namespace modApp
