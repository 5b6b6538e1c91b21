/*
 * Holds an exclusive open-file-description lock over the whole lock file, making the file and its
 * folder if missing; m_taken records success, and closing the descriptor in letGo() drops the
 * lock.
 */
#include "support/HeldLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

HeldLock::HeldLock(const QString& lockPath)
{
    QDir().mkpath(QFileInfo(lockPath).path());
    m_fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    m_taken = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &whole) == 0;
}

HeldLock::~HeldLock()
{
    letGo();
}

void HeldLock::letGo()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace TestSupport
