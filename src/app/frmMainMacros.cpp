// Macros: the Macros menu, the macro toolbar, and the macro files of the macros folder, which
// hold the bytes the editor library exports for a slot ("0.dem" to "9.dem").
#include "app/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QToolBar>

#include "platform/editor/EditorCommands.h"
#include "platform/ProgramFolder.h"
#include "platform/Steps.h"
#include "platform/TextFile.h"
#include "platform/editor/EditorGlobals.h"

namespace {

// A macro file larger than this holds no recorded macro; it is read as holding no bytes.
constexpr qint64 kLargestMacroFile = 16 * 1024 * 1024;

QString MacroFolder()
{
    return platform::programPath(QStringLiteral("macros/"));
}

// The macro number a file name gives: the text before its first "." as a whole number;
// nullopt for a name with no "." or whose text before it is not a number.
std::optional<int> MacroNumber(const QString& name)
{
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString head = name.left(dot);
    if (!number.match(head).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = head.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void frmMain::mac_Click(int index)
{
    RunEditorCommand(platform::editorcommands::PlayMacroBase + index);
}

void frmMain::mnuCreate_Click()
{
    RunEditorCommand(platform::editorcommands::RecordMacro);
}

void frmMain::mnuSave_Click()
{
    for (int index = 0; index <= 9; ++index)
        runStep([&] { SaveMacro(MacroFolder() + QString::number(index) + ".dem", index); });
}

void frmMain::mnuMacBar_Click()
{
    QAction* item = action("mnuMacBar");
    const bool show = !item->isChecked();
    runStep([&] { m_tbMacro->setVisible(show); });
    runStep([&] { item->setChecked(show); });
}

// The buttons carry no action of their own.
void frmMain::tbMacro_ButtonClick(const QString&) {}

bool frmMain::SaveMacro(const QString& path, int index)
{
    const QByteArray bytes = platform::EditorGlobals::instance().ExportMacro(index);
    if (bytes.isEmpty())
        return false;
    // The file holds exactly these bytes afterwards, however long it was before.
    return platform::writeBytesAtomically(path, bytes);
}

void frmMain::LoadMacros()
{
    // The folder is never created: without it there is nothing to load. Names in name order,
    // so of several files with one number the last in that order wins.
    const QStringList names =
        QDir(MacroFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String("dem"), Qt::CaseSensitive))
            continue;
        if (const std::optional<int> number = MacroNumber(name))
            runStep([&] { LoadMacroFile(MacroFolder() + name, *number); });
    }
}

void frmMain::LoadMacroFile(const QString& path, int index)
{
    // A file that cannot be read is imported as holding no bytes; a refusal is ignored.
    QByteArray bytes;
    QFile file(path);
    if (platform::isRegularFile(path) && file.size() <= kLargestMacroFile
        && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    platform::EditorGlobals::instance().ImportMacro(index, bytes);
}
