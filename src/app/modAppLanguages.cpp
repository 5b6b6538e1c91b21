// Language definition files: loading the lang folder, and the language for a file name.
#include <QDir>
#include <QStringList>
#include <stdexcept>

#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordCodec.h"
#include "platform/editor/EditorGlobals.h"

namespace modApp {

namespace {

// A record holds fifteen strings of at most 65535 bytes and two integers: nothing past that
// is ever read, so a huge file in the folder costs no more than a real one.
constexpr qint64 kLargestRecord = 15 * (2 + 65535) + 2 * 2;

QString LanguageFolder()
{
    return AddBackslash(platform::programPath(QStringLiteral("lang")));
}

[[noreturn]] void Fail(const QString& fileName, const char* why)
{
    throw std::runtime_error(QStringLiteral("language file \"%1\": %2")
                                 .arg(fileName, QLatin1String(why))
                                 .toStdString());
}

} // namespace

QString GetLanguageForFile(const QString& fileName)
{
    const int dot = fileName.lastIndexOf('.');
    const QString ext = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    for (const QString& item : modAPI::ExtMap.split(' ')) {
        // An item without a colon comes from a language name with a blank; it names no
        // extension, and the items after it still count.
        const int colon = item.indexOf(':');
        if (colon < 0 || item.left(colon).toLower() != ext)
            continue;
        const QString value = item.mid(item.lastIndexOf(':') + 1).toLower();
        return value.isEmpty() ? QStringLiteral("Text") : value;
    }
    return QString();
}

void LoadLanguageFile(const QString& fileName,
                      const std::function<void(const QString& caption)>& addMenuItem)
{
    QByteArray bytes;
    if (!platform::readRecordFile(LanguageFolder() + fileName, bytes, kLargestRecord))
        Fail(fileName, "cannot be read");
    const std::optional<modAPI::LanguageInfo> info = modAPI::ReadLanguageInfo(bytes);
    if (!info)
        Fail(fileName, "ends before its record does");
    const platform::LanguageDefinition definition = modAPI::DefinitionOf(*info);
    modAPI::AddLanguageFileTypes(*info);
    platform::EditorGlobals::instance().RegisterLanguageDefinition(info->Name, definition);
    modAPI::CustomLanguages += info->Name + '\n';
    if (addMenuItem)
        addMenuItem(info->Name);
}

void LoadLanguages(const std::function<void(const QString& caption)>& addMenuItem)
{
    // Plain files only (no folders, no hidden files, no devices or pipes), in name order.
    const QStringList names = QDir(LanguageFolder())
                                  .entryList(QDir::Files | QDir::NoDotAndDotDot,
                                             QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (name.right(3).toLower() == QLatin1String("lng"))
            LoadLanguageFile(name, addMenuItem);
}

} // namespace modApp
