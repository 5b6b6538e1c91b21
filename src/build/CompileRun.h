#pragma once
// The rules behind the Compile and Run window, kept free of widgets: the settings file's
// format, the compiler's environment and the steps of the compile display.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace CompileRun {

// The six path fields in the order the settings file holds them: compiler, source file,
// compiler's working folder, emulator, cartridge image, emulator's working folder.
using Paths = std::array<QString, 6>;

// First-run values, with the home folder written out in full (nothing would expand "~").
Paths defaultPaths(const QString& homeFolder);

// qvo.ini: each field's text followed by CR LF, in UTF-8; a byte-order mark in front only when
// the first field starts with U+FEFF, which the mark keeps from reading as one.
QByteArray settingsFileBytes(const Paths& paths);
// Reads the file's text (decoded by the text rule, which drops a byte-order mark) in groups of
// six lines; a group cut short is a failure. The last complete group wins, and an empty file
// gives six empty values. A line ends at CR LF, CR or LF.
std::optional<Paths> parseSettingsFile(const QString& text);

// The variables the compiler's driver is started with: when the inherited environment has no
// "bB", it is set to the compiler's folder, which is also appended to PATH. Empty otherwise.
QMap<QString, QString> compilerEnvironment(const QString& compilerFolder, bool inheritedHasBB,
                                           const QString& inheritedPath);
// compilerEnvironment for the compiler file found ("" when none was), inheriting the program's
// own environment.
QMap<QString, QString> childEnvironment(const QString& compilerFile);

// The compile display runs this many steps, each a pause of kStepSeconds.
constexpr int kCompileSteps = 11;
constexpr float kStepSeconds = 0.4f;
// "Compiling" followed by step full stops (steps count from 1).
QString compilingCaption(int step);
// The progress bar's value after the given step (steps count from 1).
int progressAfterStep(int step);

} // namespace CompileRun
