#pragma once
// The four shared file-type strings: the extension-to-language map and the two halves of
// every open and save dialog filter, and the names of languages loaded from files; the
// record of a language definition file, which extends them; and the two shell routines: open a
// file or address with its default handler, and open the help.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {
struct LanguageDefinition;
}

class QWidget;

namespace modAPI {

extern QString ExtMap;
extern QString AllFilter;
extern QString FilterList;
extern QString CustomLanguages;

// The built-in values start-up gives the first three strings.
QString BuiltInExtMap();
QString BuiltInAllFilter();
QString BuiltInFilterList();

// Gives the four strings their built-in values (CustomLanguages empty).
void SetBuiltInFileTypes();

// A language definition file (.lng): one record of fifteen strings and two 16-bit integers,
// in this order, with nothing before it; bytes after it are ignored.
struct LanguageInfo {
    QString Name;                // 1: registration name, filter label, menu caption
    QString DefinitionText2;
    QString DefinitionText3;
    QString LineCommentMarker;   // 4
    QString DefinitionText5;
    QString DefinitionText6;
    QString DefinitionText7;
    QString DefinitionText8;
    QString DefinitionText9;
    QString DefinitionText10;
    qint16 DefinitionStyle = 0;  // 11
    QString DefinitionText12;
    QString DefinitionText13;
    QString DefinitionText14;
    QString DefinitionText15;
    QString Extensions;          // 16: separated by single blanks, without dots
    qint16 DefinitionSwitch = 0; // 17: true when not 0
    friend bool operator==(const LanguageInfo&, const LanguageInfo&) = default;
};

// nullopt when the bytes end before the record does.
std::optional<LanguageInfo> ReadLanguageInfo(const QByteArray& bytes);
QByteArray EncodeLanguageInfo(const LanguageInfo& info);
// The editor library's definition made from a record's fields.
platform::LanguageDefinition DefinitionOf(const LanguageInfo& info);
// Extends AllFilter, FilterList and ExtMap by a language's extensions.
void AddLanguageFileTypes(const LanguageInfo& info);

// Opens a file or web address with the desktop's default handler. Reports nothing: a target
// that cannot be opened is simply not shown. owner is the window asking (unused here).
void ShellOpen(const QString& file, QWidget* owner = nullptr);
// Opens the user guide in the program folder, at its table of contents, with the default
// handler. Reports nothing when the guide is missing.
void ShowHelp(QWidget* owner = nullptr);

// Our help pages in the program folder: the user guide and the batari Basic reference.
QString HelpGuidePath();
QString CommandReferencePath();

} // namespace modAPI
