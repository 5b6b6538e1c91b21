#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QString translateFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (trimmed.isEmpty())
                continue;
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // Qt reads the patterns from the last parentheses, so a description that names its
        // patterns itself ("Basic (*.bas)") is kept as it is.
        const QString description = parts[i].trimmed();
        qtFilters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return qtFilters.join(QStringLiteral(";;"));
}

// Patterns match regardless of letter case as long as the filter does not ask for
// QDir::CaseSensitive; the flag is cleared explicitly so that no default can bring it back.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save)
{
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // The list shows the descriptions only; many already name their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog takes a name that does not exist yet too: the open routine then offers
    // to create the file.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);

    const QString qtFilter = translateFilter(request.filter);
    if (!qtFilter.isEmpty()) {
        const QStringList filters = qtFilter.split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        const bool inRange = request.filterIndex >= 1 && request.filterIndex <= filters.size();
        dialog.selectNameFilter(filters[inRange ? request.filterIndex - 1 : 0]);
    }
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty()) {
        const QFileInfo initial(request.fileName);
        if (request.fileName.contains(QLatin1Char('/')))
            dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
}

namespace {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return run(parent, request, false);
    }
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return run(parent, request, true);
    }

private:
    static std::optional<QString> run(QWidget* parent, const FileDialogRequest& request, bool save)
    {
        QFileDialog dialog(parent);
        configureFileDialog(dialog, request, save);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen.first();
    }
};

} // namespace

std::unique_ptr<FileDialogs> createQtFileDialogs() { return std::make_unique<QtFileDialogs>(); }

} // namespace platform
