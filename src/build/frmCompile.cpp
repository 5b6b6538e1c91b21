/*
 * Implements the "Compile and Run" window: fields for the compiler and emulator paths, source and
 * bin names and working folders, placed in twips, and buttons that act on them. Compile starts the
 * compiler detached with its output redirected to output.txt in the working folder, then runs a
 * timed progress sequence rather than waiting for the compiler. Display Command Output reads that
 * file and fills the text box through LongText. Save and Load write and read qvo.ini in the same
 * folder, holding the six field texts in one fixed order. So both depend on the working-folder
 * field. m_compiling stops a second compile while pauses and messages run events.
 */
#include "build/frmCompile.h"

#include "build/CompileRun.h"
#include "build/LongText.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/FontTable.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Both names are joined to the working-folder field by workingFile, never used alone.
const QString kOutputFile = QStringLiteral("output.txt");
const QString kSettingsFile = QStringLiteral("qvo.ini");

QFont labelFont() { return platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8, true); }

// Positions and sizes are in twips and are converted by placeInTwips.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setFont(labelFont());
    platform::placeInTwips(label, left, top, width, height);
    return label;
}

// A band heading with the inactive-caption-text system colour behind black text.
QLabel* makeHeading(QWidget* parent, const QString& text, int top)
{
    auto* heading = makeLabel(parent, text, 240, top, 5412, 252);
    heading->setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 9.6, true));
    heading->setAutoFillBackground(true);
    QPalette pal = heading->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, Qt::black);
    heading->setPalette(pal);
    return heading;
}

// A one-pixel rule in the active-caption system colour.
void makeRule(QWidget* parent, int x1, int y1, int x2, int y2)
{
    auto* rule = new QWidget(parent);
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    rule->setPalette(pal);
    // The rectangle runs from (x1, y1) to (x2, y2), so a horizontal rule has height 0 and a
    // vertical one width 0. For example, makeRule(240, 480, 5640, 480) gets a zero height, which
    // is raised to 1 pixel below.
    QRect line = platform::twipsRect(x1, y1, x2 - x1, y2 - y1);
    line.setWidth(qMax(1, line.width()));
    line.setHeight(qMax(1, line.height()));
    rule->setGeometry(line);
}

// A field under its caption, which names it for a screen reader.
QLineEdit* makeField(QLabel* caption, const QString& name, const QString& text, int left, int top, int width,
                     int height)
{
    // The field is parented to the caption's parent so that both sit on the same page.
    auto* field = new QLineEdit(text, caption->parentWidget());
    caption->setBuddy(field);
    field->setObjectName(name);
    field->setFrame(false);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    field->setPalette(pal);
    platform::placeInTwips(field, left, top, width, height);
    return field;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    platform::placeInTwips(button, left, top, width, height);
    return button;
}


} // namespace

// Starts at sizeHint, 11592 by 4620 twips converted to pixels.
frmCompile::frmCompile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCompile"));
    setWindowTitle(QStringLiteral("Compile and Run"));
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8));
    buildControls();
    resize(sizeHint());
}

QSize frmCompile::sizeHint() const
{
    return platform::twipsSize(11592, 4620);
}

void frmCompile::buildControls()
{
    // defaults is indexed 0 to 5 in the same order as the six fields built below, the paths
    // cmdSave writes and the fields cmdLoad fills.
    const CompileRun::Paths defaults = CompileRun::defaultPaths(platform::environment().homeFolder());

    makeHeading(this, QStringLiteral("Compile"), 240);
    makeRule(this, 240, 480, 5640, 480);
    strFilePath = makeField(makeLabel(this, QStringLiteral("Path to batari Basic Compiler:"), 240, 600, 2532, 252),
                            QStringLiteral("strFilePath"), defaults[0], 240, 840, 2892, 252);
    strParms = makeField(makeLabel(this, QStringLiteral("Source File:"), 3240, 600, 1572, 252),
                         QStringLiteral("strParms"), defaults[1], 3240, 840, 2412, 252);
    strDir = makeField(makeLabel(this, QStringLiteral("Working Directory for batari Basic:"), 240, 1200, 3492, 252),
                       QStringLiteral("strDir"), defaults[2], 240, 1440, 5412, 252);
    cmdCompile = makeButton(this, QStringLiteral("cmdCompile"), QStringLiteral("Compile Code to .bin file"), 240,
                            1800, 5412, 312);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    platform::placeInTwips(ProgressBar1, 240, 2160, 5412, 180);

    makeHeading(this, QStringLiteral("Run in Emulator"), 2520);
    makeRule(this, 240, 2760, 5640, 2760);
    strFilePath2 = makeField(makeLabel(this, QStringLiteral("Path to Stella:"), 240, 2880, 1572, 252),
                             QStringLiteral("strFilePath2"), defaults[3], 240, 3120, 2892, 252);
    strParms2 = makeField(makeLabel(this, QStringLiteral("Bin File to launch in Stella:"), 3240, 2880, 2412, 252),
                          QStringLiteral("strParms2"), defaults[4], 3240, 3120, 2412, 252);
    strDir2 = makeField(makeLabel(this, QStringLiteral("Working directory for Stella:"), 240, 3480, 2412, 252),
                        QStringLiteral("strDir2"), defaults[5], 240, 3720, 5412, 252);
    cmdRun = makeButton(this, QStringLiteral("cmdRun"), QStringLiteral("Run in Emulator"), 240, 4080, 5412, 312);

    // The vertical divider between the two halves: x1 equals x2, so its width is raised to 1
    // pixel.
    makeRule(this, 5760, 240, 5760, 4440);

    cmdCmdOutput = makeButton(this, QStringLiteral("cmdCmdOutput"), QStringLiteral("Display Command Output"), 5880,
                              240, 5532, 252);
    txtBox = new LongText::Box(this);
    txtBox->setObjectName(QStringLiteral("txtBox"));
    // No wrapping. Lines too long to lay out at once are split for display by LongText::Box.
    txtBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = txtBox->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    txtBox->setPalette(pal);
    platform::placeInTwips(txtBox, 5880, 480, 5532, 3372);

    makeLabel(this, QStringLiteral("Default Settings:"), 5880, 3960, 5532, 252);
    cmdSave = makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("Save Current Settings"), 5880, 4200, 2652,
                         252);
    cmdLoad = makeButton(this, QStringLiteral("cmdLoad"), QStringLiteral("Load Saved Settings"), 8640, 4200, 2772,
                         252);

    connect(cmdCompile, &QPushButton::clicked, this, &frmCompile::cmdCompile_Click);
    connect(cmdRun, &QPushButton::clicked, this, &frmCompile::cmdRun_Click);
    connect(cmdCmdOutput, &QPushButton::clicked, this, &frmCompile::cmdCmdOutput_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCompile::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmCompile::cmdLoad_Click);
}

// A file in the compiler's working folder; "" while the folder field is empty, which names no
// folder at all (never the current folder or the file system's root).
QString frmCompile::workingFile(const QString& name) const
{
    // Joined with '/'. For example, "work" gives "work/output.txt".
    return strDir->text().isEmpty() ? QString() : strDir->text() + u'/' + name;
}

bool frmCompile::Execute_Program(const QString& strFilePath, const QString& strParms, const QString& strDir,
                                 const QMap<QString, QString>& environment)
{
    platform::StartRequest request;
    request.program = strFilePath;
    // splitParameters turns the text into arguments and is also given request.outputFile to fill.
    request.arguments = platform::splitParameters(strParms, &request.outputFile);
    request.workingDir = strDir;
    request.environment = environment;
    // An empty folder field is a missing folder, not the program's current one.
    const int code = strDir.isEmpty() ? platform::kStartNoFolder : platform::shell().startDetached(request);

    // No message means the start worked and true is returned; otherwise the message is shown and
    // false is returned.
    const auto failure = platform::startFailureMessage(code, strFilePath);
    if (!failure)
        return true;
    platform::prompter().message(failure->text, platform::MsgButtons::Ok, failure->icon, failure->title);
    return false;
}

void frmCompile::Pause(float NbSec) { platform::clock().pause(NbSec); }

void frmCompile::cmdCompile_Click()
{
    // One compile at a time: a second click while one runs would start a second compiler
    // writing the same output file.
    if (m_compiling)
        return;
    // The guard below clears the flag on every return, but only while the window still exists,
    // because m_compiling is a member of the window.
    m_compiling = true;
    // The window may be closed while a message or a pause runs events; stop touching it then.
    QPointer<frmCompile> self(this);
    const auto done = qScopeGuard([&] {
        if (self)
            m_compiling = false;
    });

    const QString compiler = strFilePath->text();
    const QString folder = strDir->text();
    // The resolved program is used only to build the child's environment; the program itself is
    // passed as typed.
    const QString resolved = platform::resolveProgram(compiler, folder);
    // The output redirection is appended to the parameters. For example, "game.bas" becomes
    // "game.bas>output.txt".
    Execute_Program(compiler, strParms->text() + QStringLiteral(">") + kOutputFile, folder,
                    CompileRun::childEnvironment(resolved));
    if (!self)
        return;

    cmdCompile->setFlat(true);
    txtBox->clear();
    // Each of kCompileSteps steps sets a caption, pauses kStepSeconds and then advances the bar.
    // The window is checked after every pause because it may have closed meanwhile.
    for (int step = 1; step <= CompileRun::kCompileSteps; ++step) {
        cmdCompile->setText(CompileRun::compilingCaption(step));
        Pause(CompileRun::kStepSeconds);
        if (!self)
            return;
        ProgressBar1->setValue(CompileRun::progressAfterStep(step));
    }
    cmdCompile->setText(QStringLiteral("Compile Code to .bin file"));

    platform::prompter().message(QStringLiteral("Click 'Display Command Output' Button to see the compilation results."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
    if (!self)
        return;
    // After the message, the box and the bar are reset for the next compile.
    txtBox->clear();
    ProgressBar1->setValue(0);
}

// The emulator gets no extra environment and is not waited for.
void frmCompile::cmdRun_Click() { Execute_Program(strFilePath2->text(), strParms2->text(), strDir2->text()); }

void frmCompile::cmdCmdOutput_Click()
{
    QPointer<frmCompile> self(this);
    // Clearing first leaves the box empty when the read fails. FileText may show a message that
    // runs events, hence the check below.
    txtBox->clear();
    const QString text = FileText(workingFile(kOutputFile));
    if (self)
        LongText::FillTextBox(txtBox, text);
}

QString frmCompile::FileText(const QString& path)
{
    // An empty working folder gives an empty path and is reported like a missing file.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        platform::prompter().message(QStringLiteral("Output file not found in ") + strDir->text() +
                                         QStringLiteral(", check your working directory path."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
        return {};
    }
    const platform::OutputFileRead read = platform::readOutputFile(path);
    if (!read.ok) {
        // A file the compiler still holds, or something that is not a plain file.
        platform::prompter().message(QStringLiteral("Output file in ") + strDir->text() +
                                         QStringLiteral(" could not be read."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
        return {};
    }
    // KeptOutput leads with a line saying how much earlier output was dropped, if any.
    return LongText::KeptOutput(read.text, read.droppedBytes);
}

// Does the same work as Display Command Output but shows no message; it reports a failed read only
// through its result.
bool frmCompile::LoadBox()
{
    const platform::OutputFileRead read = platform::readOutputFile(workingFile(kOutputFile));
    if (!read.ok)
        return false;
    LongText::FillTextBox(txtBox, LongText::KeptOutput(read.text, read.droppedBytes));
    return true;
}

bool frmCompile::ClearOutputFile()
{
    // Replaces the output file with a single CR LF.
    return platform::writeBytesAtomically(workingFile(kOutputFile), QByteArrayLiteral("\r\n"));
}

void frmCompile::cmdSave_Click()
{
    // Same order as defaults and as the fields cmdLoad fills.
    const CompileRun::Paths paths = {strFilePath->text(), strParms->text(),  strDir->text(),
                                     strFilePath2->text(), strParms2->text(), strDir2->text()};
    // A successful save returns silently; only a failure is reported.
    if (platform::writeBytesAtomically(workingFile(kSettingsFile), CompileRun::settingsFileBytes(paths)))
        return;
    platform::prompter().message(
        QStringLiteral("File Could not be saved.  File is saved in batari Basic Working Directory as qvo.ini.  "
                       "Please ensure your working directory path is valid."),
        platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
}

void frmCompile::cmdLoad_Click()
{
    const QString folder = strDir->text();
    const platform::TextReadResult read = platform::readTextFile(workingFile(kSettingsFile));
    // A failed read and a failed parse both give nullopt and the same message.
    const auto paths = read.ok ? CompileRun::parseSettingsFile(read.text) : std::nullopt;
    if (!paths) {
        platform::prompter().message(folder + QStringLiteral("/qvo.ini could not be loaded"), platform::MsgButtons::Ok,
                                     platform::MsgIcon::None, QString());
        return;
    }
    QLineEdit* const fields[] = {strFilePath, strParms, strDir, strFilePath2, strParms2, strDir2};
    // The loop covers all six fields, filling each from the entry at the same index.
    for (int i = 0; i < 6; ++i)
        fields[i]->setText((*paths)[i]);
}
