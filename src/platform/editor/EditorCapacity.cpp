#include "platform/editor/EditorCapacity.h"
#include "platform/ProcessStatus.h"

#include <QByteArrayList>
#include <QFile>
#include <QStringList>
#include <sys/resource.h>

namespace platform::editorcapacity {

namespace {

qint64 g_availableMemory = -1;
QString g_systemRoot;

QByteArray systemFile(const QString& path)
{
    QFile file(g_systemRoot + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number a file holds; -1 when it holds none ("max", no file).
qint64 fileNumber(const QString& path)
{
    bool ok = false;
    const qint64 n = systemFile(path).trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// The number of a line "Name:  123 kB" of a /proc file, in bytes; -1 when missing.
qint64 bytesLine(const QByteArray& text, QByteArrayView name)
{
    const qint64 kib = kibibytesField(text, name);
    return kib < 0 ? -1 : kib * 1024;
}

// The smaller of two amounts, -1 standing for no bound.
qint64 least(qint64 a, qint64 b)
{
    return a < 0 ? b : b < 0 ? a : qMin(a, b);
}

// A path of /proc/self/mountinfo, where blanks and a few other bytes are written as octal.
QString mountPath(const QByteArray& field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            path += char(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return QFile::decodeName(path);
}

// The number of the line "name 123" of a memory.stat file; -1 when missing.
qint64 statNumber(const QByteArray& stat, QByteArrayView name)
{
    for (const QByteArray& line : stat.split('\n'))
        if (line.startsWith(name) && line.size() > name.size() && line[name.size()] == ' ')
            return line.mid(name.size() + 1).trimmed().toLongLong();
    return -1;
}

// What the system can take back of a group's usage to give it room: the file cache on its
// reclaim lists, less what must stay (pages waiting to be written, pages a process maps, such
// as the program's own code). Memory of tmpfs and shared memory looks like cache in the group's
// figures but is on no such list: it stays counted as used.
qint64 reclaimableBytes(bool version2, const QString& folder)
{
    const QByteArray stat = systemFile(folder + QStringLiteral("/memory.stat"));
    // v1 gives the figures of the group with those below it as total_*, and the group's own,
    // which are all there is without groups below, on old kernels.
    const auto field = [&](const char* v2Name, const char* v1Name) {
        qint64 n = version2 ? statNumber(stat, v2Name) : statNumber(stat, QByteArray("total_") + v1Name);
        if (!version2 && n < 0)
            n = statNumber(stat, v1Name);
        return qMax<qint64>(0, n);
    };
    const qint64 cache = field("inactive_file", "inactive_file") + field("active_file", "active_file");
    const qint64 kept = field("file_dirty", "dirty") + field("file_writeback", "writeback")
                        + field("file_mapped", "mapped_file");
    return qMax<qint64>(0, cache - kept);
}

struct Hierarchy {
    QString mountPoint;   // where the hierarchy is mounted
    QString root;         // the group shown at the mount point
};

// The cgroup v2 hierarchy (controllers empty), or the v1 hierarchy of the memory controller.
Hierarchy findHierarchy(bool version2)
{
    for (const QByteArray& line : systemFile(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        // id parent major:minor root mount-point options [optional fields] - type source super
        const QByteArrayList fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (dash < 5 || dash + 3 >= fields.size())
            continue;
        const QByteArray& type = fields[dash + 1];
        const bool match = version2 ? type == "cgroup2"
                                    : type == "cgroup" && fields[dash + 3].split(',').contains("memory");
        if (match)
            return {mountPath(fields[4]), mountPath(fields[3])};
    }
    return {};
}

// What the memory limit of a group and of each group above it leaves; -1 when none binds. A
// group's usage counts the file cache its processes read through, which the system gives back
// as the group needs room.
qint64 roomInGroups(bool version2, const QString& group)
{
    const Hierarchy hierarchy = findHierarchy(version2);
    if (hierarchy.mountPoint.isEmpty())
        return -1;
    QString below = group;
    if (hierarchy.root != QLatin1String("/")) {
        // A group outside the part of the hierarchy shown here: only the part shown binds.
        below = group.startsWith(hierarchy.root + u'/') ? group.mid(hierarchy.root.size()) : QString();
    }
    QStringList parts = below.split(u'/', Qt::SkipEmptyParts);
    const QString limitFile = version2 ? QStringLiteral("/memory.max") : QStringLiteral("/memory.limit_in_bytes");
    const QString usageFile = version2 ? QStringLiteral("/memory.current") : QStringLiteral("/memory.usage_in_bytes");
    qint64 room = -1;
    for (;;) {
        const QString folder = hierarchy.mountPoint + (parts.isEmpty() ? QString() : u'/' + parts.join(u'/'));
        const qint64 limit = fileNumber(folder + limitFile);
        const qint64 usage = fileNumber(folder + usageFile);
        if (limit >= 0 && usage >= 0) {
            const qint64 used = qMax<qint64>(0, usage - reclaimableBytes(version2, folder));
            room = least(room, qMax<qint64>(0, limit - used));
        }
        if (parts.isEmpty())
            return room;
        parts.removeLast();
    }
}

// What the memory limits of the process's control groups leave; -1 when none binds.
qint64 controlGroupRoom()
{
    qint64 room = -1;
    // One line a hierarchy: "id:controllers:/path"; the v2 hierarchy has id 0 and no controllers.
    for (const QByteArray& line : systemFile(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const qsizetype first = line.indexOf(':');
        const qsizetype second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QString group = QFile::decodeName(line.mid(second + 1));
        if (line.left(first) == "0" && controllers.isEmpty())
            room = least(room, roomInGroups(true, group));
        else if (controllers.split(',').contains("memory"))
            room = least(room, roomInGroups(false, group));
    }
    return room;
}

// What the address-space limit leaves of what the process maps already; -1 when unlimited.
qint64 addressSpaceRoom()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    const qint64 mapped = processStatusKibibytes("VmSize");
    return mapped < 0 ? -1 : qMax<qint64>(0, qint64(limit.rlim_cur) - mapped * 1024);
}

} // namespace

qint64 availableMemory()
{
    if (g_availableMemory >= 0)
        return g_availableMemory;
    const QByteArray meminfo = systemFile(QStringLiteral("/proc/meminfo"));
    const qint64 available = bytesLine(meminfo, "MemAvailable");
    qint64 bytes = available < 0 ? -1 : available + qMax<qint64>(0, bytesLine(meminfo, "SwapFree"));
    bytes = least(bytes, controlGroupRoom());
    return least(bytes, addressSpaceRoom());
}

void setAvailableMemory(qint64 bytes)
{
    g_availableMemory = bytes;
}

void setSystemRoot(const QString& folder)
{
    g_systemRoot = folder;
}

} // namespace platform::editorcapacity
