#include "quicknav/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/NameBytes.h"
#include "platform/Windows1252.h"

namespace quicknav {
namespace {

// kind is QFileInfo::isFile or QFileInfo::isDir. Both follow a link, and the filter alone
// lets a link through whatever it points to: a link to a pipe or a device would be listed as a
// file and as a folder.
enum class Kind { File, Folder };

// One pass over the folder, reading names as bytes. Only links cost a look at what they point
// to (a broken link is left out); a link to a pipe or a device is neither a file nor a folder.
QList<ListedEntry> entriesIn(const QString& folder, Kind kind)
{
    QList<ListedEntry> entries;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return entries;
    const unsigned char wanted = kind == Kind::File ? DT_REG : DT_DIR;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.'))  // hidden, and "." and ".."
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat target;
            if (::fstatat(::dirfd(dir), entry->d_name, &target, 0) != 0)
                continue;
            type = S_ISREG(target.st_mode) ? DT_REG : S_ISDIR(target.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type != wanted)
            continue;
        const std::optional<QString> name = platform::reachableName(bytes);
        entries.append({name ? *name : platform::decodeWindows1252(bytes), bytes, name.has_value()});
    }
    ::closedir(dir);
    // Names that read the same stand in the order of their bytes, so the order never depends
    // on the folder's.
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        if (folded != 0)
            return folded < 0;
        return a.name != b.name ? a.name < b.name : a.bytes < b.bytes;
    });
    return entries;
}

bool under(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QList<ListedEntry> listFiles(const QString& folder)
{
    return entriesIn(folder, Kind::File);
}

QList<ListedEntry> listFolders(const QString& folder)
{
    return entriesIn(folder, Kind::Folder);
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
