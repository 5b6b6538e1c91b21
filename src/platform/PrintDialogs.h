#pragma once
#include <memory>
// Print and printer set-up dialogs. The program asks here for a configured printer;
// tests answer with a printer that writes a PDF file.
#include <QString>

class QPrinter;
class QWidget;

namespace platform {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The shared printer whose settings persist between prints (the printer set-up edits it).
    virtual QPrinter& printer() = 0;
    // Shows the print dialog for printer(); false when the user cancelled.
    virtual bool print(QWidget* parent, const QString& title) = 0;
    // Shows the printer set-up (page set-up) dialog for printer(); false when cancelled.
    virtual bool printerSetup(QWidget* parent) = 0;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<PrintDialogs> createQtPrintDialogs();

} // namespace platform
