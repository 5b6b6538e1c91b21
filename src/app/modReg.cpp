#include "app/modReg.h"

// Reading and writing the stored settings comes with the settings-store work; until then the
// program runs on its built-in settings and stores nothing.
namespace modReg {

void SaveEditorSettings() {}
void ApplyEditorSettings(platform::EditorControl&) {}
void SaveWindowSettings() {}
void LoadWindowSettings() {}
void SaveViewOptions() {}
void LoadViewOptions() {}

} // namespace modReg
