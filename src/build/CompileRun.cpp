#include "build/CompileRun.h"

#include <QStringList>

namespace CompileRun {

Paths defaultPaths(const QString& homeFolder)
{
    const QString bB = homeFolder + QStringLiteral("/bB");
    return {bB + QStringLiteral("/2600basic.sh"), QStringLiteral("quenvo.txt"), bB,
            QStringLiteral("stella"), QStringLiteral("quenvo.txt.bin"), bB};
}

QByteArray settingsFileBytes(const Paths& paths)
{
    QByteArray bytes;
    for (const QString& value : paths)
        bytes += value.toUtf8() + "\r\n";
    return bytes;
}

namespace {

// Splits at CR LF, CR or LF; a line end at the very end of the text starts no further line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r' || ch == u'\n') {
            lines << line;
            line.clear();
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += ch;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

std::optional<Paths> parseSettingsFile(const QString& text)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF))) // an editor may have put a byte-order mark in front
        body.remove(0, 1);
    const QStringList lines = splitLines(body);
    const qsizetype count = lines.size();
    if (count % 6 != 0)
        return std::nullopt;
    Paths paths;
    if (count == 0)
        return paths;
    for (int i = 0; i < 6; ++i)
        paths[i] = lines.at(count - 6 + i);
    return paths;
}

std::optional<StartMessage> startFailureMessage(int code, const QString& program)
{
    static const QMap<int, QString> messages = {
        {0, "Insufficent system memory or corrupt program file."},
        {2, "File Not found."},
        {3, "Invalid path."},
        {5, "Sharing or Protection Error."},
        {6, "Seperate data segments are required For Each task."},
        {8, "Insufficient memory To run the program."},
        {10, "Incorrect Windows version."},
        {11, "Invalid program file."},
        {12, "Program file requires a different operating system."},
        {13, "Program requires MS-DOS 4.0."},
        {14, "Unknown program file type."},
        {15, "Windows program does Not support protected memory mode."},
        {16, "Invalid use of data segments when loading a second instance of a program."},
        {19, "Attempt To run a compressed program file."},
        {20, "Invalid dynamic link library."},
        {21, "Program requires Windows 32-bit extensions."},
    };
    if (code == 31)
        return StartMessage{"No association for this file", program, platform::MsgIcon::Information};
    const auto it = messages.constFind(code);
    if (it == messages.cend())
        return std::nullopt;
    return StartMessage{it.value(), "Error running " + program, platform::MsgIcon::None};
}

QMap<QString, QString> compilerEnvironment(const QString& compilerFolder, bool inheritedHasBB,
                                           const QString& inheritedPath)
{
    if (inheritedHasBB || compilerFolder.isEmpty())
        return {};
    const QString path = inheritedPath.isEmpty() ? compilerFolder : inheritedPath + u':' + compilerFolder;
    return {{QStringLiteral("bB"), compilerFolder}, {QStringLiteral("PATH"), path}};
}

QString compilingCaption(int step) { return QStringLiteral("Compiling") + QString(step, u'.'); }

int progressAfterStep(int step)
{
    static const int values[kCompileSteps] = {10, 20, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    return step >= 1 && step <= kCompileSteps ? values[step - 1] : 0;
}

} // namespace CompileRun
