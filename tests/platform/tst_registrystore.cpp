// The registry stand-in: values under keys in one file, written atomically.
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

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

// One writer program of manyWritersLoseNoValue: values of its own, each written alone.
int writeValues(const QString& path, int writer, int count)
{
    FileRegistryStore store(path);
    for (int v = 0; v < count; ++v)
        store.setValue(writerKey(writer), QString::number(v), QString::number(v * writer));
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
        QCOMPARE(QDir(QFileInfo(m_path).path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("registry.json")});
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
        constexpr int kWriters = 12;
        constexpr int kValues = 40;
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
