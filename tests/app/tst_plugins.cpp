// Plug-in discovery: which libraries of the plugin folder are taken, the registration that
// a library needs before any of its code runs, the plug-in menu entries, and the failures that
// end the scan without stopping the start-up.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <stdexcept>

#include "app/frmMain.h"
#include "app/modApp.h"
#include "app/modPlugin.h"
#include "platform/RegistryStore.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"

namespace {

// How often the test plug-in was created, asked for its text and released.
struct Counts {
    int created = 0;
    int asked = 0;
    int released = 0;
    bool operator==(const Counts&) const = default;
};

Counts counts()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return {app->property("quenvoTestPluginCreated").toInt(),
            app->property("quenvoTestPluginAsked").toInt(),
            app->property("quenvoTestPluginReleased").toInt()};
}

void resetCounts()
{
    for (const char* name :
         {"quenvoTestPluginCreated", "quenvoTestPluginAsked", "quenvoTestPluginReleased"})
        QCoreApplication::instance()->setProperty(name, 0);
}

QString pluginFolder(const ScopedFakePlatform& fake) { return fake.programFolder() + "/plugin"; }

// Puts a copy of a library into the plugin folder under name; registered gives its class the
// registration that names it.
void install(ScopedFakePlatform& fake, const QString& library, const QString& name,
             bool registered = true)
{
    QDir().mkpath(pluginFolder(fake));
    const QString path = pluginFolder(fake) + "/" + name;
    QVERIFY(QFile::copy(library, path));
    if (registered)
        fake.registry().setValue(modPlugin::ProgramIdentifier(name), "", path);
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A window with a plug-in menu: its placeholder mnuPlugin_0, disabled.
struct PluginMenuWindow {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu("Plug-ins");
    PluginMenuWindow()
    {
        QAction* placeholder = menu->addAction("(none)");
        placeholder->setObjectName("mnuPlugin_0");
        placeholder->setEnabled(false);
    }
    QList<QAction*> entries() const { return menu->actions(); }
};

} // namespace

class tst_plugins : public QObject {
    Q_OBJECT

private slots:
    void init() { resetCounts(); }

    void programIdentifier_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("plain") << "Spell.so" << "Spell.clsPluginInterface";
        QTest::newRow("inner dots") << "my.tools.so" << "my.tools.clsPluginInterface";
    }
    void programIdentifier()
    {
        QFETCH(QString, file);
        QFETCH(QString, identifier);
        QCOMPARE(modPlugin::ProgramIdentifier(file), identifier);
    }

    // Only names ending in ".so", in that letter case, are libraries; no folder, no library.
    void libraries()
    {
        ScopedFakePlatform fake;
        QCOMPARE(modPlugin::FindPluginLibraries(), QStringList());
        PluginMenuWindow w;
        modPlugin::LoadPlugins(w.window);
        QCOMPARE(w.entries().size(), 1);
        QDir().mkpath(pluginFolder(fake) + "/folder.so");
        for (const char* name : {"Spell.so", "Grammar.SO", "Check.dll", "libx.so.1", "readme.txt"})
            writeFile(pluginFolder(fake) + "/" + name, "x");
        QCOMPARE(modPlugin::FindPluginLibraries(), QStringList{"Spell.so"});
    }

    // Each registered plug-in is created, asked for its text and released; the first entry
    // takes over the placeholder and the others follow in discovery order, tagged with their
    // classes.
    void entries_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << QStringList{"Spell.so"};
        QTest::newRow("three") << QStringList{"Spell.so", "my.tools.so", "Zap.so"};
    }
    void entries()
    {
        QFETCH(QStringList, names);
        ScopedFakePlatform fake;
        for (const QString& name : names)
            install(fake, QUENVO_TEST_PLUGIN, name);
        PluginMenuWindow w;
        modPlugin::LoadPlugins(w.window);

        const QStringList order = modPlugin::FindPluginLibraries();
        QCOMPARE(order.size(), names.size());
        const QList<QAction*> entries = w.entries();
        QCOMPARE(entries.size(), names.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i]->objectName(), QString("mnuPlugin_%1").arg(i));
            QCOMPARE(entries[i]->text(), QString("Test Plug-in"));
            QCOMPARE(entries[i]->data().toString(), modPlugin::ProgramIdentifier(order[i]));
            QVERIFY(entries[i]->isEnabled() && entries[i]->isVisible());
        }
        const int n = int(names.size());
        QCOMPARE(counts(), (Counts{n, n, n}));
    }

    // A library that is not registered for itself is never loaded; one that cannot be loaded
    // or whose object does not answer Identify fails too. Each ends the scan with a failure
    // for the caller, and the menu stays as it was.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not registered") << "unregistered";
        QTest::newRow("registered for another library") << "elsewhere";
        QTest::newRow("not a library") << "garbage";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("no Identify") << "silent";
    }
    void failures()
    {
        QFETCH(QString, kind);
        ScopedFakePlatform fake;
        const QString spell = pluginFolder(fake) + "/Spell.so";
        if (kind == "unregistered") {
            install(fake, QUENVO_TEST_PLUGIN, "Spell.so", false);
        } else if (kind == "elsewhere") {
            install(fake, QUENVO_TEST_PLUGIN, "Spell.so", false);
            const QString other = fake.scratchFolder() + "/Spell.so";
            QVERIFY(QFile::copy(QUENVO_TEST_PLUGIN, other));
            fake.registry().setValue("Spell.clsPluginInterface", "", other);
        } else if (kind == "silent") {
            install(fake, QUENVO_SILENT_PLUGIN, "Spell.so");
        } else {
            QFile library(QUENVO_TEST_PLUGIN);
            QVERIFY(library.open(QIODevice::ReadOnly));
            QDir().mkpath(pluginFolder(fake));
            writeFile(spell, kind == "garbage" ? QByteArray("not a library\n") : library.read(200));
            fake.registry().setValue("Spell.clsPluginInterface", "", spell);
        }
        PluginMenuWindow w;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, modPlugin::LoadPlugins(w.window));
        QCOMPARE(w.entries().size(), 1);
        QVERIFY(!w.entries()[0]->isEnabled());
        QCOMPARE(w.entries()[0]->text(), QString("(none)"));
        QCOMPARE(counts(), Counts{});
    }

    // The plug-ins listed before a failing one keep their entries; none after it is created.
    void scanEndsAtFailure()
    {
        ScopedFakePlatform fake;
        install(fake, QUENVO_TEST_PLUGIN, "a.so");
        install(fake, QUENVO_TEST_PLUGIN, "b.so", false);
        install(fake, QUENVO_TEST_PLUGIN, "c.so");
        const QStringList order = modPlugin::FindPluginLibraries();
        const int before = int(order.indexOf("b.so"));
        PluginMenuWindow w;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, modPlugin::LoadPlugins(w.window));
        QCOMPARE(counts(), (Counts{before, before, before}));
        QCOMPARE(w.entries().size(), std::max(before, 1));
        for (int i = 0; i < before; ++i)
            QCOMPARE(w.entries()[i]->data().toString(), modPlugin::ProgramIdentifier(order[i]));
    }

    // The main window has no plug-in menu: a working plug-in is still created and asked, a
    // broken one fails, and either way the start-up goes on to its first document.
    void startUp_data()
    {
        QTest::addColumn<bool>("working");
        QTest::newRow("working plug-in") << true;
        QTest::newRow("broken plug-in") << false;
    }
    void startUp()
    {
        QFETCH(bool, working);
        MainWindowFixture f;
        if (working)
            install(f.fake(), QUENVO_TEST_PLUGIN, "Spell.so");
        else
            install(f.fake(), QUENVO_TEST_PLUGIN, "Spell.so", false);
        f.load();
        QCOMPARE(counts(), working ? (Counts{1, 1, 1}) : Counts{});
        QVERIFY(f.doc(1));
        QVERIFY(!modApp::UnloadCancelled);
        for (QAction* action : f.frame().findChildren<QAction*>())
            QVERIFY(!action->objectName().startsWith("mnuPlugin"));
    }
};

QTEST_MAIN(tst_plugins)
#include "tst_plugins.moc"
