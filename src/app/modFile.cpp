/*
 * Reads and writes values through the platform registry store and registers file types with it.
 * RegisterFileType points the ".ext" key at an "extfile" type key and gives that key a
 * description, an icon, a shell verb with its caption and a command. It then sets or removes the
 * ShellNew and QuickView keys. When asked, it first copies the type key's earlier command, icon
 * and verb into the "Reg" section of reg.ini beside the program.
 */
#include "app/modFile.h"

#include "app/modReg.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryStore.h"
#include "platform/modIni.h"

namespace modFile {
namespace {

QString subkeyPath(const QString& key, const QString& subkey)
{
    // An empty subkey addresses the key itself; otherwise the two are joined with a backslash, as
    // in "xfile\DefaultIcon".
    return subkey.isEmpty() ? key : key + QLatin1Char('\\') + subkey;
}

// The profile reader strips one pair of quotes around a value, which would turn a remembered
// command such as "/bin/x" "%1" into /bin/x" "%1: such a value is written inside one more pair.
QString quotedForProfile(const QString& value)
{
    const QChar first = value.isEmpty() ? QChar() : value.front();
    // Only a value of at least two characters that starts and ends with the same quote mark is
    // wrapped, so a lone quote or "a' is written as it is.
    const bool quoted = value.size() >= 2 && value.back() == first
                        && (first == QLatin1Char('"') || first == QLatin1Char('\''));
    return quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

void remember(const QString& key, const QString& value)
{
    modIni::WriteIni(QStringLiteral("Reg"), key, quotedForProfile(value), RegIniPath());
}

} // namespace

QString RegIniPath() { return platform::programPath(QStringLiteral("reg.ini")); }

QString GetRegValue(const QString& key, const QString& subkey, const QString& valueName)
{
    // A missing value reads as an empty string.
    const auto value = platform::registry().value(subkeyPath(key, subkey), valueName);
    if (!value)
        return {};
    // Only the text before the first NUL character is kept, so "abc", NUL, "def" gives "abc".
    const qsizetype nul = value->indexOf(QChar(0));
    return nul < 0 ? *value : value->left(nul);
}

void SetRegValue(const QString& key, const QString& subkey, const QString& valueName,
                 const QString& data)
{
    platform::registry().setValue(subkeyPath(key, subkey), valueName, data);
}

void DeleteRegKey(const QString& key) { platform::registry().removeKey(key); }

bool SetShellNew(const QString& extension, bool on)
{
    const QString key = QLatin1Char('.') + extension + QStringLiteral("\\ShellNew");
    if (on)
        return platform::registry().setValue(key, QStringLiteral("NullFile"), QString());
    // Turning the switch off removes the whole ShellNew key; the result is what the store reports.
    return platform::registry().removeKey(key);
}

bool SetQuickView(const QString& extension, bool on)
{
    const QString key = extension + QStringLiteral("file\\QuickView");
    if (on)
        return platform::registry().setValue(key, QString(), QStringLiteral("*"));
    return platform::registry().removeKey(key);
}

bool RegisterFileType(const QString& extension, const QString& description, const QString& icon,
                      const QString& action, const QString& command, bool shellNew,
                      bool quickView, bool saveOld)
{
    // Blanks become underscores in the verb's key name, so "Edit with" gives the key "Edit_with".
    // An empty action uses the key "open".
    const QString verb = modReg::ReplaceChars(action, QStringLiteral(" "), QStringLiteral("_"));
    const QString verbKey = verb.isEmpty() ? QStringLiteral("open") : verb;
    const QString verbCaption = action.isEmpty() ? QStringLiteral("open") : action;
    const QString type = extension + QStringLiteral("file");
    const QString shell = QStringLiteral("Shell");
    const QString verbPath = shell + QLatin1Char('\\') + verbKey;

    // The earlier values are read before any write below replaces them. Each is stored under the
    // extension followed by "exe", "ico" or "act".
    if (saveOld) {
        // Read from the type key about to be written, whatever type the extension named before.
        remember(extension + QStringLiteral("exe"),
                 GetRegValue(type, verbPath + QStringLiteral("\\command"), QString()));
        remember(extension + QStringLiteral("ico"),
                 GetRegValue(type, QStringLiteral("DefaultIcon"), QString()));
        remember(extension + QStringLiteral("act"), GetRegValue(type, shell, QString()));
    }

    SetRegValue(QLatin1Char('.') + extension, QString(), QString(), type);
    SetRegValue(type, QString(), QString(), description);
    SetRegValue(type, QStringLiteral("DefaultIcon"), QString(), icon);
    // The Shell key's default holds the underscored verb, which is empty when the action is empty,
    // even though the verb key is then "open".
    SetRegValue(type, shell, QString(), verb);
    // The verb's caption is the action as typed, with "&" in front of it.
    SetRegValue(type, verbPath, QString(), QLatin1Char('&') + verbCaption);
    SetRegValue(type, verbPath + QStringLiteral("\\command"), QString(), command);

    SetShellNew(extension, shellNew);
    SetQuickView(extension, quickView);
    return true;
}

} // namespace modFile
