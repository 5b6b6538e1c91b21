#pragma once
// The four shared file-type strings: the extension-to-language map and the two halves of
// every open and save dialog filter, and the names of languages loaded from files. Also the
// two shell routines: open a file or address with its default handler, and open the help.
#include <QString>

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
