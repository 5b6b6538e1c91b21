#pragma once
// The program's two INI-file routines: "reg.ini" and the build configuration files use them.
#include <QString>

namespace modIni {

// The value of key in section of file, or "" when the file, section or key is missing.
QString ReadIni(const QString& section, const QString& key, const QString& file);
// Writes key=value into section of file, creating both when needed. Reports nothing.
void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file);

} // namespace modIni
