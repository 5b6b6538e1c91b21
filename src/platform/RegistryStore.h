#pragma once
// String values under keys, our stand-in for the registry: one per-user file, written
// atomically. Key names may contain "/"; "\" separates a key from its sub-keys, and a trailing
// "\" is not part of the name ("a\b\" and "a\b" are one key). Tests point it at a temporary file.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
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
    // Writes the changes that could not be written yet, waiting at most waitMs for them; the
    // names of what stays unwritten then are logged. True when nothing is left unwritten. The
    // program calls it on its way out, with kExitWaitMs.
    virtual bool flushPending(int waitMs)
    {
        Q_UNUSED(waitMs);
        return true;
    }
    // How long the program's exit waits for its settings to be written.
    static constexpr int kExitWaitMs = 2000;
};

// The store kept in one file; the program's lives in the per-user configuration folder.
// Several running programs, on this machine or on others sharing the folder, may share the
// file: every change is merged into what the file holds at that moment, under a lock (a record
// lock on a lock file beside the store, which network file systems honour too), so one
// program's write never drops another's values, and a read sees what another program wrote
// since. Nothing is written without the lock. A change that cannot be written (another program
// holds the lock, this one cannot take it, the disk refuses) is kept and merged again into the
// next write, a retry shortly after while the lock is the obstacle, and the last one when the
// store closes (flushPending); until then reads see it. A write never keeps the window waiting
// for the lock more than a few milliseconds.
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
    bool flushPending(int waitMs) override;
    // True while changes wait to be written.
    bool hasPending() const { return !m_pending.isEmpty(); }
    // The lock file beside the store, which every program writing the store locks.
    QString lockPath() const;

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
    // A change not written yet, and the names of the values (or keys) it touches.
    struct Pending {
        Change change;
        QStringList names;
    };
    // How a read of the file went: Failed is a reason of this process's that passes (no
    // descriptor left), Unreadable one of the file's.
    enum class Read { Done, Unreadable, Failed };
    // How a write of the queued changes went: Waiting for the lock (or for a descriptor) to
    // come free, or Refused (the disk, the folder).
    enum class Outcome { Written, Waiting, Refused };

    // Reads the file into keys.
    Read readFile(Keys& keys) const;
    void refresh() const;
    // Queues change and writes every queued change, merged into what the file holds.
    bool update(Change change, QStringList names);
    // Under the lock (waiting at most waitMs for it): re-reads the file, applies the queued
    // changes to what it holds and writes the result; Written empties the queue. lastChanged
    // tells whether the last queued change changed anything.
    Outcome writePending(int waitMs, bool* lastChanged);
    bool write(const Keys& keys);
    // Tries writePending again shortly, while the program runs.
    void scheduleRetry();

    QString m_path;
    mutable Keys m_keys;
    mutable Stamp m_stamp;
    QList<Pending> m_pending;
    // Why the last write did not go through, for the log.
    QString m_obstacle;
    bool m_retryScheduled = false;
    bool m_flushGaveUp = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The Qt-backed implementation the program uses.
std::unique_ptr<RegistryStore> createQtRegistryStore();

} // namespace platform
