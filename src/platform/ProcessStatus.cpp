/*
 * Reads this process's /proc status text and picks one named figure from it.
 */
#include "platform/ProcessStatus.h"

#include <QFile>

namespace platform {

qint64 kibibytesField(const QByteArray& text, QByteArrayView name)
{
    // With name "VmRSS", the line "VmRSS:  1234 kB" gives 1234; the colon check keeps the name
    // "Vm" from matching that line.
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(name) && line.size() > name.size() && line[name.size()] == ':')
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 processStatusKibibytes(QByteArrayView name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    return status.open(QIODevice::ReadOnly) ? kibibytesField(status.readAll(), name) : -1;
}

} // namespace platform
