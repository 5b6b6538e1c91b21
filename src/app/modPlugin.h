#pragma once
// Templates found in the templates folder and plug-ins found in the plugin folder, both
// looked for once at start-up.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace modPlugin {

// Templates.
struct TemplateFile {
    QString name;  // the file name less ".tmp"
    QString file;  // the full path
};
// The files of the templates folder whose names end in ".tmp" (in that letter case), in the
// order the file system lists them; nothing when the folder is missing.
QList<TemplateFile> FindTemplates();
// Hands every template found to AddTemplate.
void LoadTemplates();
// Takes note of one template; the program keeps no list of them, so this does nothing.
void AddTemplate(const QString& name, const QString& file);

// Plug-ins (see PluginInterface.h).
// The class a library is reached under: "my.tools.so" gives "my.tools.clsPluginInterface".
QString ProgramIdentifier(const QString& fileName);
// The names of the plugin folder's files that end in ".so" (in that letter case), in the order
// the file system lists them; nothing when the folder is missing.
QStringList FindPluginLibraries();
// Creates each plug-in in turn, asks it for its menu text, adds the entry to window's plug-in
// menu and releases it. A library that is not registered, cannot be loaded or does not answer
// Identify ends the scan there: a std::runtime_error goes to the caller.
void LoadPlugins(QWidget& window);
// Adds an entry to window's plug-in menu, the actions named "mnuPlugin_<index>" whose element 0
// is a disabled placeholder: the first entry takes over the placeholder, later ones are added
// at the end. The tag (the action's data) is the plug-in's class. A window without a plug-in
// menu is left alone.
void AddPluginMenu(QWidget& window, const QString& caption, const QString& tag);

} // namespace modPlugin
