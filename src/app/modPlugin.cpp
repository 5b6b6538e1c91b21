/*
 * Looks for templates and plug-in libraries in folders under the program's folder, and turns each
 * plug-in into an entry of the window's plug-in menu. For each ".so" file, identify first checks
 * that the registry entry of the file's class names that very file. It then loads the library,
 * asks Identify for the caption and unloads it, and AddPluginMenu places that caption.
 */
#include "app/modPlugin.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QWidget>
#include <stdexcept>

#include "app/PluginInterface.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"

namespace modPlugin {
namespace {

// The plain files of a program folder, in the file system's order.
QStringList listFiles(const QString& folder)
{
    // A missing folder gives an empty list, so both scans then find nothing.
    return QDir(platform::programPath(folder))
        .entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
}

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// True when the class's registration names this very library.
bool isRegisteredFor(const QString& programIdentifier, const QString& library)
{
    // The empty value name reads the key's default value; a relative stored path is resolved
    // against the program folder below.
    const auto server = platform::registry().value(programIdentifier, QString());
    if (!server || server->isEmpty())
        return false;
    const QString registered =
        QFileInfo(QDir(platform::programFolder()).absoluteFilePath(*server)).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the emptiness test keeps two
    // missing files from comparing equal.
    return !registered.isEmpty() && registered == QFileInfo(library).canonicalFilePath();
}

// Unloads the library when the plug-in's turn ends, whichever way it ends.
class Release {
public:
    explicit Release(QPluginLoader& loader) : m_loader(loader) {}
    ~Release() { m_loader.unload(); }
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

private:
    QPluginLoader& m_loader;
};

QString identify(const QString& library, const QString& programIdentifier)
{
    // The registration is checked before the library is loaded, so a library the registry does not
    // name is never opened.
    if (!isRegisteredFor(programIdentifier, library))
        fail(QStringLiteral("%1 is not registered for %2").arg(programIdentifier, library));
    QPluginLoader loader(library);
    // Declared after the loader, so it is destroyed first: it unloads while the loader still
    // exists, after Identify has run.
    Release release(loader);
    QObject* root = loader.instance();
    if (!root)
        fail(QStringLiteral("%1 cannot be created: %2")
                 .arg(programIdentifier, loader.errorString()));
    auto* plugin = qobject_cast<PluginInterface*>(root);
    if (!plugin)
        fail(QStringLiteral("%1 does not answer Identify").arg(programIdentifier));
    return plugin->Identify();
}

} // namespace

QList<TemplateFile> FindTemplates()
{
    const QString folder = platform::programPath(QStringLiteral("templates"));
    QList<TemplateFile> found;
    for (const QString& name : listFiles(QStringLiteral("templates"))) {
        if (name.endsWith(QLatin1String(".tmp"), Qt::CaseSensitive))
            found.append({name.chopped(4), folder + QLatin1Char('/') + name});
    }
    return found;
}

void LoadTemplates()
{
    for (const TemplateFile& found : FindTemplates())
        AddTemplate(found.name, found.file);
}

void AddTemplate(const QString&, const QString&) {}

QString ProgramIdentifier(const QString& fileName)
{
    return fileName.chopped(3) + QStringLiteral(".clsPluginInterface");
}

QStringList FindPluginLibraries()
{
    QStringList found;
    for (const QString& name : listFiles(QStringLiteral("plugin"))) {
        if (name.endsWith(QLatin1String(".so"), Qt::CaseSensitive))
            found.append(name);
    }
    return found;
}

void LoadPlugins(QWidget& window)
{
    const QString folder = platform::programPath(QStringLiteral("plugin"));
    // An exception from identify leaves this loop, so libraries listed later are not looked at,
    // while menu entries already added stay.
    for (const QString& name : FindPluginLibraries()) {
        const QString programIdentifier = ProgramIdentifier(name);
        const QString caption = identify(folder + QLatin1Char('/') + name, programIdentifier);
        AddPluginMenu(window, caption, programIdentifier);
    }
}

void AddPluginMenu(QWidget& window, const QString& caption, const QString& tag)
{
    static const QRegularExpression elementName(QStringLiteral("^mnuPlugin_(\\d+)$"));
    QMap<int, QAction*> elements;
    for (QAction* action : window.findChildren<QAction*>()) {
        const auto match = elementName.match(action->objectName());
        if (match.hasMatch())
            elements.insert(match.captured(1).toInt(), action);
    }
    QAction* placeholder = elements.value(0);
    if (!placeholder)
        return;

    // Map keys are the numbers in the names, so when the entries are numbered from 0 without gaps
    // this is the highest index. Trace: a lone disabled mnuPlugin_0 gives n = 0, so the
    // placeholder is reused and enabled; the next call finds it enabled, n = 1, and a new action
    // is made.
    int n = int(elements.size()) - 1;
    if (placeholder->isEnabled())
        ++n;
    QAction* element = elements.value(n);
    if (!element) {
        QMenu* menu = nullptr;
        for (QObject* holder : placeholder->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(holder))
                menu = m;
        QWidget* owner = menu ? static_cast<QWidget*>(menu) : &window;
        element = new QAction(owner);
        element->setObjectName(QStringLiteral("mnuPlugin_%1").arg(n));
        owner->addAction(element);
    }
    element->setText(caption);
    element->setVisible(true);
    element->setEnabled(true);
    element->setData(tag);
}

} // namespace modPlugin
