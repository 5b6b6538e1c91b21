/*
 * Builds the File Associations dialog from a table of eight families and applies the user's choice
 * through modFile. The constructor lays out one check box per family and then loads each box from
 * section regdata of reg.ini, noting which boxes were ticked at load. Every toggle then works out
 * whether that box was ticked at load and is unticked now. On "&Cool" three passes run in order:
 * registration for boxes ticked since load, restoration from section Reg for boxes unticked since
 * load, and a write of every box's state back to regdata. "&Forget It" only rejects the dialog and
 * writes nothing.
 */
#include "app/frmNew.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/modFile.h"
#include "app/modReg.h"
#include "platform/FontTable.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "platform/modGeneral.h"
#include "platform/modIni.h"

using platform::twips;
using platform::twipsRect;

namespace {

// Section of reg.ini holding each family's ticked state as "1" or "0", keyed by StateKey.
const QString kRegData = QStringLiteral("regdata");
// Section of reg.ini holding, per extension, the icon, action and command read back under the
// suffixes ico, act and exe when a family is restored.
const QString kReg = QStringLiteral("Reg");

// The object name is set so the button can be found by name like the dialog's other controls.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// For every family the three lists have the same length, because both passes index the description
// lists with the extension's index. HTML, for example, has two extensions and two descriptions in
// each list. The table is a function-local static, so it is built once on first use.
const std::array<FileFamily, frmNew::kFamilies>& frmNew::Families()
{
    // The descriptions are the ones the shell shows for the type; registering and restoring
    // differ for the Pascal and C/C++ families.
    static const std::array<FileFamily, kFamilies> families{{
        {"HTML Files", {"htm", "html"}, {"Lintra.icoument", "Lintra.icoument"},
         {"Lintra.icoument", "Lintra.icoument"}},
        {"Text Files", {"txt"}, {"Text Document"}, {"Text Document"}},
        {"Basic Files", {"bas", "frm", "vbp"},
         {"Basic Document", "Basic Document", "Basic Document"},
         {"Basic Document", "Basic Document", "Basic Document"}},
        {"CGI Files", {"pl", "cgi"}, {"CGI Document", "CGI Document"},
         {"CGI Document", "CGI Document"}},
        {"XML Files", {"xml"}, {"XML Document"}, {"XML Document"}},
        {"Pascal Files", {"pas"}, {"Pascal Files"}, {"Pascal Document"}},
        {"C/C++ Files", {"c", "cpp", "h"}, {"C Document", "C++ Document", "Header Document"},
         {"C/C++ Document", "C/C++ Document", "Header Document"}},
        {"Java Script Files", {"js"}, {"Java Script Document"}, {"Java Script Document"}},
    }};
    return families;
}

// For example, "C/C++ Files" becomes "C/C++_Files" and "Java Script Files" becomes
// "Java_Script_Files".
QString frmNew::StateKey(const FileFamily& family)
{
    return modReg::ReplaceChars(family.caption, QStringLiteral(" "), QStringLiteral("_"));
}

QString frmNew::IconPath() { return platform::programPath(QStringLiteral("grx/Lintra.ico")); }

// The result is the quoted program path, a space, then a quoted %1, which the shell replaces with
// the path of the file being opened.
QString frmNew::OpenCommand()
{
    return modGeneral::Quote(platform::programPath(QStringLiteral("Lintra.exe"))) + QLatin1Char(' ')
           + modGeneral::Quote(QStringLiteral("%1"));
}

frmNew::frmNew(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("File Associations"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Sizes and positions are given in twips and converted by twips and twipsRect, so the layout
    // follows the form's original design units.
    setFixedSize(twips(3612), twips(2664));

    Label1 = new QLabel(QStringLiteral("Select File Associations:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(twipsRect(120, 60, 3495, 495));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->setGeometry(twipsRect(120, 300, 2295, 2175));

    // Boxes are stacked 240 twips apart inside the white panel. The last one, i = 7, starts at 120
    // + 1680 = 1800 and ends at 2055, within the panel's 2175-twip height.
    for (int i = 0; i < kFamilies; ++i) {
        auto* box = new QCheckBox(Families()[i].caption, Picture1);
        box->setObjectName(QStringLiteral("chk_%1").arg(i));
        box->setGeometry(twipsRect(120, 120 + 240 * i, 1815, 255));
        // The window background and window text system colours.
        QPalette colours = box->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Base));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
        box->setPalette(colours);
        // Each box reports its own index, which chk_Click uses to update that family's flags.
        connect(box, &QCheckBox::toggled, this, [this, i] { chk_Click(i); });
        chk[i] = box;
    }

    Command1 = makeButton(this, "Command1", QStringLiteral("&Cool"),
                          twipsRect(2520, 300, 975, 495));
    Command2 = makeButton(this, "Command2", QStringLiteral("&Forget It"),
                          twipsRect(2520, 900, 975, 495));
    Command3 = makeButton(this, "Command3", QStringLiteral("&Help"),
                          twipsRect(2520, 1500, 975, 495));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmNew::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNew::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmNew::Command3_Click);

    Form_Load();
}

// Also runs from the constructor after the boxes exist. The setChecked calls here fire toggled and
// so chk_Click, but UncheckedSinceLoad is reset to false before that and CheckedAtLoad is recorded
// after it.
void frmNew::Form_Load()
{
    const QString regIni = modFile::RegIniPath();
    for (int i = 0; i < kFamilies; ++i) {
        UncheckedSinceLoad[i] = false;
        // Only "1" ticks a box: a missing, empty or hand-edited value leaves it unticked.
        const QString state = modIni::ReadIni(kRegData, StateKey(Families()[i]), regIni);
        chk[i]->setChecked(state == QLatin1String("1"));
        CheckedAtLoad[i] = chk[i]->isChecked();
    }
    // Centres the dialog over its owner's frame. With an owner frame of 800 by 600 at (100, 50)
    // and a 240 by 180 dialog, the dialog moves to (380, 260). Without an owner, the dialog stays
    // where it is.
    if (QWidget* owner = parentWidget()) {
        const QRect over = owner->frameGeometry();
        move(over.left() + (over.width() - width()) / 2,
             over.top() + (over.height() - height()) / 2);
    }
}

// This is recomputed on every toggle, so ticking a box again after unticking it clears the flag,
// and unticking a box that was unticked at load never sets it.
void frmNew::chk_Click(int index)
{
    UncheckedSinceLoad[index] = CheckedAtLoad[index] && !chk[index]->isChecked();
}

// The first two passes touch different families, since one needs "not ticked at load" and the
// other "ticked at load". The state pass then records every box, whichever pass touched it.
void frmNew::Command1_Click()
{
    RegistrationPass();
    RestorePass();
    StatePass();
    accept();
}

// Only boxes ticked now but not at load are registered, so families already registered at load are
// not written again.
void frmNew::RegistrationPass()
{
    const QString icon = IconPath();
    const QString command = OpenCommand();
    for (int i = 0; i < kFamilies; ++i) {
        if (!chk[i]->isChecked() || CheckedAtLoad[i])
            continue;
        const FileFamily& family = Families()[i];
        for (qsizetype e = 0; e < family.extensions.size(); ++e)
            modFile::RegisterFileType(family.extensions[e], family.registerDescriptions[e], icon,
                                      QStringLiteral("open"), command, false, true, true);
    }
}

// The values read from section Reg go back for each extension of a family that was ticked at load
// and is unticked now.
void frmNew::RestorePass()
{
    const QString regIni = modFile::RegIniPath();
    for (int i = 0; i < kFamilies; ++i) {
        if (!UncheckedSinceLoad[i])
            continue;
        const FileFamily& family = Families()[i];
        for (qsizetype e = 0; e < family.extensions.size(); ++e) {
            const QString& extension = family.extensions[e];
            const auto remembered = [&](const char* suffix) {
                return modIni::ReadIni(kReg, extension + QLatin1String(suffix), regIni);
            };
            const QString icon = remembered("ico");
            const QString action = remembered("act");
            const QString command = remembered("exe");
            modFile::RegisterFileType(extension, family.restoreDescriptions[e], icon, action,
                                      command, false, true, false);
        }
    }
}

// Writes "1" or "0" for every family, so the next Form_Load shows exactly these states.
void frmNew::StatePass()
{
    const QString regIni = modFile::RegIniPath();
    for (int i = 0; i < kFamilies; ++i)
        modIni::WriteIni(kRegData, StateKey(Families()[i]),
                         chk[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), regIni);
}

void frmNew::Command2_Click() { reject(); }

// A modal message with one OK button and a question icon; nothing is changed.
void frmNew::Command3_Click()
{
    platform::prompter().message(
        QStringLiteral("With this you can choose which files will be opened by this program.\n\n"
                       "Warning...\nDo not use this if you plan on deleting\n"
                       "this application soon."),
        platform::MsgButtons::Ok, platform::MsgIcon::Question, QStringLiteral("Help.."));
}
