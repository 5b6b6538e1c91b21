#pragma once
// Build configurations: one small INI file "<name>.cmp" per configured compiler in the
// program's compile folder, with the one section "Compile". The file rules are free functions;
// the dialogs and the compile command call them.
#include <QString>
#include <QStringList>

namespace BuildConfig {

// The seven values of a configuration as stored: plain text, exactly as typed. The three
// switches hold "on" or "off"; IsOn() decides what counts as on.
struct Configuration {
    QString Language;
    QString Extension;
    QString Compile;
    QString Variables;
    QString RunWhenComplete;
    QString InputForOutput;
    QString CaptureOutput;
};

// Only exactly "on" (lower case) is on; "On", "" and an absent key are off.
bool IsOn(const QString& value);
// The stored text of a switch.
QString SwitchText(bool on);

// The compile folder of the program's folder (never created by the program).
QString Folder();
// The path of a configuration file in the compile folder.
QString PathOf(const QString& fileName);

// The names that count as configurations, in the order they are offered: names ending in the
// three characters "cmp" (letter case counting, no dot needed: "xcmp" counts, "gcc.CMP" does
// not), sorted by name ignoring letter case, names that differ only in case by their exact text.
QStringList ConfigurationNames(const QStringList& listed);
// The configurations of the compile folder; empty when the folder is missing.
QStringList ListConfigurations();

// The file name made from what the user typed: the text before its first "." (the whole text
// without one) followed by ".cmp".
QString FileNameFor(const QString& typed);

// Reads the seven values of a file; missing keys (and a missing file) read as "".
Configuration Read(const QString& path);
// Writes the seven values in their order, key by key (other keys and sections of an existing
// file stay). False when a value could not be written: the folder is missing, the file is
// read-only, or a value holds a line break.
bool Write(const QString& path, const Configuration& configuration);

// Whether a configuration serves a document: its Extension in lower case is the document's
// extension (as the file-name helpers give it), or its Language equals the document's editor
// language ignoring letter case.
bool Serves(const Configuration& configuration, const QString& documentExtension,
            const QString& languageName);

// The language list of the edit dialog: the built-in names, then every custom language name
// (customLanguages holds each name followed by a line feed), sorted ignoring letter case;
// the order among equal names is kept.
QStringList LanguageEntries(const QString& customLanguages);
// The entry selected when the list is filled: the first built-in name in sorted order.
QString DefaultLanguage();

} // namespace BuildConfig
