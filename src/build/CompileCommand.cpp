#include "build/CompileCommand.h"

#include "host/DocumentHost.h"
#include "build/CompileRun.h"
#include "build/frmOutput.h"
#include "platform/Environment.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/Steps.h"
#include "platform/modGeneral.h"

#include <QDir>
#include <QPointer>

namespace CompileCommand {
namespace {

// One pass over word: each placeholder is replaced where it stands in the text as typed.
QString substitute(const QString& word, const QString& sourcePath, const std::optional<QString>& outputName)
{
    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] == u'%' && i + 1 < word.size()) {
            const QChar next = word[i + 1];
            if (next == u's') {
                result += sourcePath;
                ++i;
                continue;
            }
            if (next == u'e' && outputName) {
                result += *outputName;
                ++i;
                continue;
            }
        }
        result += word[i];
    }
    return result;
}

void showMessage(const QString& text, const QString& title)
{
    platform::prompter().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
}

// Tells the user why a program did not start; nothing when it did.
void reportStart(int code, const QString& program)
{
    if (const auto failure = platform::startFailureMessage(code, program))
        platform::prompter().message(failure->text, platform::MsgButtons::Ok, failure->icon, failure->title);
}

// The file the compiler is given, after saving the document or writing its text there.
QString prepareSource(DocumentHost& documents, const BuildConfig::Configuration& configuration)
{
    if (documents.ActiveIsFtp()) {
        // The remote copy is not touched: the compiler works on a local copy of the text.
        const QString copy = platform::programPath(
            QStringLiteral("data/tmp.") + documents.FileExtension(documents.ActiveFileName()));
        runStep([&] { documents.WriteActiveText(copy); });
        return copy;
    }
    if (!documents.ActiveFileName().isEmpty()) {
        runStep([&] { documents.SaveActiveDocument(); });
        return documents.ActiveFileName();
    }
    // An untitled document stays untitled; its text goes to a copy named after the
    // configuration's extension.
    const QString copy = platform::programPath(QStringLiteral("data/tmp.") + configuration.Extension);
    runStep([&] { documents.WriteActiveText(copy); });
    return copy;
}

// A compiler given by a bare name is found on PATH; one given by a path must be a file there
// (a folder is no compiler).
QString findCompiler(const QString& compiler, const QString& folder)
{
    if (compiler.isEmpty())
        return QString();
    const QString file = platform::resolveProgram(
        compiler, folder, platform::environment().variable(QStringLiteral("PATH")).value_or(QString()));
    return platform::isRegularFile(file) ? file : QString();
}

} // namespace

QStringList ArgumentList(const QString& variables, const QString& sourcePath,
                         const std::optional<QString>& outputName, QString* redirectTo)
{
    QStringList arguments;
    for (const QString& word : platform::splitParameters(variables, redirectTo)) {
        const QString substituted = substitute(word, sourcePath, outputName);
        // A word that was only a placeholder for an empty name is no argument at all, as it
        // vanishes from a command line; a typed "" stays an empty argument.
        if (substituted.isEmpty() && !word.isEmpty())
            continue;
        arguments.append(substituted);
    }
    return arguments;
}

QString CompilerPath(const QString& configured, const QString& homeFolder)
{
    if (configured.startsWith(QLatin1String("~/")) && !homeFolder.isEmpty())
        return homeFolder + configured.mid(1);
    return configured;
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

std::optional<BuildConfig::Configuration> ChooseConfiguration(const QStringList& names,
                                                              const QString& documentExtension,
                                                              const QString& languageName)
{
    for (const QString& name : names) {
        BuildConfig::Configuration configuration = BuildConfig::Read(BuildConfig::PathOf(name));
        if (BuildConfig::Serves(configuration, documentExtension, languageName))
            return configuration;
    }
    return std::nullopt;
}

QString OutputProgram(const QString& outputName, const QString& sourceFolder)
{
    if (outputName.contains(u'/') || sourceFolder.isEmpty())
        return outputName;
    const QString built = QDir(sourceFolder).filePath(outputName);
    return platform::isRegularFile(built) ? built : outputName;
}

void Run(DocumentHost& documents, const Frame& frame)
{
    if (!documents.HasActiveDocument())
        return;
    // One captured compile at a time: the panel shows one compiler's output. Asking again
    // brings the panel back, with its Stop button, should the user have closed it.
    if (frame.output && frame.output->IsRunning()) {
        if (frame.showOutput)
            runStep([&] { frame.showOutput(); });
        return;
    }

    const auto chosen =
        ChooseConfiguration(BuildConfig::ListConfigurations(), documents.FileExtension(documents.ActiveCaption()),
                            documents.ActiveLanguageName());
    if (!chosen) {
        showMessage(QStringLiteral("No compiler found for this file type or language."), QStringLiteral("Build"));
        return;
    }
    const BuildConfig::Configuration& configuration = *chosen;

    const QString source = prepareSource(documents, configuration);
    const QString folder = FolderOf(source);
    const bool capture = BuildConfig::IsOn(configuration.CaptureOutput);
    const bool askName = BuildConfig::IsOn(configuration.InputForOutput);
    const bool runAfter = askName && BuildConfig::IsOn(configuration.RunWhenComplete);

    std::optional<QString> outputName;
    if (askName)
        outputName = modGeneral::ShowInputDialog(
            QStringLiteral("Enter the filename you would like this outputed to. (IE: hello.exe)"),
            QStringLiteral("Write Name"), QString(), 0, QString());

    const QString compiler = CompilerPath(configuration.Compile, platform::environment().homeFolder());
    const QString compilerFile = findCompiler(compiler, folder);
    if (compilerFile.isEmpty()) {
        showMessage(QStringLiteral("Compiler not found."), QStringLiteral("Error"));
        return;
    }

    platform::StartRequest start;
    start.program = compiler;
    start.arguments = ArgumentList(configuration.Variables, source, outputName, &start.outputFile);
    // The compiler works in the source's folder, where it finds the files the source names and
    // leaves what it makes.
    start.workingDir = folder;
    start.environment = CompileRun::childEnvironment(compilerFile);

    bool stopped = false;
    if (!capture) {
        reportStart(platform::shell().startDetached(start), compiler);
    } else {
        QPointer<frmOutput> output(frame.output);
        if (frame.showOutput)
            runStep([&] { frame.showOutput(); });
        if (!output)
            return;
        platform::CaptureRequest request;
        request.start = start;
        // Both streams, in the order written: compilers report their errors on standard error.
        request.standardOutput = true;
        request.standardError = true;
        const platform::CaptureResult result = output->RunCaptured(request);
        if (!output)
            return; // the panel went away while the compiler ran
        reportStart(result.startCode, compiler);
        stopped = result.cancelled;
    }

    if (runAfter && !stopped && outputName && !outputName->isEmpty()) {
        platform::StartRequest program;
        program.program = OutputProgram(*outputName, folder);
        program.workingDir = folder;
        reportStart(platform::shell().startDetached(program), *outputName);
    }
}

} // namespace CompileCommand
