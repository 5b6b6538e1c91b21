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
// at that moment, under a lock, so one program's write never drops another's values, and a
// read sees what another program wrote since. A change that cannot be written (the lock stays
// taken, the disk refuses) is kept and merged again into the next write, a retry shortly after
// and the last one when the store closes; until then reads see it.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(QString path);
    ~FileRegistryStore() override;
    FileRegistryStore(const FileRegistryStore&) = delete;
    FileRegistryStore& operator=(const FileRegistryStore&) = delete;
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
    // A change to the keys; false when it changed nothing.
    using Change = std::function<bool(Keys&)>;

    // Reads the file into keys; false when it exists but cannot be read or parsed.
    bool readFile(Keys& keys) const;
    void refresh() const;
    // Queues change and writes every queued change, merged into what the file holds.
    bool update(Change change);
    // Under the lock (waiting at most waitMs for it): re-reads the file, applies the queued
    // changes to what it holds and writes the result. True when nothing is left queued;
    // lastChanged tells whether the last queued change changed anything.
    bool writePending(int waitMs, bool* lastChanged);
    bool write(const Keys& keys);
    // Tries writePending again shortly, while the program runs.
    void scheduleRetry();

    QString m_path;
    mutable Keys m_keys;
    mutable Stamp m_stamp;
    QList<Change> m_pending;
    bool m_retryScheduled = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The Qt-backed implementation the program uses.
std::unique_ptr<RegistryStore> createQtRegistryStore();

} // namespace platform
