// The registry stand-in: values under keys in one file, written atomically.
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "support/HeldLock.h"
#include "support/TestSupport.h"

using platform::FileRegistryStore;
using platform::RegistryValue;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writerKey(int writer)
{
    return QStringLiteral("Quenvo\\writer") + QString::number(writer);
}

// Another program's write while it holds the lock: one value added to what the file holds.
void writeAsAnotherProgram(const QString& path, const QString& key, const QString& name, const QString& value)
{
    QJsonObject root = QJsonDocument::fromJson(readAll(path)).object();
    QJsonObject values = root.value(key).toObject();
    values.insert(name, value);
    root.insert(key, values);
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
    QVERIFY(file.commit());
}

// The change a test queues, by the name of its data row.
bool applyChange(FileRegistryStore& store, const QString& change)
{
    if (change == QLatin1String("set"))
        return store.setValue("Quenvo\\font\\", "name", "Liberation Mono");
    if (change == QLatin1String("remove value"))
        return store.removeValue("Quenvo\\font\\", "size");
    return store.removeKey("Quenvo\\Plugins");
}

// One writer program of manyWritersLoseNoValue: values of its own, each written alone.
int writeValues(const QString& path, int writer, int count)
{
    FileRegistryStore store(path);
    for (int v = 0; v < count; ++v)
        store.setValue(writerKey(writer), QString::number(v), QString::number(v * writer));
    // The program stays open until its retries have written what waited for the lock.
    while (store.hasPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

} // namespace

class tst_RegistryStore : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

private slots:
    // Each test gets a folder of its own, so nothing one leaves beside the file reaches another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("conf/registry.json"));
    }
    void cleanup() { m_dir.reset(); }

    void valuesSurviveAReload_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Quenvo\\Settings" << "FontSize" << "10";
        QTest::newRow("empty value") << "Quenvo\\Settings" << "Empty" << "";
        QTest::newRow("slash in key name") << "Quenvo\\Types\\text/x-basic" << "Ext" << ".bas";
        QTest::newRow("slash in value name") << "Quenvo" << "a/b" << "c";
        QTest::newRow("unicode and line breaks") << "Quenvo" << "Notes" << QStringLiteral(u"é€\r\n\"x\"");
        QTest::newRow("empty value name") << "Quenvo\\.bas" << "" << "Quenvo.Document";
    }
    void valuesSurviveAReload()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, value);
        {
            FileRegistryStore store(m_path);
            QVERIFY(!store.value(key, name).has_value());
            QVERIFY(store.setValue(key, name, value));
        }
        FileRegistryStore reloaded(m_path);
        const auto read = reloaded.value(key, name);
        QVERIFY(read.has_value());
        QCOMPARE(*read, value);
        // The registry's names ignore letter case.
        QCOMPARE(reloaded.value(key.toUpper(), name.toLower()).value_or("<none>"), value);
    }

    void keysWithSlashesStayApart()
    {
        FileRegistryStore store(m_path);
        QVERIFY(store.setValue("a/b", "v", "1"));
        QVERIFY(store.setValue("a", "b/v", "2"));
        QCOMPARE(store.value("a/b", "v").value_or(""), QStringLiteral("1"));
        QCOMPARE(store.value("a", "b/v").value_or(""), QStringLiteral("2"));
        QVERIFY(!store.value("a", "v").has_value());
    }

    void trailingBackslashNamesTheSameKey()
    {
        FileRegistryStore store(m_path);
        QVERIFY(store.setValue("Quenvo\\colors\\", "comment", "32896"));
        QCOMPARE(store.value("Quenvo\\colors", "comment").value_or(""), QStringLiteral("32896"));
        QVERIFY(store.setValue("Quenvo\\Colors", "comment", "255"));
        QCOMPARE(FileRegistryStore(m_path).value("quenvo\\colors\\", "COMMENT").value_or(""),
                 QStringLiteral("255"));
        QVERIFY(store.removeKey("Quenvo\\"));
        QVERIFY(!store.value("Quenvo\\colors\\", "comment"));
    }

    void batchIsWrittenWhole()
    {
        FileRegistryStore store(m_path);
        QList<RegistryValue> batch;
        for (int i = 0; i < 31; ++i)
            batch.append({"Quenvo\\colors\\", "c" + QString::number(i), QString::number(i * 7)});
        batch.append({"Quenvo\\font\\", "size", "12"});
        QVERIFY(store.setValues(batch));
        FileRegistryStore reloaded(m_path);
        for (const RegistryValue& v : batch)
            QCOMPARE(reloaded.value(v.key, v.name).value_or("<none>"), v.value);
    }

    // Two running programs share the settings file: each one's write keeps what the other wrote,
    // and each one reads what the other wrote since it last looked.
    void twoStoresOnOneFileKeepEachOthersValues()
    {
        FileRegistryStore first(m_path);
        FileRegistryStore second(m_path);
        QVERIFY(first.setValue("Quenvo\\font\\", "size", "14"));
        QVERIFY(second.setValues({{"Quenvo\\colors\\", "comment", "255"},
                                  {"Quenvo\\colors\\", "keyword", "128"}}));
        QCOMPARE(second.value("Quenvo\\font\\", "size").value_or(""), QStringLiteral("14"));
        QCOMPARE(first.value("Quenvo\\colors\\", "comment").value_or(""), QStringLiteral("255"));
        QVERIFY(first.setValue("Quenvo\\window\\", "left", "1980"));
        QVERIFY(second.removeValue("Quenvo\\colors\\", "keyword"));
        QVERIFY(!first.value("Quenvo\\colors\\", "keyword"));

        FileRegistryStore reloaded(m_path);
        QCOMPARE(reloaded.value("Quenvo\\font\\", "size").value_or(""), QStringLiteral("14"));
        QCOMPARE(reloaded.value("Quenvo\\colors\\", "comment").value_or(""), QStringLiteral("255"));
        QCOMPARE(reloaded.value("Quenvo\\window\\", "left").value_or(""), QStringLiteral("1980"));
        QVERIFY(!reloaded.value("Quenvo\\colors\\", "keyword"));
    }

    void failedWriteIsStillReadBack()
    {
        // A store that cannot write (its file would sit under a regular file) reports the
        // failure, and the program goes on with the values it meant to store.
        QDir().mkpath(QFileInfo(m_path).path());
        QFile blocker(m_path);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileRegistryStore store(m_path + QStringLiteral("/inside"));
        QVERIFY(!store.setValue("k", "n", "v"));
        QCOMPARE(store.value("k", "n").value_or(""), QStringLiteral("v"));
        // What the store could not write by the time it closes is named in the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings left unwritten .*: k\\\\n$")));
    }

    void removing()
    {
        FileRegistryStore store(m_path);
        store.setValue("Quenvo\\Plugins", "One", "x");
        store.setValue("Quenvo\\Plugins\\Sub", "Two", "y");
        store.setValue("Quenvo\\PluginsOther", "Three", "z");
        store.setValue("Quenvo", "Keep", "k");
        QVERIFY(store.removeValue("Quenvo", "keep"));
        QVERIFY(!store.removeValue("Quenvo", "keep"));
        QVERIFY(store.removeKey("quenvo\\plugins"));
        QVERIFY(!store.removeKey("quenvo\\plugins"));

        FileRegistryStore reloaded(m_path);
        QVERIFY(!reloaded.value("Quenvo", "Keep"));
        QVERIFY(!reloaded.value("Quenvo\\Plugins", "One"));
        QVERIFY(!reloaded.value("Quenvo\\Plugins\\Sub", "Two"));
        QCOMPARE(reloaded.value("Quenvo\\PluginsOther", "Three").value_or(""), QStringLiteral("z"));
    }

    void writesLeaveNoTemporaryFiles()
    {
        FileRegistryStore store(m_path);
        for (int i = 0; i < 5; ++i)
            QVERIFY(store.setValue("k", QString::number(i), "v"));
        // The lock file stays, so every program locks the same file.
        QCOMPARE(QDir(QFileInfo(m_path).path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("registry.json"), QStringLiteral("registry.json.lock")}));
    }

    // A write the disk refuses half way (here a file size limit, which holds for every user)
    // reports the failure and leaves the file the store writes as it was, never cut short.
    void failedWriteKeepsTheOldFile()
    {
        {
            FileRegistryStore store(m_path);
            QVERIFY(store.setValue("k", "n", "old"));
        }
        const QByteArray before = readAll(m_path);
        QVERIFY(!before.isEmpty());
        FileRegistryStore store(m_path);
        {
            TestSupport::FileSizeLimit limit(before.size() + 16);
            QVERIFY(!store.setValue("k", "n", QString(4096, 'x')));
        }
        QCOMPARE(readAll(m_path), before);
    }

    // Programs writing the one settings file at the same time, each value in a write of its
    // own: every value of every program is in the file afterwards.
    void manyWritersLoseNoValue()
    {
        constexpr int kWriters = 64;
        constexpr int kValues = 10;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            auto& writer = writers.emplace_back(std::make_unique<QProcess>());
            writer->setProcessChannelMode(QProcess::ForwardedChannels);
            writer->start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--write-values"), m_path, QString::number(w), QString::number(kValues)});
        }
        for (auto& writer : writers) {
            QVERIFY(writer->waitForFinished(240000));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer->exitCode(), 0);
        }
        FileRegistryStore store(m_path);
        QStringList lost;
        for (int w = 0; w < kWriters; ++w) {
            for (int v = 0; v < kValues; ++v) {
                if (store.value(writerKey(w), QString::number(v)) != QString::number(v * w))
                    lost.append(QStringLiteral("%1/%2").arg(w).arg(v));
            }
        }
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(' ')));
    }

    // While another program holds the lock a change is kept, not written: this program reads it
    // back, merged into what the other program writes meanwhile, and a retry writes it once the
    // lock is let go, keeping the other program's values.
    void heldLockKeepsTheChangeUntilLetGo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plugin");
        QTest::newRow("set") << "set" << "10" << "Liberation Mono" << "x";
        QTest::newRow("remove value") << "remove value" << "" << "" << "x";
        QTest::newRow("remove key") << "remove key" << "10" << "" << "";
    }
    void heldLockKeepsTheChangeUntilLetGo()
    {
        QFETCH(QString, change);
        QFETCH(QString, size);
        QFETCH(QString, name);
        QFETCH(QString, plugin);
        FileRegistryStore store(m_path);
        QVERIFY(store.setValue("Quenvo\\font\\", "size", "10"));
        QVERIFY(store.setValue("Quenvo\\Plugins", "One", "x"));
        const QByteArray before = readAll(m_path);

        TestSupport::HeldLock held(store.lockPath());
        QVERIFY(held.taken());
        // The window waits for the lock a few milliseconds at most, not the half second every
        // write once waited: even the quickest of several writes took that long then.
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer waited;
            waited.start();
            QVERIFY(!applyChange(store, change));
            quickest = std::min(quickest, waited.elapsed());
        }
        QVERIFY2(quickest < 250, qPrintable(QStringLiteral("a write waited %1 ms for the lock").arg(quickest)));
        QVERIFY(store.hasPending());
        QCOMPARE(readAll(m_path), before);

        writeAsAnotherProgram(m_path, "Quenvo\\window", "left", "1980");
        auto check = [&](FileRegistryStore& s) {
            QCOMPARE(s.value("Quenvo\\font", "size").value_or(""), size);
            QCOMPARE(s.value("Quenvo\\font", "name").value_or(""), name);
            QCOMPARE(s.value("Quenvo\\Plugins", "One").value_or(""), plugin);
            QCOMPARE(s.value("Quenvo\\window", "left").value_or(""), QStringLiteral("1980"));
        };
        check(store);
        // A retry now and then, while the lock is held, writes nothing.
        QTest::qWait(300);
        QVERIFY(store.hasPending());

        held.letGo();
        QTRY_VERIFY_WITH_TIMEOUT(!store.hasPending(), 60000);
        FileRegistryStore reloaded(m_path);
        check(reloaded);
    }

    // On its way out the program waits about two seconds for a held lock, not ten, and logs
    // the names of what stays unwritten; the file keeps what it held.
    void closingWithTheLockHeldGivesUpAndSaysWhat()
    {
        {
            FileRegistryStore store(m_path);
            QVERIFY(store.setValue("Quenvo\\font\\", "size", "10"));
        }
        const QByteArray before = readAll(m_path);
        TestSupport::HeldLock held(m_path + QStringLiteral(".lock"));
        QVERIFY(held.taken());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Settings left unwritten \\(another program holds the settings lock\\): "
                                 "Quenvo\\\\font\\\\name, Quenvo\\\\Plugins\\\\ \\(removed\\)$")));
        QElapsedTimer closing;
        {
            FileRegistryStore store(m_path);
            QVERIFY(!store.setValue("Quenvo\\font\\", "name", "Liberation Mono"));
            QVERIFY(!store.removeKey("Quenvo\\Plugins\\"));
            closing.start();
        }
        QVERIFY2(closing.elapsed() < 8000, qPrintable(QStringLiteral("closing took %1 ms").arg(closing.elapsed())));
        QCOMPARE(readAll(m_path), before);
    }

    // The exit's wait writes as soon as the other program lets go of the lock.
    void exitWaitWritesOnceTheLockIsLetGo()
    {
        FileRegistryStore store(m_path);
        QVERIFY(store.setValue("Quenvo\\font\\", "size", "10"));
        TestSupport::HeldLock held(store.lockPath());
        QVERIFY(held.taken());
        QVERIFY(!store.setValue("Quenvo\\font\\", "name", "Liberation Mono"));
        std::thread other([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            held.letGo();
        });
        const bool written = store.flushPending(120000);
        other.join();
        QVERIFY(written);
        FileRegistryStore reloaded(m_path);
        QCOMPARE(reloaded.value("Quenvo\\font", "size").value_or(""), QStringLiteral("10"));
        QCOMPARE(reloaded.value("Quenvo\\font", "name").value_or(""), QStringLiteral("Liberation Mono"));
    }

    // Where this program has no descriptor left for the lock (or for reading the file under
    // it), nothing is written: the change waits, the file stays whole where it is, and a retry
    // writes the change once descriptors are free again.
    void noDescriptorLeftKeepsTheChangeQueued_data()
    {
        QTest::addColumn<int>("free");
        QTest::newRow("none free") << 0;
        QTest::newRow("one free, for the lock") << 1;
    }
    void noDescriptorLeftKeepsTheChangeQueued()
    {
        if (TestSupport::rerunInChild({.beforeExec = [] {
                const rlimit few{128, 128};
                ::setrlimit(RLIMIT_NOFILE, &few);
            }}))
            return;
        QFETCH(int, free);
        FileRegistryStore store(m_path);
        QVERIFY(store.setValue("Quenvo\\font\\", "size", "10"));
        const QByteArray before = readAll(m_path);

        std::vector<int> taken;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.push_back(fd);
        QCOMPARE(errno, EMFILE);
        for (int i = 0; i < free; ++i) {
            ::close(taken.back());
            taken.pop_back();
        }
        const bool written = store.setValue("Quenvo\\font\\", "name", "Liberation Mono");
        const QString size = store.value("Quenvo\\font", "size").value_or("");
        const QString name = store.value("Quenvo\\font", "name").value_or("");
        const bool inPlace = QFileInfo(m_path).size() == before.size();
        const bool setAside = QFileInfo::exists(m_path + QStringLiteral(".unreadable"));
        for (const int fd : taken)
            ::close(fd);
        QVERIFY(!setAside);
        QVERIFY(inPlace);
        QCOMPARE(readAll(m_path), before);
        QVERIFY(!written);
        QCOMPARE(size, QStringLiteral("10"));
        QCOMPARE(name, QStringLiteral("Liberation Mono"));

        QTRY_VERIFY_WITH_TIMEOUT(!store.hasPending(), 60000);
        FileRegistryStore reloaded(m_path);
        QCOMPARE(reloaded.value("Quenvo\\font", "size").value_or(""), QStringLiteral("10"));
        QCOMPARE(reloaded.value("Quenvo\\font", "name").value_or(""), QStringLiteral("Liberation Mono"));
    }

    void unreadableFileIsKeptAside()
    {
        QDir().mkpath(QFileInfo(m_path).path());
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
        f.close();
        FileRegistryStore store(m_path);
        QVERIFY(!store.value("k", "n"));
        QVERIFY(store.setValue("k", "n", "v"));
        QFile aside(m_path + QStringLiteral(".unreadable"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("{ not json"));
        QCOMPARE(FileRegistryStore(m_path).value("k", "n").value_or(""), QStringLiteral("v"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--write-values") == 0)
        return writeValues(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    tst_RegistryStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_registrystore.moc"
