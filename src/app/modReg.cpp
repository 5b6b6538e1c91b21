#include "app/modReg.h"

#include <algorithm>

// Reading and writing the stored settings comes with the settings-store work; until then the
// program runs on its built-in settings and stores nothing.
namespace modReg {

void SaveEditorSettings() {}
void ApplyEditorSettings(platform::EditorControl&) {}
void SaveWindowSettings() {}
void LoadWindowSettings() {}
void SaveViewOptions() {}
void LoadViewOptions() {}

QString ReplaceChars(const QString& text, const QString& find, const QString& replacement)
{
    QString copy = text;
    if (find.isEmpty())
        return copy;
    qsizetype at = copy.indexOf(find, 0, Qt::CaseSensitive);
    while (at >= 0) {
        const QString before = copy;
        const qsizetype count = std::min(replacement.size(), copy.size() - at);
        copy.replace(at, count, replacement.left(count));
        at = copy.indexOf(find, copy == before ? at + 1 : at, Qt::CaseSensitive);
    }
    return copy;
}

} // namespace modReg
