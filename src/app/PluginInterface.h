#pragma once
// What a plug-in offers the program. A plug-in is a Qt plug-in library "<name>.so" in the
// plugin folder whose root object implements PluginInterface (Q_PLUGIN_METADATA with the IID
// below, Q_INTERFACES(PluginInterface)).
//
// The program loads a library only when its class, "<name>.clsPluginInterface", is registered
// in the program's registry store: the default value of the key of that name must name the
// library file, as an absolute path or relative to the program's folder. The program registers
// nothing itself, so no code that the user has not registered ever runs.
#include <QString>
#include <QtPlugin>

class PluginInterface {
public:
    virtual ~PluginInterface() = default;
    // The text of the plug-in's menu entry.
    virtual QString Identify() = 0;
};

#define QuenvoPluginInterface_iid "org.quenvo.PluginInterface/1.0"
Q_DECLARE_INTERFACE(PluginInterface, QuenvoPluginInterface_iid)
