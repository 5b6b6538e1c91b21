/*
 * Builds the Template Editor dialog, where a named piece of text is saved with a chosen language
 * into the program's templates folder. Construction lays out the name field, language list and
 * editor, wires the controls, and then runs Form_Load. Form_Load fills the list and applies the
 * stored editor settings to the editor. Choosing a language sets the editor's language by name.
 * Saving writes the language's name as the file's first line, followed by the text, and clears the
 * form only when the write succeeds.
 */
#include "app/frmTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FileCommands.h"
#include "app/modAPI.h"
#include "app/modReg.h"
#include "platform/FormControls.h"
#include "platform/FontTable.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Steps.h"
#include "platform/Twips.h"
#include "platform/editor/EditorControl.h"

using platform::twips;
using platform::makeButton;
using platform::twipsRect;

namespace {

// The form's captions sit at the top of their places.
QLabel* makeTopLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    QLabel* label = platform::makeLabel(parent, QString::fromLatin1(name), text, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Removing both kinds of slash keeps the file directly in the templates folder; for example,
// "a/b\\c" becomes "abc.tmp".
QString frmTemplate::TemplateFileName(const QString& name)
{
    QString file = name;
    file.remove(QLatin1Char('/'));
    file.remove(QLatin1Char('\\'));
    return file + QStringLiteral(".tmp");
}

// Index 0, "Text", is treated by cboLang_Click as "no language".
QStringList frmTemplate::FixedLanguages()
{
    return {QStringLiteral("Text"), QStringLiteral("C/C++"), QStringLiteral("Basic"),
            QStringLiteral("Java"),  QStringLiteral("Pascal"), QStringLiteral("SQL"),
            QStringLiteral("HTML"),  QStringLiteral("XML")};
}

frmTemplate::frmTemplate(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(QStringLiteral("Template Editor"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(twips(4308), twips(3156));

    Label2 = makeTopLabel(this, "Label2", QStringLiteral("Template Name:"),
                       twipsRect(120, 120, 2655, 495));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(twipsRect(120, 360, 2895, 285));
    Label3 = makeTopLabel(this, "Label3", QStringLiteral("Language:"), twipsRect(120, 720, 2655, 255));
    cboLang = new QComboBox(this);
    cboLang->setObjectName(QStringLiteral("cboLang"));
    cboLang->setEditable(false);
    cboLang->setGeometry(twipsRect(120, 960, 2895, 315));
    Label1 = makeTopLabel(this, "Label1", QStringLiteral("Data"), twipsRect(120, 1320, 2295, 375));
    rt = new platform::EditorControl(this);
    rt->setObjectName(QStringLiteral("rt"));
    rt->setGeometry(twipsRect(120, 1560, 4095, 1455));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"), twipsRect(3240, 360, 975, 375));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("&Close"),
                          twipsRect(3240, 840, 975, 375));

    // Every change of the chosen entry counts as a click, the one filling the list makes too.
    connect(cboLang, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the list reports index -1, which is ignored here.
        if (index >= 0)
            cboLang_Click();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmTemplate::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTemplate::cmdClose_Click);

    Form_Load();
}

void frmTemplate::Form_Load()
{
    // The list is filled before the settings are applied, so the editor's language set by the
    // first selection change comes before those settings.
    runStep([this] { FillLanguages(); });
    runStep([this] { modReg::ApplyEditorSettings(*rt); });
}

void frmTemplate::FillLanguages()
{
    cboLang->clear();
    cboLang->addItems(FixedLanguages());
    cboLang->setCurrentIndex(0);
    // The list ends in a line feed: the piece after it is empty and not a language.
    const QStringList custom = modAPI::CustomLanguages.split(QLatin1Char('\n'));
    // For "Ada\nLisp\n" the split gives "Ada", "Lisp" and an empty piece, and only the first two
    // are added after the fixed entries.
    for (qsizetype i = 0; i + 1 < custom.size(); ++i)
        cboLang->addItem(custom[i]);
}

void frmTemplate::cboLang_Click()
{
    runStep([this] {
        // The first entry gives an empty language name, and every other entry passes its own text.
        rt->SetLanguageName(cboLang->currentIndex() == 0 ? QString() : cboLang->currentText());
    });
    runStep([this] { rt->setFocus(); });
}

void frmTemplate::cmdSave_Click()
{
    const QString path =
        platform::programPath(QStringLiteral("templates/") + TemplateFileName(txtName->text()));
    const QString held = rt->Text();
    // The file's first line is the chosen entry's text, for example "C/C++", followed by CR LF and
    // then the template text.
    rt->SetText(cboLang->currentText() + QStringLiteral("\r\n") + held);
    QString error;
    if (!rt->SaveToFile(path, false, &error)) {
        // Nothing was saved: the user keeps the text and the name to try again.
        rt->SetText(held);
        platform::prompter().message(FileCommands::WriteFailureText(path, QString()),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                     QStringLiteral("Template Editor"));
        return;
    }
    // After a successful save the form is cleared for the next template.
    rt->SetText(QString());
    txtName->clear();
}

void frmTemplate::cmdClose_Click() { close(); }
