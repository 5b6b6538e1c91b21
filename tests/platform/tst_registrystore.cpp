// The registry stand-in: values under keys in one file, written atomically.
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::FileRegistryStore;

class tst_RegistryStore : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_run = 0;

private slots:
    // Each test gets a folder of its own, so nothing one leaves beside the file reaches another.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("conf%1/registry.json").arg(++m_run));
    }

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
