/*
 * Works out the program's folder and builds paths and file checks on it. programFolder tries the
 * folder stored by setProgramFolder first, then the executable's folder, then the current folder.
 * An empty folder given to setProgramFolder clears the stored one.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace platform {
namespace {
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}

QString withoutTrailingSlash(QString folder)
{
    // A lone "/" is kept as it is, while "/opt/app//" becomes "/opt/app".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    // Without an application object, such as before one is made, the current folder stands in.
    if (QCoreApplication::instance())
        return withoutTrailingSlash(QCoreApplication::applicationDirPath());
    return withoutTrailingSlash(QDir::currentPath());
}

void setProgramFolder(const QString& folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : withoutTrailingSlash(folder);
}

QString programPath(const QString& relative)
{
    return programFolder() + QLatin1Char('/') + relative;
}

QString toForwardSlashes(const QString& path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString makeAbsolute(const QString& path)
{
    if (path.isEmpty())
        return path;
    // Relative paths resolve against the current folder, and cleanPath drops "." and ".." parts.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool isRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // stat, not QFileInfo: a pipe or device must never count as a file we may open and read.
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace platform
