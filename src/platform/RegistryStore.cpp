#include "platform/RegistryStore.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The store file is a JSON object of keys, each an object of value names and string values.
// Key and value names compare ignoring letter case, as the registry's do; their spelling is
// kept as first written.

namespace {
// How long a write waits for another program's write to finish: short, since the window waits
// with it; a change that could not be written is kept and tried again after kRetryMs. When the
// store closes, its last write waits longer, since nothing else would keep the change.
constexpr int kLockWaitMs = 500;
constexpr int kRetryMs = 250;
constexpr int kClosingLockWaitMs = 10000;

// An exclusive advisory lock on the store's folder, shared by every program that writes the
// store. The folder rather than a lock file: nothing is left beside the store, and the system
// drops the lock of a program that dies, so none is ever left behind.
class StoreLock {
public:
    StoreLock(const QString& folder, int waitMs)
    {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        // Polled rather than blocking, so the wait has an end; a short step keeps the waiters
        // on an equal footing when the holder lets go.
        QElapsedTimer waited;
        waited.start();
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            if (waited.elapsed() >= waitMs) {
                m_busy = true;
                return;
            }
            QThread::usleep(2000);
        }
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing lets go of the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    // Another program holds the lock still.
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};
} // namespace

FileRegistryStore::FileRegistryStore(QString path) : m_path(std::move(path)) { refresh(); }

FileRegistryStore::~FileRegistryStore()
{
    *m_alive = false;
    if (!m_pending.isEmpty())
        writePending(kClosingLockWaitMs, nullptr);
}

QString FileRegistryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/registry.json");
}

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

bool FileRegistryStore::readFile(Keys& keys) const
{
    keys.clear();
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!isRegularFile(m_path) || !file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    for (auto k = root.begin(); k != root.end(); ++k) {
        Key& key = keyIn(keys, k.key());
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            key.values[fold(v.key())] = {v.key(), v.value().toString()};
    }
    return true;
}

void FileRegistryStore::refresh() const
{
    const Stamp now = stampOnDisk();
    if (now == m_stamp)
        return;
    Keys keys;
    readFile(keys);
    // What this store has not written yet still counts for its reads.
    for (const Change& change : m_pending)
        change(keys);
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

bool FileRegistryStore::update(Change change)
{
    m_pending.append(std::move(change));
    bool changed = false;
    const bool written = writePending(kLockWaitMs, &changed);
    return written && changed;
}

bool FileRegistryStore::writePending(int waitMs, bool* lastChanged)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QDir().mkpath(folder);
    // Another program's write between our read and our write would be lost: the lock keeps the
    // two apart. While another program holds it nothing is written; the changes stay queued.
    // (Where the folder cannot be locked, no other program can lock it either: the write goes
    // ahead.)
    StoreLock lock(folder, waitMs);
    Keys keys;
    const bool readable = readFile(keys);
    bool changed = false;
    for (const Change& change : m_pending) {
        const bool thisChanged = change(keys);
        changed = thisChanged || changed;
        if (lastChanged)
            *lastChanged = thisChanged;
    }
    bool written = !changed;
    if (changed && !lock.busy()) {
        if (!readable) {
            // Keep the unreadable file aside rather than overwrite it.
            const QString aside = m_path + QStringLiteral(".unreadable");
            QFile::remove(aside);
            QFile::rename(m_path, aside);
        }
        written = write(keys);
    }
    if (written)
        m_pending.clear();
    else if (lock.busy())
        scheduleRetry();
    // What this store reads from now on: the file as written, or what it would have held.
    m_keys = std::move(keys);
    m_stamp = stampOnDisk();
    return written;
}

void FileRegistryStore::scheduleRetry()
{
    if (m_retryScheduled || !QCoreApplication::instance())
        return;
    m_retryScheduled = true;
    QTimer::singleShot(kRetryMs, QCoreApplication::instance(), [this, alive = m_alive] {
        if (!*alive)
            return;
        m_retryScheduled = false;
        if (!m_pending.isEmpty())
            writePending(kLockWaitMs, nullptr);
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
    return update([values](Keys& keys) {
        for (const RegistryValue& v : values) {
            Key& k = keyIn(keys, v.key);
            auto& entry = k.values[fold(v.name)];
            if (entry.first.isEmpty())
                entry.first = v.name;
            entry.second = v.value;
        }
        return true;
    });
}

bool FileRegistryStore::removeValue(const QString& key, const QString& name)
{
    return update([key, name](Keys& keys) {
        auto k = keys.find(fold(keyName(key)));
        return k != keys.end() && k->values.remove(fold(name)) > 0;
    });
}

bool FileRegistryStore::removeKey(const QString& key)
{
    // Sub-keys go with their key; "\" separates them ("/" belongs to key names).
    const QString folded = fold(keyName(key));
    const QString prefix = folded + QLatin1Char('\\');
    return update([folded, prefix](Keys& keys) {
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
    });
}

std::unique_ptr<RegistryStore> createQtRegistryStore()
{
    return std::make_unique<FileRegistryStore>(FileRegistryStore::defaultPath());
}

} // namespace platform
