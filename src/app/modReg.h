#pragma once
// The settings store: the editor's colours, options and font, the main window's placement and
// bar visibility, and the two view options, kept as text values under the settings key in the
// platform's registry store. Each group of settings is a table of rows (value name, key, type,
// default) read and written by one routine; a group is written as one change of the store.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class frmMain;
class MainFrame;

namespace platform {
class EditorControl;
}

namespace modReg {

// The five subkeys of the settings key, as the routines hand them to the store.
extern const QString kColorsKey;   // "Quenvo\colors\"
extern const QString kOptionsKey;  // "Quenvo\options\"
extern const QString kDataKey;     // "Quenvo\data\"
extern const QString kFontKey;     // "Quenvo\font\"
extern const QString kWindowKey;   // "Quenvo\window\"

// ---- The general routines ------------------------------------------------------------------

// The stored text of a value, cut at its first NUL character; a missing or empty value reads
// as defaultValue written in decimal.
QString GetRegString(const QString& key, const QString& valueName, qint32 defaultValue);
// Writes one value (creating its key). An empty text stores a value that reads as missing.
// A failed write goes unnoticed, as the registry's did.
void SetRegString(const QString& key, const QString& valueName, const QString& text);

// ---- The typed layer -----------------------------------------------------------------------

enum class ValueType {
    Integer,  // decimal text of a signed 32-bit number
    Truth,    // "True" / "False"; read back from any letter case or from a number (0 = false)
    Number,   // decimal text of a number (twips, points)
    Text,     // plain text
};

struct Setting {
    QString key;
    QString name;
    ValueType type = ValueType::Text;
    // Read as GetRegString's default: its decimal text, so truth values default to -1 (true)
    // or 0 (false), and the font name to "0".
    qint32 defaultValue = 0;
};

// Readings of stored text; nullopt for a text that does not read as the type.
std::optional<bool> ParseTruth(const QString& text);
std::optional<qint32> ParseInteger(const QString& text);
std::optional<double> ParseNumber(const QString& text);
// The stored text of a value of a setting's type.
QString SettingText(ValueType type, const QVariant& value);

// A setting as its type (bool, qint32, double or QString). A stored text that does not convert
// to the type reads as the default, so a damaged settings file can never stop the program.
QVariant ReadSetting(const Setting& setting);
struct SettingValue {
    Setting setting;
    QVariant value;
};
// Writes the values as one change of the store.
void WriteSettings(const QList<SettingValue>& values);

// The tables, each in its processing order.
const QList<Setting>& ColourSettings();        // the 31 colours: "comment", then alphabetical
const QList<Setting>& EditorOptionSettings();  // "selbounds", "leftmargin", "numbering", ...
const QList<Setting>& FontSettings();          // "bold", "italic", "size", "strike", "under", "name"
const QList<Setting>& WindowSettings();        // "windowstate", bounds, then the three bars
const QList<Setting>& ViewOptionSettings();    // "whitespace", "hlline"

// ---- The settings of the program ----------------------------------------------------------

// Stores the colours, options and font of the settings carrier's editor control.
void SaveEditorSettings();
void SaveEditorSettings(const platform::EditorControl& editor);
// Reads the colours, options and font and applies them to an editor control.
void ApplyEditorSettings(platform::EditorControl& editor);

// The main window's state, normal bounds (twips) and the visibility of its three bars.
void SaveWindowSettings(frmMain& frame);
void LoadWindowSettings(frmMain& frame);

// The two view options: stored from the View menu's check marks; read into the two switches,
// the check marks (when a frame is given) and the settings carrier's white-space display.
void SaveViewOptions(const MainFrame& frame);
void LoadViewOptions(MainFrame* frame);

// text with every occurrence of find overwritten in place by replacement; the text keeps its
// length. An empty find gives the text unchanged.
QString ReplaceChars(const QString& text, const QString& find, const QString& replacement);

} // namespace modReg
