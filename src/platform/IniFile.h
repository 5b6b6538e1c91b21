#pragma once
// INI files with Windows profile semantics: section and key names case-insensitive; blanks
// around names and values trimmed; one pair of matching quotes around a value removed on
// reading; ";" lines ignored; the first of duplicated keys wins; a write replaces the key in
// place, appends a new key at the end of its section and a new section at the end of the
// file; a missing file or section reads as the default. A line ends at CR LF, a lone CR or a
// lone LF, and new lines take the line end the file uses. A section, key or value holding CR,
// LF or NUL is refused.
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    static QString read(const QString& file, const QString& section, const QString& key,
                        const QString& defaultValue = QString());
    // The values of several keys of one section, in the order asked, "" for a key that is not
    // there; the file is read once for all of them.
    static QStringList readKeys(const QString& file, const QString& section, const QStringList& keys);
    // False when refused or the file could not be written.
    static bool write(const QString& file, const QString& section, const QString& key,
                      const QString& value);
    static QStringList sections(const QString& file);
    static QStringList keys(const QString& file, const QString& section);
};

} // namespace platform
