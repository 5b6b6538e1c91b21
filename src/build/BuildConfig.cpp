#include "build/BuildConfig.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <algorithm>
#include <utility>

namespace BuildConfig {
namespace {

const QString kSection = QStringLiteral("Compile");

// The keys of the section in the order they are written, each with its field.
const std::pair<const char*, QString Configuration::*> kKeys[] = {
    {"Language", &Configuration::Language},
    {"Extension", &Configuration::Extension},
    {"Compile", &Configuration::Compile},
    {"Variables", &Configuration::Variables},
    {"RunWhenComplete", &Configuration::RunWhenComplete},
    {"InputForOutput", &Configuration::InputForOutput},
    {"CaptureOutput", &Configuration::CaptureOutput},
};

// Names ignoring letter case first, so the list reads alphabetically; the exact text breaks
// ties, so the order never depends on how the folder happens to list its files.
bool nameOrder(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

bool IsOn(const QString& value) { return value == QLatin1String("on"); }

QString SwitchText(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

QString Folder() { return platform::programPath(QStringLiteral("compile")); }

QString PathOf(const QString& fileName) { return Folder() + u'/' + fileName; }

QStringList ConfigurationNames(const QStringList& listed)
{
    QStringList names;
    for (const QString& name : listed)
        if (name.endsWith(QLatin1String("cmp"), Qt::CaseSensitive))
            names.append(name);
    std::sort(names.begin(), names.end(), nameOrder);
    return names;
}

QStringList ListConfigurations()
{
    // Names starting with a dot count too: the system the files come from does not hide them.
    const QDir folder(Folder());
    return ConfigurationNames(folder.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted));
}

QString FileNameFor(const QString& typed)
{
    const qsizetype dot = typed.indexOf(u'.');
    return (dot < 0 ? typed : typed.left(dot)) + QStringLiteral(".cmp");
}

Configuration Read(const QString& path)
{
    // All seven keys in one reading of the file, however large it is.
    QStringList keys;
    for (const auto& [key, field] : kKeys)
        keys << QString::fromLatin1(key);
    const QStringList values = platform::IniFile::readKeys(path, kSection, keys);
    Configuration c;
    qsizetype i = 0;
    for (const auto& [key, field] : kKeys)
        c.*field = values[i++];
    return c;
}

bool Write(const QString& path, const Configuration& c)
{
    // Written through the INI layer itself (not the routine that reports nothing), so that a
    // save that did not happen can be told to the user.
    for (const auto& [key, field] : kKeys)
        if (!platform::IniFile::write(path, kSection, QString::fromLatin1(key), c.*field))
            return false;
    return true;
}

bool Serves(const Configuration& c, const QString& documentExtension, const QString& languageName)
{
    return c.Extension.toLower() == documentExtension
        || languageName.toLower() == c.Language.toLower();
}

QStringList LanguageEntries(const QString& customLanguages)
{
    QStringList entries{"C/C++", "Basic", "Java", "Pascal", "SQL", "HTML", "XML"};
    // Each name is followed by a line feed: the piece after the last one is not a name.
    QStringList custom = customLanguages.split(u'\n');
    custom.removeLast();
    entries += custom;
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QString DefaultLanguage() { return QStringLiteral("Basic"); }

} // namespace BuildConfig
