#pragma once
// What the fuzz targets share: a Qt application on the offscreen platform, a program folder in
// memory (/dev/shm where there is one, so writing each input to a file stays cheap), and the
// input written to a file there.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProgramFolder.h"

// Font configuration keeps caches it never frees: not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace fuzzsupport {

// A folder's entries are made and removed by their names' bytes: Qt reaches no name that is not
// UTF-8.
inline void emptyFolder(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        std::abort();
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    ::closedir(dir);
    for (const QByteArray& name : names) {
        const QByteArray path = folder + '/' + name;
        struct stat info;
        if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            emptyFolder(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
}

// Makes the application (widgets when asked for) and a program folder with these sub-folders.
inline void start(const char* name, bool widgets, std::initializer_list<const char*> folders = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and caches go to the folder in memory too, never to the user's.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    if (widgets)
        new QApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
    const bool shm = QDir(QStringLiteral("/dev/shm")).exists();
    static std::unique_ptr<QTemporaryDir> folder;   // removed when the process ends
    folder.reset(shm ? new QTemporaryDir(QStringLiteral("/dev/shm/quenvo-fuzz-XXXXXX")) : new QTemporaryDir);
    if (!folder->isValid())
        std::abort();
    for (const char* sub : folders)
        QDir(folder->path()).mkpath(QString::fromLatin1(sub));
    // Emptied by bytes before the folder's own removal (which runs later, being set up
    // earlier): Qt cannot remove a name that is not UTF-8, which some targets make.
    std::atexit([] { emptyFolder(QFile::encodeName(folder->path())); });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path() + QStringLiteral("/config")));
    platform::setProgramFolder(folder->path());
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes the bytes to a file of the program folder and returns its path.
inline QString writeInput(const QString& relative, const QByteArray& bytes)
{
    const QString path = platform::programPath(relative);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// A name for an entry made of arbitrary bytes: "/" and NUL become "_"; "", "." and ".." are no
// names.
inline QByteArray entryName(QByteArray bytes)
{
    bytes.replace('/', '_').replace('\0', '_');
    return bytes.isEmpty() || bytes == "." || bytes == ".." ? QByteArray() : bytes;
}

// False when the system refuses the name (one too long, say).
inline bool writeRawFile(const QByteArray& path, const QByteArray& bytes)
{
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    if (::write(file, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::abort();
    ::close(file);
    return true;
}

} // namespace fuzzsupport
