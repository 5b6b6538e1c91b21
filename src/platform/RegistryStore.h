#pragma once
// String values under keys, our stand-in for the registry: one per-user file, written
// atomically. Key names may contain "/"; "\" separates a key from its sub-keys, and a trailing
// "\" is not part of the name ("a\b\" and "a\b" are one key). Tests point it at a temporary file.
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// One value to write: its key, its name and its text.
struct RegistryValue {
    QString key;
    QString name;
    QString value;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // nullopt when the value does not exist. An empty stored value reads as "".
    virtual std::optional<QString> value(const QString& key, const QString& name) const = 0;
    // Writes the values as one change: after it the store holds all of them, or (when the
    // write fails) the file holds none of them. Returns whether the write went through.
    virtual bool setValues(const QList<RegistryValue>& values) = 0;
    bool setValue(const QString& key, const QString& name, const QString& value)
    {
        return setValues({RegistryValue{key, name, value}});
    }
    virtual bool removeValue(const QString& key, const QString& name) = 0;
    virtual bool removeKey(const QString& key) = 0;
};

// The store kept in one file; the program's lives in the per-user configuration folder.
// Several running programs may share the file: every change is merged into what the file holds
// at that moment (under a lock file), so one program's write never drops another's values,
// and a read sees what another program wrote since.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(QString path);
    static QString defaultPath();

    std::optional<QString> value(const QString& key, const QString& name) const override;
    bool setValues(const QList<RegistryValue>& values) override;
    bool removeValue(const QString& key, const QString& name) override;
    bool removeKey(const QString& key) override;

private:
    struct Key {
        QString name;
        QMap<QString, std::pair<QString, QString>> values;  // folded name -> (name, value)
    };
    using Keys = QMap<QString, Key>;  // by folded key name
    // Identifies one version of the file on disk; a new write gives a new stamp.
    struct Stamp {
        bool exists = false;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    static QString fold(const QString& name);
    static QString keyName(const QString& key);
    // The key in keys, made with this spelling when it is not there yet.
    static Key& keyIn(Keys& keys, const QString& key);
    Stamp stampOnDisk() const;
    // Reads the file into keys; false when it exists but cannot be read or parsed.
    bool readFile(Keys& keys) const;
    void refresh() const;
    // Re-reads the file, applies change to what it holds and writes the result, all under
    // the lock. The change returns false when it changes nothing (nothing is written then).
    bool update(const std::function<bool(Keys&)>& change);
    bool write(const Keys& keys);

    QString m_path;
    mutable Keys m_keys;
    mutable Stamp m_stamp;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<RegistryStore> createQtRegistryStore();

} // namespace platform
