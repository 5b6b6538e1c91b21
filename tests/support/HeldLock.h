#pragma once
// Another program holding the settings store's lock: the record lock every store takes on its
// lock file, held on an open file description of its own while this object lives (or until
// letGo), as a second running program would hold it.
#include <QString>

namespace TestSupport {

class HeldLock {
public:
    explicit HeldLock(const QString& lockPath);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool taken() const { return m_taken; }
    void letGo();

private:
    int m_fd = -1;
    bool m_taken = false;
};

} // namespace TestSupport
