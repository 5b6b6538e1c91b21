// A plug-in that answers Identify. It counts its creations, its Identify calls and its
// releases on the application object, where the tests read them.
#include <QCoreApplication>
#include <QObject>

#include "app/PluginInterface.h"

class TestPlugin : public QObject, public PluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.quenvo.PluginInterface/1.0")
    Q_INTERFACES(PluginInterface)

public:
    TestPlugin() { count("quenvoTestPluginCreated"); }
    ~TestPlugin() override { count("quenvoTestPluginReleased"); }

    QString Identify() override
    {
        count("quenvoTestPluginAsked");
        return QStringLiteral("Test Plug-in");
    }

private:
    static void count(const char* name)
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->setProperty(name, app->property(name).toInt() + 1);
    }
};

#include "testplugin.moc"
