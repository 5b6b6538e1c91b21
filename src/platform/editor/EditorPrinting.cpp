// Printing the text and the printer set-up, through the program's print dialogs.
#include <Qsci/qsciprinter.h>
#include <QFileInfo>

#include "platform/Platform.h"
#include "platform/PrintDialogs.h"
#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorLexers.h"

namespace platform {

namespace {

constexpr int PrintSetupRequest = 12;
constexpr int PrintRequest = 13;

// QScintilla prints through its own printer class: it takes over the settings the user chose
// for the shared printer.
void copySettings(const QPrinter& from, QsciPrinter& to)
{
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::PdfFormat)
        to.setOutputFileName(from.outputFileName());
    else
        to.setPrinterName(from.printerName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setFullPage(from.fullPage());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
    to.setDocName(from.docName());
}

} // namespace

void EditorControl::PrintText(int flags, int what)
{
    Q_UNUSED(flags);
    PrintDialogs& dialogs = printDialogs();
    if (what == PrintSetupRequest) {
        dialogs.printerSetup(this);
        return;
    }
    if (what != PrintRequest)
        return;
    const QString& title = d->documentTitle;
    dialogs.printer().setDocName(QFileInfo(title).fileName());
    if (!dialogs.print(this, title))
        return;
    d->ensureStyled();
    // Our lexer colours only what has been shown; the printout shows everything.
    if (auto* lexer = qobject_cast<editorlexers::DefinitionLexer*>(d->lexer))
        lexer->styleRange(0, d->send(QsciScintillaBase::SCI_GETLENGTH));
    QsciPrinter printer(QPrinter::HighResolution);
    copySettings(dialogs.printer(), printer);
    printer.setWrapMode(QsciScintilla::WrapWord);
    printer.printRange(d->sci);
}

void EditorControl::SetDocumentTitle(const QString& title)
{
    d->documentTitle = title;
}

} // namespace platform
