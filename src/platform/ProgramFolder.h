#pragma once
// The program's folder (the folder of the executable) and path helpers. Tests point the
// program folder at a fresh temporary folder.
#include <QString>

namespace platform {

// The program's folder, without a trailing "/".
QString programFolder();
void setProgramFolder(const QString& folder);
// programFolder() + "/" + relative (relative given without a leading "/").
QString programPath(const QString& relative);

// Turns "\" into "/" (paths read from files written on Windows).
QString toForwardSlashes(const QString& path);
// Makes a path from the command line or a drop absolute against the current folder.
QString makeAbsolute(const QString& path);
// True when path names an existing regular file (not a folder, device or pipe).
bool isRegularFile(const QString& path);

} // namespace platform
