/*
 * The Qt form of PrintDialogs: each instance owns one QPrinter, made on first use and shared by
 * the print and page setup dialogs, so settings chosen in one carry into the other and into later
 * printing on that printer.
 */
#include "platform/PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {
namespace {

class QtPrintDialogs : public PrintDialogs {
public:
    QPrinter& printer() override
    {
        // Made on first use: looking up the system's printers takes a moment.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }

    bool print(QWidget* parent, const QString& title) override
    {
        QPrintDialog dialog(&printer(), parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        // True only when the dialog is accepted; Cancel or Esc gives false.
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QWidget* parent) override
    {
        QPageSetupDialog dialog(&printer(), parent);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<PrintDialogs> createQtPrintDialogs() { return std::make_unique<QtPrintDialogs>(); }

} // namespace platform
