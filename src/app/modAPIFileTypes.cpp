// File types: the built-in extension map and dialog filters, and the language definition
// record that extends them.
#include "app/modAPI.h"

#include <QStringList>

#include "platform/RecordCodec.h"
#include "platform/editor/EditorGlobals.h"

namespace modAPI {

// The four file-type strings; SetBuiltInFileTypes gives them their start values, and
// AddLanguageFileTypes only appends to the first three. Loading the languages again without that
// reset would therefore list every language twice.
QString ExtMap;
QString AllFilter;
QString FilterList;
QString CustomLanguages;

QString BuiltInExtMap()
{
    // Items are "extension:language" separated by single blanks. GetLanguageForFile splits on the
    // blanks and compares the part before the colon with a file's lower-cased extension.
    return "asm:basic txt:basic c:basic cpp:basic h:basic java:basic asp:basic sql:basic "
           "bas:basic cls:basic xml:basic htm:basic pas:basic s:basic frm:basic vbp:basic "
           "ctl:basic html:basic java:basic";
}

QString BuiltInAllFilter()
{
    // Label and pattern alternate with "|". The supported patterns come last, so
    // AddLanguageFileTypes can extend them by appending ";" and more patterns.
    return "All Files|*.*|All Supported Files|*txt;*.htm;*.cls;*.sql;*.html;*css;*.js;*.c;"
           "*.cpp;*.h;*.pl;*.cgi;*.xml;*.pas;*.bas;*.frm;*.vbp";
}

QString BuiltInFilterList()
{
    // Starts with "|" so that AllFilter + FilterList, as the save dialog joins them, stays one
    // alternating label|pattern list.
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

namespace {

// The record's fields in file order: the strings by member, the two integers by position.
QString LanguageInfo::* const kStringsBeforeStyle[] = {
    &LanguageInfo::Name,            &LanguageInfo::DefinitionText2, &LanguageInfo::DefinitionText3,
    &LanguageInfo::LineCommentMarker, &LanguageInfo::DefinitionText5, &LanguageInfo::DefinitionText6,
    &LanguageInfo::DefinitionText7, &LanguageInfo::DefinitionText8, &LanguageInfo::DefinitionText9,
    &LanguageInfo::DefinitionText10};
QString LanguageInfo::* const kStringsAfterStyle[] = {
    &LanguageInfo::DefinitionText12, &LanguageInfo::DefinitionText13,
    &LanguageInfo::DefinitionText14, &LanguageInfo::DefinitionText15, &LanguageInfo::Extensions};

} // namespace

// Reads the fields in file order: strings 1 to 10, the style integer, strings 12 to 16, then the
// switch integer. The first read that runs past the bytes makes the whole result nullopt, so a
// half-read record is never returned.
std::optional<LanguageInfo> ReadLanguageInfo(const QByteArray& bytes)
{
    platform::RecordReader reader(bytes);
    LanguageInfo info;
    for (QString LanguageInfo::*field : kStringsBeforeStyle)
        if (!reader.readString(info.*field))
            return std::nullopt;
    int16_t style = 0;
    if (!reader.readInt16(style))
        return std::nullopt;
    info.DefinitionStyle = style;
    for (QString LanguageInfo::*field : kStringsAfterStyle)
        if (!reader.readString(info.*field))
            return std::nullopt;
    int16_t flag = 0;
    if (!reader.readInt16(flag))
        return std::nullopt;
    info.DefinitionSwitch = flag;
    return info;
}

// Writes the fields in the same order ReadLanguageInfo reads them. Nothing is written before or
// after the record.
QByteArray EncodeLanguageInfo(const LanguageInfo& info)
{
    platform::RecordWriter writer;
    for (QString LanguageInfo::*field : kStringsBeforeStyle)
        writer.writeString(info.*field);
    writer.writeInt16(info.DefinitionStyle);
    for (QString LanguageInfo::*field : kStringsAfterStyle)
        writer.writeString(info.*field);
    writer.writeInt16(info.DefinitionSwitch);
    return writer.bytes();
}

// The record's positions do not follow the definition's order. Field 10 is scopeBegin, the style
// integer (11) sits between it and scopeEnd (12), and any nonzero switch means case-sensitive.
platform::LanguageDefinition DefinitionOf(const LanguageInfo& info)
{
    platform::LanguageDefinition d;
    d.keywords = info.DefinitionText2;
    d.operators = info.DefinitionText3;
    d.LineCommentMarker = info.LineCommentMarker;
    d.blockCommentStart = info.DefinitionText5;
    d.blockCommentEnd = info.DefinitionText6;
    d.lineComment2 = info.DefinitionText7;
    d.stringDelimiters = info.DefinitionText8;
    d.escapeChar = info.DefinitionText9;
    d.style = info.DefinitionStyle;
    d.scopeBegin = info.DefinitionText10;
    d.scopeEnd = info.DefinitionText12;
    d.tagElements = info.DefinitionText13;
    d.tagAttributes = info.DefinitionText14;
    d.tagEntities = info.DefinitionText15;
    d.caseSensitive = info.DefinitionSwitch != 0;
    return d;
}

// For example, Name "Bb" with Extensions "bas bb" adds ";*.bas;*.bb" to AllFilter, "|Bb
// Files|*.bas;*.bb" to FilterList and " bas:Bb bb:Bb" to ExtMap.
void AddLanguageFileTypes(const LanguageInfo& info)
{
    // Every single blank separates two pieces, so two blanks in a row give an empty extension.
    const QStringList extensions = info.Extensions.split(' ');
    // Each extension is a dialog pattern of its own ("*.bas;*.bb"): the listed text as one
    // pattern ("*bas bb") would match no file of the language's.
    QStringList patterns;
    for (const QString& extension : extensions)
        if (!extension.isEmpty())
            patterns << "*." + extension;
    const QString patternList = patterns.join(';');
    // With no extensions, AllFilter is left alone, but FilterList still gets a "Name Files" entry
    // with an empty pattern.
    if (!patternList.isEmpty())
        AllFilter += ';' + patternList;
    FilterList += '|' + info.Name + " Files|" + patternList;
    for (const QString& extension : extensions)
        ExtMap += ' ' + extension + ':' + info.Name;
}

} // namespace modAPI
