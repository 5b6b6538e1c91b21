// The Qt dialogs behind the editor control's dialog seam.
#include <QApplication>
#include <QInputDialog>

#include "platform/editor/EditorDialogs.h"

namespace platform {

namespace {

class QtEditorDialogs : public EditorDialogs {
public:
    std::optional<int> askLine(QWidget* parent, int currentLine, int lineCount) override
    {
        bool ok = false;
        const int line = QInputDialog::getInt(parent, QStringLiteral("Go To Line"),
                                              QStringLiteral("Line number:"), currentLine, 1,
                                              qMax(1, lineCount), 1, &ok);
        return ok ? std::optional<int>(line) : std::nullopt;
    }
    std::optional<FindRequest> askFind(QWidget*, const FindRequest&) override { return std::nullopt; }
    std::optional<ReplaceRequest> askReplace(QWidget*, const ReplaceRequest&) override { return std::nullopt; }
    bool editOptions(QWidget*, EditorOptions&) override { return false; }
    void notFound(QWidget*, const FindRequest&) override { QApplication::beep(); }
};

} // namespace

std::unique_ptr<EditorDialogs> createQtEditorDialogs()
{
    return std::make_unique<QtEditorDialogs>();
}

} // namespace platform
