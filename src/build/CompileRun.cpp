/*
 * Implements the rules behind the Compile and Run window: default paths under the home folder, the
 * settings file written and read back as groups of six lines, the variables a compiler driver is
 * started with, and the caption and progress of the timed compile display. The functions share no
 * state; childEnvironment reads the program's own environment and passes it to compilerEnvironment
 * to decide.
 */
#include "build/CompileRun.h"

#include "platform/Environment.h"
#include "platform/LineEnds.h"
#include "platform/TextFile.h"

#include <QFileInfo>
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
    QString text;
    for (const QString& value : paths)
        text += value + QStringLiteral("\r\n");
    // A first field that starts with U+FEFF would start the file with what reads as a
    // byte-order mark: a mark in front keeps the character the field's own.
    const bool mark = text.startsWith(QChar(0xFEFF));
    return platform::encodeText(text, platform::TextFormat(platform::TextEncoding::Utf8, mark));
}

std::optional<Paths> parseSettingsFile(const QString& text)
{
    const QList<platform::TextLine> lines = platform::splitLines(text);
    const qsizetype count = lines.size();
    // A line count not divisible by six means a group was cut short: 13 lines fail, while 12 lines
    // hold two complete groups.
    if (count % 6 != 0)
        return std::nullopt;
    Paths paths;
    if (count == 0)
        return paths;
    for (int i = 0; i < 6; ++i)
        paths[i] = lines.at(count - 6 + i).text.toString();
    return paths;
}

QMap<QString, QString> compilerEnvironment(const QString& compilerFolder, bool inheritedHasBB,
                                           const QString& inheritedPath)
{
    // An inherited bB is left as the user set it, and without a compiler folder there is nothing
    // to add.
    if (inheritedHasBB || compilerFolder.isEmpty())
        return {};
    // With an empty inherited PATH the folder stands alone, so no empty entry is added before it.
    const QString path = inheritedPath.isEmpty() ? compilerFolder : inheritedPath + u':' + compilerFolder;
    return {{QStringLiteral("bB"), compilerFolder}, {QStringLiteral("PATH"), path}};
}

QMap<QString, QString> childEnvironment(const QString& compilerFile)
{
    const platform::Environment& inherited = platform::environment();
    return compilerEnvironment(compilerFile.isEmpty() ? QString() : QFileInfo(compilerFile).absolutePath(),
                               inherited.variable(QStringLiteral("bB")).has_value(),
                               inherited.variable(QStringLiteral("PATH")).value_or(QString()));
}

QString compilingCaption(int step) { return QStringLiteral("Compiling") + QString(step, u'.'); }

int progressAfterStep(int step)
{
    // Steps 2 and 3 both give 20, so the bar reaches 100 at step 11; any step outside 1 to 11
    // gives 0.
    static const int values[kCompileSteps] = {10, 20, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    return step >= 1 && step <= kCompileSteps ? values[step - 1] : 0;
}

} // namespace CompileRun
