/*
 * Both routines forward to platform::IniFile with their arguments reordered to file, section, key;
 * reading passes an empty QString as its last argument.
 */
#include "platform/modIni.h"

#include "platform/IniFile.h"

namespace modIni {

QString ReadIni(const QString& section, const QString& key, const QString& file)
{
    return platform::IniFile::read(file, section, key, QString());
}

void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    platform::IniFile::write(file, section, key, value);
}

} // namespace modIni
