// File types: the built-in extension map and dialog filters, and the language for a name.
#include "app/modAPI.h"
#include "app/modApp.h"

namespace modAPI {

QString ExtMap;
QString AllFilter;
QString FilterList;
QString CustomLanguages;

QString BuiltInExtMap()
{
    return "asm:basic txt:basic c:basic cpp:basic h:basic java:basic asp:basic sql:basic "
           "bas:basic cls:basic xml:basic htm:basic pas:basic s:basic frm:basic vbp:basic "
           "ctl:basic html:basic java:basic";
}

QString BuiltInAllFilter()
{
    return "All Files|*.*|All Supported Files|*txt;*.htm;*.cls;*.sql;*.html;*css;*.js;*.c;"
           "*.cpp;*.h;*.pl;*.cgi;*.xml;*.pas;*.bas;*.frm;*.vbp";
}

QString BuiltInFilterList()
{
    return "|Text Files|*.txt|Html Files|*.html;*.htm|Java Script Files|*.js|Style Sheets|*.cs"
           "|C/C++ Files|*.c;*.cpp;*.h|Perl Files|*.pl|CGI/Perl Files|*.cgi|XML Files|*.xml"
           "|Pascal Files|*.pas|Basic Files|*.bas;*.cls;*.frm;*.vbp|SQL Files|*.sql";
}

void SetBuiltInFileTypes()
{
    ExtMap = BuiltInExtMap();
    AllFilter = BuiltInAllFilter();
    FilterList = BuiltInFilterList();
    CustomLanguages.clear();
}

} // namespace modAPI

namespace modApp {

std::optional<QString> GetLanguageForFile(const QString& fileName)
{
    const QStringList items = modAPI::ExtMap.split(' ');
    const int dot = fileName.lastIndexOf('.');
    const QString ext = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    for (const QString& item : items) {
        const int colon = item.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        if (item.left(colon).toLower() != ext)
            continue;
        const QString value = item.mid(item.lastIndexOf(':') + 1).toLower();
        return value.isEmpty() ? QStringLiteral("Text") : value;
    }
    return QString();
}

void LoadLanguages()
{
    // The language definition files are read by the language loader, which comes later.
}

} // namespace modApp
