#pragma once
// The settings store: editor settings, the main window's placement and bar visibility, and
// the two view options.
#include <QString>

namespace platform {
class EditorControl;
}

namespace modReg {

void SaveEditorSettings();
void ApplyEditorSettings(platform::EditorControl& editor);
void SaveWindowSettings();
void LoadWindowSettings();
void SaveViewOptions();
void LoadViewOptions();

// text with every occurrence of find overwritten in place by replacement; the text keeps its
// length. An empty find gives the text unchanged.
QString ReplaceChars(const QString& text, const QString& find, const QString& replacement);

} // namespace modReg
