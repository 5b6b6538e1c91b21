#pragma once
// What the Quick Nav panel lists of a folder, and the drives the Explorer page offers.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quicknav {

// A file or folder as the Quick Nav panel lists it. Qt hands a name to the system as UTF-8, so
// a name whose bytes are not UTF-8 has no path that reaches it: such an entry is listed all the
// same, read as Windows-1252, and opening it says why it cannot be opened
// (platform::sayNotUtf8).
struct ListedEntry {
    QString name;        // the name as a path gives it, or its Windows-1252 reading
    QByteArray bytes;    // the name as the folder holds it
    bool named = true;   // whether a path reaches the entry by its name
};

// A folder's files, by name ignoring case (then by exact name, then by bytes): no folders, no
// hidden files, and no pipes, sockets or devices (nothing a document could be read from).
// Empty when the folder cannot be read.
QList<ListedEntry> listFiles(const QString& folder);
// A folder's subfolders, not hidden, in the same order. In both lists a link stands for what
// it points to: a link to a file among the files, to a folder among the folders, and to
// anything else nowhere.
QList<ListedEntry> listFolders(const QString& folder);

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
