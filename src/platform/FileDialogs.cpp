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

namespace {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return run(parent, request, QFileDialog::AcceptOpen);
    }
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return run(parent, request, QFileDialog::AcceptSave);
    }

private:
    static std::optional<QString> run(QWidget* parent, const FileDialogRequest& request,
                                      QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, request.title);
        // Qt's own dialog, so that patterns match regardless of letter case.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        // The list shows the descriptions only; many already name their patterns.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        if (mode == QFileDialog::AcceptSave && !request.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);

        const QString qtFilter = translateFilter(request.filter);
        if (!qtFilter.isEmpty()) {
            const QStringList filters = qtFilter.split(QStringLiteral(";;"));
            dialog.setNameFilters(filters);
            const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                ? request.filterIndex - 1 : 0;
            dialog.selectNameFilter(filters[index]);
        }
        if (!request.initialDir.isEmpty())
            dialog.setDirectory(request.initialDir);
        if (!request.fileName.isEmpty()) {
            const QFileInfo initial(request.fileName);
            if (request.fileName.contains(QLatin1Char('/')))
                dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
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
