#include "quicknav/FolderListing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace quicknav {
namespace {

// kind is QFileInfo::isFile or QFileInfo::isDir. Both follow a link, and the filter alone
// lets a link through whatever it points to: a link to a pipe or a device would be listed as a
// file and as a folder.
QStringList namesIn(const QString& folder, QDir::Filters filters, bool (QFileInfo::*kind)() const)
{
    QStringList names;
    // Iterating without QDir's own sort keeps the listing to one pass over the folder.
    QDirIterator entries(folder, filters | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if ((entries.fileInfo().*kind)())
            names.append(entries.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool under(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QStringList listFileNames(const QString& folder)
{
    return namesIn(folder, QDir::Files, &QFileInfo::isFile);
}

QStringList listFolderNames(const QString& folder)
{
    return namesIn(folder, QDir::Dirs, &QFileInfo::isDir);
}

bool isUserVolume(const QString& root, const QString& fsType, const QString& device)
{
    if (root == u"/")
        return true;
    static const QStringList systemTypes = {
        "proc",      "sysfs",    "devtmpfs",  "devpts",     "tmpfs",       "ramfs",
        "cgroup",    "cgroup2",  "pstore",    "bpf",        "debugfs",     "tracefs",
        "securityfs", "configfs", "fusectl",  "mqueue",     "hugetlbfs",   "autofs",
        "binfmt_misc", "efivarfs", "squashfs", "overlay",   "nsfs",        "rpc_pipefs",
        "selinuxfs", "nfsd",     "fuse.gvfsd-fuse", "fuse.portal", "fuse.snapfuse"};
    if (systemTypes.contains(fsType))
        return false;
    if (device.startsWith(u"/dev/loop"))
        return false;
    if (under(root, "/run/media"))
        return true;
    static const QStringList systemFolders = {"/proc", "/sys", "/dev", "/run", "/snap",
                                              "/boot", "/etc", "/usr", "/var"};
    return std::none_of(systemFolders.cbegin(), systemFolders.cend(),
                        [&](const QString& folder) { return under(root, folder); });
}

QList<Drive> drives()
{
    const QString home = QDir::homePath();
    QList<Drive> result = {{home, home + "  [Home]"}};
    if (home != u"/")
        result.append(Drive{"/", "/"});
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || root == home || root == u"/")
            continue;
        if (!isUserVolume(root, QString::fromUtf8(volume.fileSystemType()),
                          QString::fromUtf8(volume.device())))
            continue;
        // A file bound over another (as containers do for /etc/hosts) is no drive.
        if (!QFileInfo(root).isDir())
            continue;
        if (std::any_of(result.cbegin(), result.cend(),
                        [&](const Drive& drive) { return drive.root == root; }))
            continue;
        const QString label = volume.displayName();
        result.append(Drive{root, label.isEmpty() || label == root ? root : root + "  [" + label + "]"});
    }
    return result;
}

int driveIndexFor(const QList<Drive>& drives, const QString& folder)
{
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        if (!under(folder, drives[i].root))
            continue;
        if (best < 0 || drives[i].root.size() > drives[best].root.size())
            best = i;
    }
    return best;
}

} // namespace quicknav
