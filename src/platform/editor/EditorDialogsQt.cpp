// The Qt dialogs behind the editor control's dialog seam.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorOptionsDialog.h"

namespace platform {

namespace {

// The fields the find and replace dialogs share.
struct SearchFields {
    QLineEdit* what = nullptr;
    QCheckBox* wholeWord = nullptr;
    QCheckBox* matchCase = nullptr;
    QRadioButton* up = nullptr;
    QRadioButton* down = nullptr;

    // Lays out row 0 for the search text, rows 2 and 3 for the check boxes and row 4 for the
    // direction box, leaving row 1 free for the replace dialog's own field; without the direction
    // box, up and down stay null, and request() relies on that.
    void build(QDialog* dialog, QGridLayout* grid, const FindRequest& initial, bool withDirection)
    {
        what = new QLineEdit(initial.text, dialog);
        what->setObjectName(QStringLiteral("txtFind"));
        // With the old search text selected, the first keystroke replaces it.
        what->selectAll();
        // A label shows its mnemonic, and Alt+key reaches the field, only with a buddy.
        auto* label = new QLabel(QStringLiteral("Fi&nd what:"), dialog);
        label->setBuddy(what);
        grid->addWidget(label, 0, 0);
        grid->addWidget(what, 0, 1);
        wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), dialog);
        wholeWord->setChecked(initial.wholeWord);
        matchCase = new QCheckBox(QStringLiteral("Match &case"), dialog);
        matchCase->setChecked(initial.matchCase);
        grid->addWidget(wholeWord, 2, 0, 1, 2);
        grid->addWidget(matchCase, 3, 0, 1, 2);
        if (withDirection) {
            auto* box = new QGroupBox(QStringLiteral("Direction"), dialog);
            auto* row = new QHBoxLayout(box);
            up = new QRadioButton(QStringLiteral("&Up"), box);
            down = new QRadioButton(QStringLiteral("&Down"), box);
            (initial.up ? up : down)->setChecked(true);
            row->addWidget(up);
            row->addWidget(down);
            grid->addWidget(box, 4, 0, 1, 2);
        }
    }

    // defaultUp counts only when no direction box was built (up is null); when the box exists, the
    // checked button decides.
    FindRequest request(bool defaultUp) const
    {
        return FindRequest{what->text(), wholeWord->isChecked(), matchCase->isChecked(),
                           up ? up->isChecked() : defaultUp};
    }
};

class QtEditorDialogs : public EditorDialogs {
public:
    std::optional<int> askLine(QWidget* parent, int currentLine, int lineCount) override
    {
        bool ok = false;
        const int line = QInputDialog::getInt(parent, QStringLiteral("Go To Line"),
                                              QStringLiteral("&Line number:"), currentLine, 1,
                                              qMax(1, lineCount), 1, &ok);
        // Cancel gives nullopt, so the caller moves nothing.
        return ok ? std::optional<int>(line) : std::nullopt;
    }

    std::optional<FindRequest> askFind(QWidget* parent, const FindRequest& initial) override
    {
        QDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Find"));
        auto* grid = new QGridLayout(&dialog);
        SearchFields fields;
        fields.build(&dialog, grid, initial, true);
        auto* buttons = new QDialogButtonBox(&dialog);
        // Find Next takes the accept role and is the default button, so Enter accepts the dialog
        // through the accepted connection below.
        buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton(QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        grid->addWidget(buttons, 5, 0, 1, 2);
        // Cancel, Escape or closing the window returns nullopt, and no search runs.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The direction box exists here, so the false default is never used.
        return fields.request(false);
    }

    std::optional<ReplaceRequest> askReplace(QWidget* parent, const ReplaceRequest& initial) override
    {
        QDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Replace"));
        // The position is null only before the first replace dialog, which Qt then places itself;
        // later dialogs reopen where the last one was.
        if (!replacePosition.isNull())
            dialog.move(replacePosition);
        auto* grid = new QGridLayout(&dialog);
        SearchFields fields;
        fields.build(&dialog, grid, initial.find, false);
        auto* with = new QLineEdit(initial.replacement, &dialog);
        with->setObjectName(QStringLiteral("txtReplace"));
        auto* withLabel = new QLabel(QStringLiteral("Re&place with:"), &dialog);
        withLabel->setBuddy(with);
        grid->addWidget(withLabel, 1, 0);
        grid->addWidget(with, 1, 1);
        // Tab goes from the search text to the replacement, as the fields stand on screen;
        // otherwise a replacement typed after Tab is lost and Replace All deletes every match.
        QWidget::setTabOrder(fields.what, with);
        QWidget::setTabOrder(with, fields.wholeWord);
        auto* column = new QVBoxLayout;
        // This stays empty when the window is closed without a button, and that case returns
        // nullopt below.
        std::optional<ReplaceAction> chosen;
        auto addButton = [&](const QString& caption, std::optional<ReplaceAction> action) {
            auto* button = new QPushButton(caption, &dialog);
            column->addWidget(button);
            // The lambda captures dialog and chosen by reference; this holds because every click
            // happens inside dialog.exec() in this function.
            QObject::connect(button, &QPushButton::clicked, &dialog, [&, action] {
                chosen = action;
                // The Cancel button carries nullopt, so it rejects; the other three accept with
                // their action.
                action ? dialog.accept() : dialog.reject();
            });
            return button;
        };
        addButton(QStringLiteral("&Find Next"), ReplaceAction::FindNext)->setDefault(true);
        addButton(QStringLiteral("&Replace"), ReplaceAction::Replace);
        addButton(QStringLiteral("Replace &All"), ReplaceAction::ReplaceAll);
        addButton(QStringLiteral("Cancel"), std::nullopt);
        column->addStretch();
        // The buttons form a column at grid column 2, spanning rows 0 to 4 beside the fields.
        grid->addLayout(column, 0, 2, 5, 1);
        const int result = dialog.exec();
        // The position is kept whether the step was accepted or cancelled.
        replacePosition = dialog.pos();
        if (result != QDialog::Accepted || !chosen)
            return std::nullopt;
        // The replace dialog has no direction box, so its search always has up set to false.
        return ReplaceRequest{fields.request(false), with->text(), *chosen};
    }

    bool editOptions(QWidget* parent, EditorOptions& options) override
    {
        // options is assigned only when the dialog is accepted, so a cancel leaves the caller's
        // values as this function received them.
        EditorOptionsDialog dialog(options, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.options();
        return true;
    }

    // Failure gives only a beep; the request is not shown.
    void notFound(QWidget*, const FindRequest&) override { QApplication::beep(); }

private:
    // The replace dialog comes back where the user left it after each step.
    QPoint replacePosition;
};

} // namespace

std::unique_ptr<EditorDialogs> createQtEditorDialogs()
{
    return std::make_unique<QtEditorDialogs>();
}

} // namespace platform
