// The registry stand-in: values under keys in one file, written atomically.
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using platform::FileRegistryStore;
using platform::RegistryValue;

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

    void failedWriteKeepsTheOldFile()
    {
        {
            FileRegistryStore store(m_path);
            QVERIFY(store.setValue("k", "n", "old"));
        }
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // A store whose file sits under a regular file cannot write; it reports the failure.
        FileRegistryStore blocked(m_path + QStringLiteral("/inside"));
        QVERIFY(!blocked.setValue("k", "n", "new"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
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

QTEST_GUILESS_MAIN(tst_RegistryStore)
#include "tst_registrystore.moc"
