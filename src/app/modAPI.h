#pragma once
// The four shared file-type strings: the extension-to-language map and the two halves of
// every open and save dialog filter, and the names of languages loaded from files.
#include <QString>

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

} // namespace modAPI
