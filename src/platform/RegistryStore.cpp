#include "platform/RegistryStore.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace platform {

// The store file is a JSON object of keys, each an object of value names and string values.
// Key and value names compare ignoring letter case, as the registry's do; their spelling is
// kept as first written.

FileRegistryStore::FileRegistryStore(QString path) : m_path(std::move(path)) { load(); }

QString FileRegistryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/registry.json");
}

QString FileRegistryStore::fold(const QString& name) { return name.toCaseFolded(); }

void FileRegistryStore::load()
{
    m_keys.clear();
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the unreadable file aside rather than overwrite it at the next write.
        m_unreadable = true;
        return;
    }
    const QJsonObject root = doc.object();
    for (auto k = root.begin(); k != root.end(); ++k) {
        Key& key = m_keys[fold(k.key())];
        key.name = k.key();
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            key.values[fold(v.key())] = {v.key(), v.value().toString()};
    }
}

bool FileRegistryStore::save()
{
    QJsonObject root;
    for (const Key& key : std::as_const(m_keys)) {
        QJsonObject values;
        for (const auto& [name, value] : std::as_const(key.values))
            values.insert(name, value);
        root.insert(key.name, values);
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_unreadable) {
        QFile::remove(m_path + QStringLiteral(".unreadable"));
        QFile::rename(m_path, m_path + QStringLiteral(".unreadable"));
        m_unreadable = false;
    }
    return writeBytesAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

std::optional<QString> FileRegistryStore::value(const QString& key, const QString& name) const
{
    const auto k = m_keys.constFind(fold(key));
    if (k == m_keys.cend())
        return std::nullopt;
    const auto v = k->values.constFind(fold(name));
    if (v == k->values.cend())
        return std::nullopt;
    return v->second;
}

bool FileRegistryStore::setValue(const QString& key, const QString& name, const QString& value)
{
    Key& k = m_keys[fold(key)];
    if (k.name.isEmpty())
        k.name = key;
    auto& entry = k.values[fold(name)];
    if (entry.first.isEmpty())
        entry.first = name;
    entry.second = value;
    return save();
}

bool FileRegistryStore::removeValue(const QString& key, const QString& name)
{
    auto k = m_keys.find(fold(key));
    if (k == m_keys.end() || k->values.remove(fold(name)) == 0)
        return false;
    return save();
}

bool FileRegistryStore::removeKey(const QString& key)
{
    // Sub-keys go with their key; "\" separates them ("/" belongs to key names).
    const QString folded = fold(key);
    const QString prefix = folded + QLatin1Char('\\');
    bool removed = false;
    for (auto k = m_keys.begin(); k != m_keys.end();) {
        if (k.key() == folded || k.key().startsWith(prefix)) {
            k = m_keys.erase(k);
            removed = true;
        } else {
            ++k;
        }
    }
    return removed && save();
}

std::unique_ptr<RegistryStore> createQtRegistryStore()
{
    return std::make_unique<FileRegistryStore>(FileRegistryStore::defaultPath());
}

} // namespace platform
