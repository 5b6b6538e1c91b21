#pragma once
// How much memory the editors may still take: the least of what the system has available (with
// free swap), what the process's control groups (v1 or v2, its own group and every group above
// it) let it use, their file cache that the system can reclaim counted as room, and what its
// address-space limit (ulimit -v) leaves of what it maps already.
#include <QString>
#include <QtGlobal>

namespace platform::editorcapacity {

// Bytes of memory the editor may still take; -1 when unknown.
qint64 availableMemory();
// Tests and benchmarks: answer this instead (-1: ask the system again).
void setAvailableMemory(qint64 bytes);
// Tests: read /proc and /sys under this folder instead of "/" ("" for the real ones). The
// address-space limit is always the process's own.
void setSystemRoot(const QString& folder);

} // namespace platform::editorcapacity
