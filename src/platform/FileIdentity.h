#pragma once
// Whether two paths name one file. Paths are only names: a symbolic link, a hard link or a
// path through a linked folder reaches a file by another name, and a program that compared
// names would open such a file twice.
#include <QString>

namespace platform {

// True when a and b name the same file: where both exist, the same device and inode; where
// neither exists yet, the same name in the same folder (again by the folder's identity where
// it exists, else by the cleaned absolute path), a link to nothing yet standing for the file
// it would make. A path that exists and one that does not name different files.
bool isSameFile(const QString& a, const QString& b);

} // namespace platform
