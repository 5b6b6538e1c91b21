#pragma once
// What the Explorer page lists of a folder, and the drives it offers.
#include <QList>
#include <QString>
#include <QStringList>

namespace quicknav {

// The names of a folder's files, by name ignoring case: no folders, no hidden files, and no
// pipes, sockets or devices (nothing a document could be read from). Empty when the folder
// cannot be read.
QStringList listFileNames(const QString& folder);
// The names of a folder's subfolders, not hidden, in the same order. In both lists a link
// stands for what it points to: a link to a file among the files, to a folder among the
// folders, and to anything else nowhere.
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
