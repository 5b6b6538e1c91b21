#pragma once
#include <memory>
// Open and save dialogs. nullopt means the user cancelled.
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform {

struct FileDialogRequest {
    QString title;
    // Filter in the program's "Description|*.a;*.b|Description|*.c" form; translated for Qt
    // ("*.*" becomes "*", patterns match regardless of letter case).
    QString filter;
    int filterIndex = 1;  // 1-based, as the filter strings count
    QString fileName;     // initial file name or path
    QString initialDir;
    QString defaultExt;
    bool overwritePrompt = false;  // the caller asks its own overwrite question when false
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
};

// Translates a "Desc|pat;pat|Desc|pat" filter into Qt's "Desc (pat pat);;Desc (pat)" form.
QString translateFilter(const QString& filter);

// Sets up Qt's own dialog for request: filters (matching regardless of letter case), folder,
// file name, default extension and overwrite question.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save);

// The Qt-backed implementation the program uses.
std::unique_ptr<FileDialogs> createQtFileDialogs();

} // namespace platform
