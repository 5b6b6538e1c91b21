#pragma once
// The editor control's own dialogs (go to line, find, replace, editor options). The control asks
// through this seam, so tests answer from a script instead of a modal dialog.
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "platform/editor/EditorColours.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorSearch.h"

class QWidget;

namespace platform {

enum class ReplaceAction { FindNext, Replace, ReplaceAll };

struct ReplaceRequest {
    FindRequest find;
    QString replacement;
    ReplaceAction action = ReplaceAction::FindNext;
};

// Everything the options dialog edits.
struct EditorOptions {
    std::array<qint32, editorcolours::ElementCount> colours{};
    EditorFont font;
    bool numbering = true;
    qint32 numberingStart = 1;
    qint32 numberingStyle = 1;
    bool leftMargin = false;
    bool selectionBounds = true;
    bool lineTips = true;
};

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // The line to go to, counted from 1; nullopt when cancelled.
    virtual std::optional<int> askLine(QWidget* parent, int currentLine, int lineCount) = 0;
    // The search to run; nullopt when cancelled.
    virtual std::optional<FindRequest> askFind(QWidget* parent, const FindRequest& initial) = 0;
    // One step of the replace dialog, asked again after each step until it is closed (nullopt).
    virtual std::optional<ReplaceRequest> askReplace(QWidget* parent,
                                                     const ReplaceRequest& initial) = 0;
    // Edits the options in place; false when cancelled.
    virtual bool editOptions(QWidget* parent, EditorOptions& options) = 0;
    // A search found nothing.
    virtual void notFound(QWidget* parent, const FindRequest& request) = 0;
};

EditorDialogs& editorDialogs();
// Install a replacement (tests); nullptr restores the Qt dialogs.
void setEditorDialogs(std::unique_ptr<EditorDialogs> dialogs);
std::unique_ptr<EditorDialogs> createQtEditorDialogs();

} // namespace platform
