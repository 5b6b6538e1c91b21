// A Qt plug-in whose object is not a Quenvo plug-in: it does not answer Identify.
#include <QObject>
#include <QtPlugin>

class SilentPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.quenvo.tests.SomethingElse/1.0")
};

#include "silentplugin.moc"
