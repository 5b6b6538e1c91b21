/*
 * Maps each Site to a settings value name and a built-in default address through one constant
 * table, and reads the address in force from the platform registry under Key(). Address trims the
 * stored value and falls back to the default when it is missing or blank.
 */
#include "app/WebAddresses.h"

#include "platform/Platform.h"
#include "platform/RegistryStore.h"

namespace WebAddresses {
namespace {

struct Entry {
    Site site;
    const char* name;
    const char* address;
};

constexpr char kLanguagePages[] =
    "https://www.randomterrain.com/atari-2600-memories-batari-basic-commands.html";
constexpr char kRepository[] = "https://github.com/batari-Basic/batari-Basic";

constexpr Entry kTable[] = {
    {Site::Product, "product", kRepository},
    {Site::Home, "home", kLanguagePages},
    {Site::Search, "search", "https://duckduckgo.com/?q=batari+Basic"},
    {Site::Language, "language", kLanguagePages},
    {Site::Code1, "code1", kRepository},
    {Site::Code2, "code2", "https://github.com/batari-Basic/batari-Basic/releases"},
    {Site::Code3, "code3", "https://github.com/topics/batari-basic"},
    {Site::Code4, "code4", "https://forums.atariage.com/"},
};

// Linear search of kTable; a Site with no row falls back to the first row, so Product's name and
// default come back instead of a failure.
const Entry& entry(Site site)
{
    for (const Entry& e : kTable) {
        if (e.site == site)
            return e;
    }
    return kTable[0];
}

} // namespace

QString Key() { return QStringLiteral("Quenvo/web"); }

QString SettingName(Site site) { return QString::fromLatin1(entry(site).name); }

QString DefaultAddress(Site site) { return QString::fromLatin1(entry(site).address); }

QString Address(Site site)
{
    const QString stored = platform::registry().value(Key(), SettingName(site)).value_or(QString());
    // A value of only spaces counts as empty and gives the default; any other value comes back
    // trimmed, so "  x " becomes "x".
    return stored.trimmed().isEmpty() ? DefaultAddress(site) : stored.trimmed();
}

} // namespace WebAddresses
