#include "platform/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

namespace platform {

namespace {

struct Identity {
    dev_t device;
    ino_t inode;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// The identity of the file a path leads to (through every link), none where nothing is there.
std::optional<Identity> identityOf(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

// A link to nothing yet makes, when written, the file it points at: that file's path.
QString followDanglingLinks(QString path)
{
    constexpr int kMostLinksInARow = 40;   // the system's own bound
    for (int i = 0; i < kMostLinksInARow; ++i) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = info.symLinkTarget();
    }
    return path;
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const auto fileA = identityOf(a);
    const auto fileB = identityOf(b);
    if (fileA || fileB)
        return fileA == fileB;
    const QFileInfo infoA(followDanglingLinks(a));
    const QFileInfo infoB(followDanglingLinks(b));
    if (infoA.fileName() != infoB.fileName())
        return false;
    const auto folderA = identityOf(infoA.absolutePath());
    const auto folderB = identityOf(infoB.absolutePath());
    if (folderA && folderB)
        return folderA == folderB;
    return QDir::cleanPath(infoA.absoluteFilePath()) == QDir::cleanPath(infoB.absoluteFilePath());
}

} // namespace platform
