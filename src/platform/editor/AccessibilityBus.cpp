#include "platform/editor/AccessibilityBus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace platform::accessibilitybus {

namespace {

// Qt's bridge keeps its connection to the bus under this name, and puts each object at this
// path followed by the object's accessibility id; the tools ask the sender of a signal, at its
// path, for the object's text.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPath = QStringLiteral("/org/a11y/atspi/accessible/");

} // namespace

bool sendTextChanged(QAccessibleInterface* object, bool inserted, int offset, int length, const QString& text)
{
    const QDBusConnection bus(BridgeConnection);
    if (!object || !bus.isConnected())
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath + QString::number(QAccessible::uniqueId(object)),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("TextChanged"));
    // Every event signal ends with the application's root object, named by its sender.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(ObjectPath + QStringLiteral("root"));
    application.endStructure();
    signal << (inserted ? QStringLiteral("insert") : QStringLiteral("delete")) << offset << length
           << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(application);
    return bus.send(signal);
}

} // namespace platform::accessibilitybus
