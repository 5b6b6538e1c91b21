#include "app/modRecent.h"

// The list and its file come with the recent-files work; until then nothing is remembered.
namespace modApp {

void SetRecentMenu(std::array<QAction*, 6>) {}
void LoadRecentFiles() {}
void AddRecentFile(const QString&) {}

} // namespace modApp
