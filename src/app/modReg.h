#pragma once
// The settings store: editor settings, the main window's placement and bar visibility, and
// the two view options.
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

} // namespace modReg
