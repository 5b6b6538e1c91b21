#include "platform/RegistryStore.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The store file is a JSON object of keys, each an object of value names and string values.
// Key and value names compare ignoring letter case, as the registry's do; their spelling is
// kept as first written.

namespace {
Q_LOGGING_CATEGORY(lcSettings, "quenvo.settings")

// How long a write waits for another program's write to finish: a few milliseconds, since the
// window waits with it. A change that could not be written is kept and tried again every
// kRetryMs for as long as the program runs; a retry takes the lock only when it is free.
constexpr int kLockWaitMs = 20;
constexpr int kRetryMs = 100;
constexpr int kRetryLockWaitMs = 0;

// Failures that come from this process's or the system's state of the moment (no descriptor
// left, no memory, no lock record) rather than from the file: they pass, so the change waits
// for a retry.
bool passes(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == ENOLCK || error == EINTR
        || error == EAGAIN;
}

// An exclusive lock on the lock file beside the store, shared by every program that writes the
// store. A record lock, since network file systems pass those on to the server (a flock binds
// only the machine that takes it). It belongs to the open file description, not to the
// process, so two stores of one program exclude each other too, and closing another descriptor
// of the file does not drop it. The system drops the lock of a program that dies, so none is
// ever left behind.
class StoreLock {
public:
    StoreLock(const QString& path, int waitMs)
    {
        const QByteArray file = QFile::encodeName(path);
        // Polled rather than blocking, so the wait has an end.
        const QDeadlineTimer deadline(waitMs);
        while (!tryOnce(file)) {
            if (!m_busy || deadline.hasExpired())
                return;
            QThread::usleep(1000);
        }
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing lets go of the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool taken() const { return m_taken; }
    // Another program holds the lock still.
    bool busy() const { return m_busy; }
    // Why the lock could not be taken when it is neither taken nor busy (errno).
    int error() const { return m_error; }

private:
    bool tryOnce(const QByteArray& file)
    {
        m_busy = false;
        if (m_fd < 0) {
            m_fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (m_fd < 0) {
                m_error = errno;
                return false;
            }
        }
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        int result = ::fcntl(m_fd, F_OFD_SETLK, &whole);
        if (result != 0 && errno == EINVAL)  // a kernel older than open file description locks
            result = ::fcntl(m_fd, F_SETLK, &whole);
        if (result != 0) {
            m_error = errno;
            m_busy = m_error == EAGAIN || m_error == EACCES;
            return false;
        }
        // The lock binds the others only while the path still names the file locked: should
        // the file have been removed meanwhile, lock the one the path names now.
        struct stat locked {};
        struct stat named {};
        if (::fstat(m_fd, &locked) != 0 || ::stat(file.constData(), &named) != 0
            || locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
            ::close(m_fd);
            m_fd = -1;
            m_busy = true;
            return false;
        }
        m_taken = true;
        return true;
    }

    int m_fd = -1;
    bool m_taken = false;
    bool m_busy = false;
    int m_error = 0;
};

QString valueName(const QString& key, const QString& name)
{
    return key + QLatin1Char('\\') + name;
}
} // namespace

FileRegistryStore::FileRegistryStore(QString path) : m_path(std::move(path)) { refresh(); }

FileRegistryStore::~FileRegistryStore()
{
    *m_alive = false;
    // A program that already waited for its settings on its way out does not wait again.
    flushPending(m_flushGaveUp ? 0 : kExitWaitMs);
}

QString FileRegistryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/registry.json");
}

QString FileRegistryStore::lockPath() const { return m_path + QStringLiteral(".lock"); }

QString FileRegistryStore::keyName(const QString& key)
{
    QString name = key;
    while (name.endsWith(QLatin1Char('\\')))
        name.chop(1);
    return name;
}

QString FileRegistryStore::fold(const QString& name) { return name.toCaseFolded(); }

FileRegistryStore::Key& FileRegistryStore::keyIn(Keys& keys, const QString& key)
{
    const QString name = keyName(key);
    Key& k = keys[fold(name)];
    if (k.name.isEmpty())
        k.name = name;
    return k;
}

FileRegistryStore::Stamp FileRegistryStore::stampOnDisk() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return {true, qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

FileRegistryStore::Read FileRegistryStore::readFile(Keys& keys) const
{
    keys.clear();
    if (!QFile::exists(m_path))
        return Read::Done;
    if (!isRegularFile(m_path))
        return Read::Unreadable;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return passes(errno) ? Read::Failed : Read::Unreadable;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Read::Failed;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Read::Unreadable;
    const QJsonObject root = doc.object();
    for (auto k = root.begin(); k != root.end(); ++k) {
        Key& key = keyIn(keys, k.key());
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            key.values[fold(v.key())] = {v.key(), v.value().toString()};
    }
    return Read::Done;
}

void FileRegistryStore::refresh() const
{
    const Stamp now = stampOnDisk();
    if (now == m_stamp)
        return;
    Keys keys;
    // A read that failed for a passing reason keeps what was read before, and is tried again.
    if (readFile(keys) == Read::Failed)
        return;
    // What this store has not written yet still counts for its reads.
    for (const Pending& pending : std::as_const(m_pending))
        pending.change(keys);
    m_keys = std::move(keys);
    m_stamp = now;
}

bool FileRegistryStore::write(const Keys& keys)
{
    QJsonObject root;
    for (const Key& key : keys) {
        QJsonObject values;
        for (const auto& [name, value] : std::as_const(key.values))
            values.insert(name, value);
        root.insert(key.name, values);
    }
    return writeBytesAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool FileRegistryStore::update(Change change, QStringList names)
{
    m_pending.append({std::move(change), std::move(names)});
    bool changed = false;
    const Outcome outcome = writePending(kLockWaitMs, &changed);
    return outcome == Outcome::Written && changed;
}

FileRegistryStore::Outcome FileRegistryStore::writePending(int waitMs, bool* lastChanged)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Another program's write between our read and our write would be lost: the lock keeps the
    // two apart, and nothing is written without it.
    StoreLock lock(lockPath(), waitMs);
    const Stamp read = stampOnDisk();
    Keys keys;
    // Unread (without the lock, or for want of a descriptor), the file's content is what this
    // store last saw of it, and nothing is written, since what a change changes is not known.
    const Read how = lock.taken() ? readFile(keys) : Read::Failed;
    if (how == Read::Failed)
        keys = m_keys;
    bool changed = false;
    for (const Pending& pending : std::as_const(m_pending)) {
        const bool thisChanged = pending.change(keys);
        changed = thisChanged || changed;
        if (lastChanged)
            *lastChanged = thisChanged;
    }
    Outcome outcome = Outcome::Written;
    if (!lock.taken()) {
        outcome = lock.busy() || passes(lock.error()) ? Outcome::Waiting : Outcome::Refused;
        m_obstacle = lock.busy() ? QStringLiteral("another program holds the settings lock")
                                 : QStringLiteral("the settings lock could not be taken: ")
                + QString::fromLocal8Bit(std::strerror(lock.error()));
    } else if (how == Read::Failed) {
        outcome = Outcome::Waiting;
        m_obstacle = QStringLiteral("the settings file could not be read");
    } else if (changed) {
        if (how == Read::Unreadable) {
            // Keep the unreadable file aside rather than overwrite it.
            const QString aside = m_path + QStringLiteral(".unreadable");
            QFile::remove(aside);
            QFile::rename(m_path, aside);
        }
        outcome = write(keys) ? Outcome::Written : Outcome::Refused;
        if (outcome == Outcome::Refused)
            m_obstacle = QStringLiteral("the settings file could not be written");
    }
    if (outcome == Outcome::Written)
        m_pending.clear();
    else if (outcome == Outcome::Waiting)
        scheduleRetry();
    // What this store reads from now on: the file as written, or what it would have held.
    m_keys = std::move(keys);
    if (how != Read::Failed)
        m_stamp = outcome == Outcome::Written && changed ? stampOnDisk() : read;
    return outcome;
}

bool FileRegistryStore::flushPending(int waitMs)
{
    if (m_pending.isEmpty())
        return true;
    if (writePending(waitMs, nullptr) == Outcome::Written) {
        m_flushGaveUp = false;
        return true;
    }
    m_flushGaveUp = true;
    QStringList names;
    for (const Pending& pending : std::as_const(m_pending))
        names += pending.names;
    names.removeDuplicates();
    qCWarning(lcSettings).noquote() << QStringLiteral("Settings left unwritten (%1): %2")
                                           .arg(m_obstacle, names.join(QStringLiteral(", ")));
    return false;
}

void FileRegistryStore::scheduleRetry()
{
    if (m_retryScheduled || !*m_alive || !QCoreApplication::instance())
        return;
    m_retryScheduled = true;
    QTimer::singleShot(kRetryMs, QCoreApplication::instance(), [this, alive = m_alive] {
        if (!*alive)
            return;
        m_retryScheduled = false;
        if (!m_pending.isEmpty())
            writePending(kRetryLockWaitMs, nullptr);
    });
}

std::optional<QString> FileRegistryStore::value(const QString& key, const QString& name) const
{
    refresh();
    const auto k = m_keys.constFind(fold(keyName(key)));
    if (k == m_keys.cend())
        return std::nullopt;
    const auto v = k->values.constFind(fold(name));
    if (v == k->values.cend())
        return std::nullopt;
    return v->second;
}

bool FileRegistryStore::setValues(const QList<RegistryValue>& values)
{
    if (values.isEmpty())
        return true;
    QStringList names;
    for (const RegistryValue& v : values)
        names.append(valueName(keyName(v.key), v.name));
    return update(
        [values](Keys& keys) {
            for (const RegistryValue& v : values) {
                Key& k = keyIn(keys, v.key);
                auto& entry = k.values[fold(v.name)];
                if (entry.first.isEmpty())
                    entry.first = v.name;
                entry.second = v.value;
            }
            return true;
        },
        names);
}

bool FileRegistryStore::removeValue(const QString& key, const QString& name)
{
    return update(
        [key, name](Keys& keys) {
            auto k = keys.find(fold(keyName(key)));
            return k != keys.end() && k->values.remove(fold(name)) > 0;
        },
        {valueName(keyName(key), name) + QStringLiteral(" (removed)")});
}

bool FileRegistryStore::removeKey(const QString& key)
{
    // Sub-keys go with their key; "\" separates them ("/" belongs to key names).
    const QString folded = fold(keyName(key));
    const QString prefix = folded + QLatin1Char('\\');
    return update(
        [folded, prefix](Keys& keys) {
            bool removed = false;
            for (auto k = keys.begin(); k != keys.end();) {
                if (k.key() == folded || k.key().startsWith(prefix)) {
                    k = keys.erase(k);
                    removed = true;
                } else {
                    ++k;
                }
            }
            return removed;
        },
        {keyName(key) + QStringLiteral("\\ (removed)")});
}

std::unique_ptr<RegistryStore> createQtRegistryStore()
{
    return std::make_unique<FileRegistryStore>(FileRegistryStore::defaultPath());
}

} // namespace platform
