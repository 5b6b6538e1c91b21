#pragma once
// Figures the system keeps of this process and of the machine, as lines "Name:  123 kB"
// (/proc/self/status, /proc/meminfo).
#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// The number of the line `name` of such a text, in KiB; -1 when the line is missing.
qint64 kibibytesField(const QByteArray& text, QByteArrayView name);
// A figure of this process's /proc/self/status ("VmHWM", "VmRSS", "VmSize"), in KiB; -1 when
// it cannot be read.
qint64 processStatusKibibytes(QByteArrayView name);

} // namespace platform
