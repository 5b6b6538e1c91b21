#pragma once
// What the Explorer page lists of a folder, and the drives it offers.
#include <QList>
#include <QString>
#include <QStringList>

namespace quicknav {

// A file as the Explorer page lists it.
struct ListedFile {
    QString name;        // the name's UTF-8, or its Windows-1252 reading where it is not UTF-8
    bool named = true;   // false for a name that is not UTF-8: no path the program can pass on
                         // reaches the file, so it is shown and never opened
};

// A folder's files, by name ignoring case: no folders, no hidden files, and no pipes, sockets
// or devices (nothing a document could be read from). Empty when the folder cannot be read.
QList<ListedFile> listFiles(const QString& folder);
// The names of those files that a path can reach, in the same order.
QStringList listFileNames(const QString& folder);
// The names of a folder's subfolders, not hidden and reachable by a path, in the same order.
// In both lists a link stands for what it points to: a link to a file among the files, to a
// folder among the folders, and to anything else nowhere.
QStringList listFolderNames(const QString& folder);

struct Drive {
    QString root;     // the folder the drive list moves the folder list to, without a final "/"
    QString caption;  // as the drive list shows it
};

// Whether a mounted file system is one a user would pick to browse: not the kernel's and
// system's own (/proc, /sys, /dev, /run, snap images and the like). "/" always is.
bool isUserVolume(const QString& root, const QString& fsType, const QString& device);
// The home folder, "/", then the other mounted file systems a user would pick.
QList<Drive> drives();
// The index of the drive holding folder (the longest root it lies under), -1 when none.
int driveIndexFor(const QList<Drive>& drives, const QString& folder);

} // namespace quicknav
