#pragma once
// The recent-files list: six paths, newest first, kept in step with File > Recent Files and
// with the file temp/recent.rct in the program's folder, which is rewritten at every addition.
#include <QString>
#include <array>

class QAction;

namespace modApp {

struct RecentFilesInfo {
    std::array<QString, 6> entries;  // 0 the newest; an entry not yet filled is ""
};

// The one list of the program; all empty until LoadRecentFiles reads the file.
extern RecentFilesInfo RecentFiles;

// The path of the list's file: <program folder>/temp/recent.rct.
QString RecentFilesPath();

// The six items of File > Recent Files (mnuRec 0 to 5). The main window hands them over once
// at start-up, before LoadRecentFiles; the list keeps no item alive.
void SetRecentMenu(std::array<QAction*, 6> items);

// Puts path first (a path already listed is listed again; the oldest entry drops out), writes
// the record at the start of the file (created when missing, never shortened) and refreshes the
// menu. When the file cannot be written the entries stay shifted, the menu is not refreshed,
// and false comes back with a description in error.
bool AddRecentFile(const QString& path, QString* error = nullptr);

// Reads the record from the start of the file and refreshes the menu. A missing file, or one
// that does not hold a whole record, returns false and changes neither the list nor the menu.
bool LoadRecentFiles(QString* error = nullptr);

// The path that item index (0 to 5) of the menu stands for: the entry it last showed, "" for an
// item never filled. The Recent Files click opens this path.
QString RecentMenuPath(int index);

// The bytes of the record as the file holds it.
QByteArray EncodeRecentFiles(const RecentFilesInfo& info);

} // namespace modApp
