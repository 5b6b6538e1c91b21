#pragma once
#include <memory>
// String values under keys, our stand-in for the registry: one per-user file, written
// atomically. Key names may contain "/". Tests point it at a temporary file.
#include <QMap>
#include <QString>
#include <optional>
#include <utility>

namespace platform {

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // nullopt when the value does not exist. An empty stored value reads as "".
    virtual std::optional<QString> value(const QString& key, const QString& name) const = 0;
    virtual bool setValue(const QString& key, const QString& name, const QString& value) = 0;
    virtual bool removeValue(const QString& key, const QString& name) = 0;
    virtual bool removeKey(const QString& key) = 0;
};

// The store kept in one file; the program's lives in the per-user configuration folder.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(QString path);
    static QString defaultPath();

    std::optional<QString> value(const QString& key, const QString& name) const override;
    bool setValue(const QString& key, const QString& name, const QString& value) override;
    bool removeValue(const QString& key, const QString& name) override;
    bool removeKey(const QString& key) override;

private:
    struct Key {
        QString name;
        QMap<QString, std::pair<QString, QString>> values;  // folded name -> (name, value)
    };
    static QString fold(const QString& name);
    void load();
    bool save();

    QString m_path;
    QMap<QString, Key> m_keys;  // by folded key name
    bool m_unreadable = false;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<RegistryStore> createQtRegistryStore();

} // namespace platform
