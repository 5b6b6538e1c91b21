#include "platform/RegistryStore.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace platform {

// The store file is a JSON object of keys, each an object of value names and string values.
// Key and value names compare ignoring letter case, as the registry's do; their spelling is
// kept as first written.

namespace {
// How long a write waits for another program's write to finish, and after how long a lock
// left behind by a program that died is taken over.
constexpr int kLockWaitMs = 3000;
constexpr int kStaleLockMs = 10000;
} // namespace

FileRegistryStore::FileRegistryStore(QString path) : m_path(std::move(path)) { refresh(); }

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

bool FileRegistryStore::update(const std::function<bool(Keys&)>& change)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Another program's write in between our read and our write would be lost: the lock keeps
    // the two apart. When it cannot be had, the write goes ahead all the same (it stays atomic).
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    lock.tryLock(kLockWaitMs);

    Keys keys;
    const bool readable = readFile(keys);
    bool written = false;
    if (change(keys)) {
        if (!readable) {
            // Keep the unreadable file aside rather than overwrite it.
            const QString aside = m_path + QStringLiteral(".unreadable");
            QFile::remove(aside);
            QFile::rename(m_path, aside);
        }
        written = write(keys);
    }
    // What this store reads from now on: the file as written, or, when the write failed, what
    // it would have held (until another program writes the file).
    m_keys = std::move(keys);
    m_stamp = stampOnDisk();
    return written;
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
    return update([&](Keys& keys) {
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
    return update([&](Keys& keys) {
        auto k = keys.find(fold(keyName(key)));
        return k != keys.end() && k->values.remove(fold(name)) > 0;
    });
}

bool FileRegistryStore::removeKey(const QString& key)
{
    // Sub-keys go with their key; "\" separates them ("/" belongs to key names).
    const QString folded = fold(keyName(key));
    const QString prefix = folded + QLatin1Char('\\');
    return update([&](Keys& keys) {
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
