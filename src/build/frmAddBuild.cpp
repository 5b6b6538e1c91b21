/*
 * Builds and runs the "Build Edit" dialog: a tab strip over two pages stacked in one grid cell (a
 * Settings form and an Options page of three On/Off radio pairs), with Save and Cancel below. The
 * owner calls AddNew or edit before showing it, because only those fill the language list; edit
 * also loads one stored configuration into the fields. Save checks the file name and compiler
 * fields and gathers every field into a BuildConfig::Configuration. It writes that to the path
 * derived from the file name, then has the list dialog passed in reload before accepting. The tab
 * strip's current index alone decides which page is visible.
 */
#include "build/frmAddBuild.h"

#include "host/DocumentHost.h"
#include "build/BuildConfig.h"
#include "build/frmBuild.h"
#include "platform/FileDialogs.h"
#include "platform/FontTable.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/modGeneral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QLineEdit* makeField(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

// An exclusive "On" / "Off" pair, item 0 "On"; its own parent keeps it apart from the others.
QWidget* makeSwitch(QWidget* page, const QString& name, QRadioButton* (&pair)[2], bool on)
{
    auto* holder = new QWidget(page);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"On", "Off"};
    for (int index = 0; index < 2; ++index) {
        pair[index] = new QRadioButton(QString::fromLatin1(captions[index]), holder);
        // Object names follow name_index, so the pair named "optRun" is "optRun_0" (On) and
        // "optRun_1" (Off).
        pair[index]->setObjectName(name + u'_' + QString::number(index));
        row->addWidget(pair[index]);
    }
    row->addStretch();
    // on picks item 0 ("On"), otherwise item 1. The two buttons share the holder, so checking one
    // unchecks the other.
    pair[on ? 0 : 1]->setChecked(true);
    return holder;
}

// Every validation and save error goes through here as a critical message with only an OK button.
void showError(const QString& text, const QString& title)
{
    platform::prompter().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
}

} // namespace

// m_list is kept only to reload it after a successful save; the dialog is sized once below and
// never resized.
frmAddBuild::frmAddBuild(frmBuild* list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_list(list)
{
    setObjectName(QStringLiteral("frmAddBuild"));
    setWindowTitle(QStringLiteral("Build Edit"));
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8));

    m_TB = new QTabBar(this);
    m_TB->setObjectName(QStringLiteral("TB"));
    m_TB->addTab(QStringLiteral("Settings"));
    m_TB->addTab(QStringLiteral("Options"));
    m_TB->setDrawBase(true);

    // The two pages share one place; the tab strip shows one of them.
    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    m_picSettings = new QWidget(pages);
    m_picSettings->setObjectName(QStringLiteral("picSettings"));
    m_picOptions = new QWidget(pages);
    m_picOptions->setObjectName(QStringLiteral("picOptions"));
    // Both pages sit in cell (0,0) and overlap, so exactly one must be visible at a time. The hide
    // below makes Settings the first page shown, matching tab 0.
    stack->addWidget(m_picSettings, 0, 0);
    stack->addWidget(m_picOptions, 0, 0);
    buildSettingsPage();
    buildOptionsPage();
    m_picOptions->hide();
    // The connection is made after the tabs exist, so adding them does not run TB_Click; the
    // initial page is set by the hide above.
    connect(m_TB, &QTabBar::currentChanged, this, &frmAddBuild::TB_Click);

    m_cmdDone = new QPushButton(QStringLiteral("&Save"), this);
    m_cmdDone->setObjectName(QStringLiteral("cmdDone"));
    // Enter saves. Cancel and the ".." button turn autoDefault off so that focusing them does not
    // move the default away from Save.
    m_cmdDone->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdDone, &QPushButton::clicked, this, &frmAddBuild::cmdDone_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmAddBuild::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdDone);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_TB);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    setFixedSize(400, 250);

    // This loop must stay after buildSettingsPage, which creates m_cmdOpen and the four fields;
    // before that they are still nullptr.
    for (QWidget* control : {static_cast<QWidget*>(m_cmdDone), static_cast<QWidget*>(m_cmdCancel),
                             static_cast<QWidget*>(m_cmdOpen), static_cast<QWidget*>(m_txtCompiler),
                             static_cast<QWidget*>(m_txtOptions), static_cast<QWidget*>(m_txtFile),
                             static_cast<QWidget*>(m_txtExt)})
        modGeneral::FlatBorder(control);
}

void frmAddBuild::buildSettingsPage()
{
    m_cboLanguage = new QComboBox(m_picSettings);
    m_cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    m_cboLanguage->setEditable(false);
    m_txtExt = makeField(m_picSettings, QStringLiteral("txtExt"));
    m_txtCompiler = makeField(m_picSettings, QStringLiteral("txtCompiler"));
    m_cmdOpen = new QPushButton(QStringLiteral(".."), m_picSettings);
    m_cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    m_cmdOpen->setAutoDefault(false);
    // The ".." button keeps a 28-pixel width while the compiler field beside it takes the rest of
    // the row.
    m_cmdOpen->setFixedWidth(28);
    connect(m_cmdOpen, &QPushButton::clicked, this, &frmAddBuild::cmdOpen_Click);
    m_txtOptions = makeField(m_picSettings, QStringLiteral("txtOptions"), QStringLiteral("%s"));
    m_txtFile = makeField(m_picSettings, QStringLiteral("txtFile"));

    auto* compilerRow = new QHBoxLayout;
    compilerRow->addWidget(m_txtCompiler);
    compilerRow->addWidget(m_cmdOpen);
    // A caption beside a row of controls names none of them: this one names the field, as the
    // others do, for a screen reader.
    auto* compilerCaption = new QLabel(QStringLiteral("Compiler:"), m_picSettings);
    compilerCaption->setBuddy(m_txtCompiler);
    auto* form = new QFormLayout(m_picSettings);
    form->addRow(QStringLiteral("Language:"), m_cboLanguage);
    form->addRow(QStringLiteral("Extension:"), m_txtExt);
    form->addRow(compilerCaption, compilerRow);
    form->addRow(QStringLiteral("C Options:"), m_txtOptions);
    form->addRow(QStringLiteral("Filename:"), m_txtFile);
}

void frmAddBuild::buildOptionsPage()
{
    auto* form = new QFormLayout(m_picOptions);
    form->addRow(QStringLiteral("Run Application After Compiling:"),
                 makeSwitch(m_picOptions, QStringLiteral("optRun"), m_optRun, false));
    form->addRow(QStringLiteral("Input EXE Output Name:"),
                 makeSwitch(m_picOptions, QStringLiteral("optInput"), m_optInput, false));
    form->addRow(QStringLiteral("Show Compiler Output:"),
                 makeSwitch(m_picOptions, QStringLiteral("optCon"), m_optCon, true));
}

// Clearing first keeps repeated calls from duplicating entries. The default language is selected
// by exact, case-sensitive text. When it is absent, findText gives -1 and the combo is left with
// no current item.
void frmAddBuild::FillLanguages()
{
    m_cboLanguage->clear();
    m_cboLanguage->addItems(BuildConfig::LanguageEntries(documentHost().CustomLanguages()));
    m_cboLanguage->setCurrentIndex(m_cboLanguage->findText(BuildConfig::DefaultLanguage(),
                                                           Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The other fields keep their constructor values: empty text, "%s" in the options field, and the
// switches Off, Off, On.
void frmAddBuild::AddNew() { FillLanguages(); }

void frmAddBuild::edit(QString& strFile)
{
    // strFile is rewritten to the full path before reading, so the caller sees the path
    // afterwards.
    strFile = BuildConfig::PathOf(strFile);
    const BuildConfig::Configuration c = BuildConfig::Read(strFile);
    FillLanguages();
    // A stored language that is not in the list leaves the default chosen by FillLanguages in
    // place.
    const int stored = m_cboLanguage->findText(c.Language, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (stored >= 0)
        m_cboLanguage->setCurrentIndex(stored);
    m_txtCompiler->setText(c.Compile);
    m_txtOptions->setText(c.Variables);
    m_txtExt->setText(c.Extension);
    // Only the text after the last '/' goes into the field. For "a/b/name" that is "name"; with no
    // '/', lastIndexOf gives -1 and mid(0) keeps the whole string.
    m_txtFile->setText(strFile.mid(strFile.lastIndexOf(u'/') + 1));
    // IsOn picks item 0 (On) or item 1 (Off) of each exclusive pair, which unchecks the other.
    m_optRun[BuildConfig::IsOn(c.RunWhenComplete) ? 0 : 1]->setChecked(true);
    m_optInput[BuildConfig::IsOn(c.InputForOutput) ? 0 : 1]->setChecked(true);
    m_optCon[BuildConfig::IsOn(c.CaptureOutput) ? 0 : 1]->setChecked(true);
}

// Both pages are hidden first, and then the one matching the index is shown. Any index other than
// 0 or 1, such as -1 with no tab, leaves both hidden.
void frmAddBuild::TB_Click()
{
    m_picSettings->hide();
    m_picOptions->hide();
    if (m_TB->currentIndex() == 0)
        m_picSettings->show();
    else if (m_TB->currentIndex() == 1)
        m_picOptions->show();
}

void frmAddBuild::cmdOpen_Click()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Select Compiler");
    // Programs here carry no ".exe": every file is offered.
    request.filter = QStringLiteral("Executables|*");
    const std::optional<QString> chosen = platform::fileDialogs().openFile(this, request);
    // A cancelled dialog (no value) or an empty choice keeps whatever compiler path was already
    // there.
    if (chosen && !chosen->isEmpty())
        m_txtCompiler->setText(*chosen);
}

void frmAddBuild::cmdDone_Click()
{
    // The file name is checked before the compiler, so with both empty only the file name error
    // appears. Each failure returns with the dialog still open.
    if (m_txtFile->text().isEmpty()) {
        showError(QStringLiteral("You must enter a filename to write this to."), QStringLiteral("No Filename"));
        return;
    }
    if (m_txtCompiler->text().isEmpty()) {
        showError(QStringLiteral("You must choose a compiler to compile these applications."),
                  QStringLiteral("No Compiler"));
        return;
    }
    // The field's text goes through FileNameFor and then PathOf, so the file is written into the
    // compile folder under the name those give.
    const QString path = BuildConfig::PathOf(BuildConfig::FileNameFor(m_txtFile->text()));
    BuildConfig::Configuration c;
    c.Language = m_cboLanguage->currentText();
    c.Extension = m_txtExt->text();
    c.Compile = m_txtCompiler->text();
    c.Variables = m_txtOptions->text();
    // Each switch is stored as the text SwitchText gives for whether its item 0 ("On") is checked.
    c.RunWhenComplete = BuildConfig::SwitchText(m_optRun[0]->isChecked());
    c.InputForOutput = BuildConfig::SwitchText(m_optInput[0]->isChecked());
    c.CaptureOutput = BuildConfig::SwitchText(m_optCon[0]->isChecked());
    // A save that did not happen is told, and the dialog keeps what the user typed.
    if (!BuildConfig::Write(path, c)) {
        showError(QStringLiteral("The build settings could not be saved to ") + path + QStringLiteral("."),
                  QStringLiteral("Error"));
        return;
    }
    // The list reloads before accept so it already shows the saved file when this dialog closes. A
    // null list is skipped.
    if (m_list)
        m_list->LoadBuild();
    accept();
}

// Cancel writes nothing and closes the dialog with a rejected result.
void frmAddBuild::cmdCancel_Click() { reject(); }
