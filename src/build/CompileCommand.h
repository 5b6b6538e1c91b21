#pragma once
// The compile command: builds the active document with the first build configuration that
// serves it, the compiler started in a window of its own or run with its console output shown
// in the Debug Output panel. The rules it follows are free functions below it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "build/BuildConfig.h"

class DocumentHost;
class frmOutput;

namespace CompileCommand {

// The compiler's arguments: the configuration's argument line split into words (blanks
// separate, double quotes group, an unquoted ">name" is taken out into redirectTo), then in
// each word every "%s" replaced by the source path and, when an output name is given, every
// "%e" by it. Each stands in its word as it is: a path holding blanks or quotes stays one
// argument, and nothing it holds is read as a placeholder again. "%S" and "%E" stay as typed;
// a word left empty by an empty output name is dropped.
QStringList ArgumentList(const QString& variables, const QString& sourcePath,
                         const std::optional<QString>& outputName, QString* redirectTo = nullptr);

// The compiler a configuration names; a leading "~/" stands for the home folder, so a
// configuration can name the compiler in the user's own folder.
QString CompilerPath(const QString& configured, const QString& homeFolder);

// The folder of a path: the text before its last "/"; "" when it has none.
QString FolderOf(const QString& path);

// The first configuration (of the names in the order offered) that serves a document with this
// extension and editor language; nullopt when none does. Each file is read once.
std::optional<BuildConfig::Configuration> ChooseConfiguration(const QStringList& names,
                                                              const QString& documentExtension,
                                                              const QString& languageName);

// The program that "run when complete" starts for the output name: the file of that name in
// the source's folder when there is one (the compiler made it there), else the name as typed.
QString OutputProgram(const QString& outputName, const QString& sourceFolder);

// What the command needs of the main window.
struct Frame {
    frmOutput* output = nullptr;       // the Debug Output panel
    std::function<void()> showOutput;  // shows the panel and checks its View item
};

// Runs the command on the active document; nothing without one. While a compile whose output
// the panel shows is still running, it only shows the panel again.
void Run(DocumentHost& documents, const Frame& frame);

} // namespace CompileCommand
