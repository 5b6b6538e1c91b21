/*
 * Keeps one process-wide dialog provider: the first call to editorDialogs creates the Qt dialogs
 * unless a replacement was installed, and installing nullptr makes the next call create them
 * again.
 */
#include "platform/editor/EditorDialogs.h"

namespace platform {

namespace {
std::unique_ptr<EditorDialogs>& installed()
{
    static std::unique_ptr<EditorDialogs> dialogs;
    return dialogs;
}
} // namespace

EditorDialogs& editorDialogs()
{
    auto& dialogs = installed();
    if (!dialogs)
        dialogs = createQtEditorDialogs();
    return *dialogs;
}

void setEditorDialogs(std::unique_ptr<EditorDialogs> dialogs)
{
    installed() = std::move(dialogs);
}

} // namespace platform
