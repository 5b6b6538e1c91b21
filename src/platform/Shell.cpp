#include "platform/Shell.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <unistd.h>

namespace platform {

QStringList splitParameters(const QString& parameters, QString* redirectTo)
{
    QStringList arguments;
    QString word;
    QString target;
    bool inWord = false;
    bool inQuotes = false;
    bool readingTarget = false;

    auto endWord = [&] {
        if (!inWord)
            return;
        if (readingTarget) {
            target = word;
            readingTarget = false;
        } else {
            arguments << word;
        }
        word.clear();
        inWord = false;
    };

    for (QChar ch : parameters) {
        if (inQuotes) {
            if (ch == u'"')
                inQuotes = false;
            else
                word += ch;
            continue;
        }
        if (ch == u' ' || ch == u'\t') {
            endWord();
        } else if (ch == u'"') {
            inQuotes = true;
            inWord = true; // "" is an empty argument of its own
        } else if (ch == u'>') {
            // Ends the word it is glued to: "game.bas>output.txt" is game.bas plus a redirect.
            endWord();
            readingTarget = true;
        } else {
            word += ch;
            inWord = true;
        }
    }
    endWord();

    if (redirectTo)
        *redirectTo = target;
    return arguments;
}

namespace {

bool hasAccess(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// The first bytes of a regular file; empty when it cannot be read.
QByteArray fileHead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(256);
}

bool isElf(const QByteArray& head) { return head.startsWith("\x7f" "ELF"); }
bool hasShebang(const QByteArray& head) { return head.startsWith("#!"); }
bool looksLikeText(const QByteArray& head) { return !head.contains('\0'); }

// How a resolved program file is started.
struct Launch {
    int refusal = 0;         // non-zero: the code to report instead of starting
    QString program;
    QStringList leadingArguments;
    bool unknownFormat = false; // an exec failure then means "not a program"
};

// "#!/usr/bin/env bash -e" gives the interpreter and, as the kernel does, one argument.
Launch interpreterLaunch(const QByteArray& head, const QString& script)
{
    QByteArray line = head.mid(2);
    int end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    line = line.trimmed();
    Launch launch;
    int blank = line.indexOf(' ');
    launch.program = QString::fromLocal8Bit(blank < 0 ? line : line.left(blank));
    if (blank >= 0) {
        QByteArray rest = line.mid(blank + 1).trimmed();
        if (!rest.isEmpty())
            launch.leadingArguments << QString::fromLocal8Bit(rest);
    }
    launch.leadingArguments << script;
    if (launch.program.isEmpty())
        launch.refusal = kStartBadFormat;
    return launch;
}

Launch planLaunch(const QString& path)
{
    Launch launch;
    if (!isRegularFile(path)) {
        launch.refusal = kStartBadFormat;
        return launch;
    }
    const bool canRun = hasAccess(path, X_OK);
    const bool canRead = hasAccess(path, R_OK);
    const QByteArray head = canRead ? fileHead(path) : QByteArray();

    if (canRun) {
        launch.program = path;
        if (!canRead || isElf(head) || hasShebang(head))
            return launch;
        if (looksLikeText(head)) {
            // A script with its run bit but no "#!" line: shells hand such files to sh.
            launch.program = QStringLiteral("/bin/sh");
            launch.leadingArguments << path;
            return launch;
        }
        launch.unknownFormat = true; // another binary format may still be registered
        return launch;
    }

    if (!canRead || isElf(head)) {
        launch.refusal = kStartDenied;
        return launch;
    }
    if (hasShebang(head))
        return interpreterLaunch(head, path);
    if (looksLikeText(head)) {
        launch.program = QStringLiteral("/bin/sh");
        launch.leadingArguments << path;
        return launch;
    }
    launch.refusal = kStartBadFormat;
    return launch;
}

QProcessEnvironment childEnvironment(const StartRequest& request)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

// Empties the output file once; the child then appends both of its streams to it. A file that
// cannot be made in an existing folder is refused access; a missing folder is a bad path.
int prepareOutputFile(const QString& path)
{
    // Only a regular file takes the output: opening a pipe or a device would wait for the other
    // end, and the start with it.
    if (QFileInfo::exists(path) && !isRegularFile(path))
        return kStartDenied;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kStartSuccess;
    return QFileInfo(path).absoluteDir().exists() ? kStartDenied : kStartNoFolder;
}

// Sets process up to run request's program; the code to report instead when it cannot start.
int prepareProcess(const StartRequest& request, QProcess& process, bool* unknownFormat)
{
    if (!request.workingDir.isEmpty() && !QFileInfo(request.workingDir).isDir())
        return kStartNoFolder;

    const QProcessEnvironment env = childEnvironment(request);
    const QString path = resolveProgram(request.program, request.workingDir, env.value("PATH"));
    if (path.isEmpty())
        return kStartNotFound;

    Launch launch = planLaunch(path);
    if (launch.refusal != 0)
        return launch.refusal;

    process.setProgram(launch.program);
    process.setArguments(launch.leadingArguments + request.arguments);
    if (!request.workingDir.isEmpty())
        process.setWorkingDirectory(request.workingDir);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    *unknownFormat = launch.unknownFormat;
    return kStartSuccess;
}

class QtShell : public Shell {
public:
    bool openDefault(const QString& fileOrUrl) override
    {
        if (fileOrUrl.isEmpty())
            return false;
        QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath())
                                                : QUrl::fromUserInput(fileOrUrl);
        return url.isValid() && QDesktopServices::openUrl(url);
    }

    int startDetached(const StartRequest& request) override
    {
        QProcess process;
        bool unknownFormat = false;
        const int prepared = prepareProcess(request, process, &unknownFormat);
        if (prepared != kStartSuccess)
            return prepared;

        if (!request.outputFile.isEmpty()) {
            const QString output = QDir(request.workingDir.isEmpty() ? QDir::currentPath() : request.workingDir)
                                       .absoluteFilePath(request.outputFile);
            const int opened = prepareOutputFile(output);
            if (opened != kStartSuccess)
                return opened;
            process.setStandardOutputFile(output, QIODevice::Append);
            process.setStandardErrorFile(output, QIODevice::Append);
        }

        if (process.startDetached())
            return kStartSuccess;
        return unknownFormat ? kStartBadFormat : kStartOtherFailure;
    }

    CaptureResult runCaptured(const CaptureRequest& request, CaptureControl* control) override
    {
        CaptureResult result;
        QProcess process;
        bool unknownFormat = false;
        result.startCode = prepareProcess(request.start, process, &unknownFormat);
        if (result.startCode != kStartSuccess)
            return result;
        // collect() reads each stream by name, so no read channel needs choosing.
        const bool merged = request.standardOutput && request.standardError;
        if (merged)
            process.setProcessChannelMode(QProcess::MergedChannels);
        else if (request.standardOutput)
            process.setStandardErrorFile(QProcess::nullDevice());
        if (!request.standardOutput)
            process.setStandardOutputFile(QProcess::nullDevice());

        QByteArray collected;
        QEventLoop loop;
        auto collect = [&] {
            collected += process.readAllStandardOutput();
            // Merged, both streams arrive as standard output; asking for the other only warns.
            if (!merged)
                collected += process.readAllStandardError();
        };
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, collect);
        QObject::connect(&process, &QProcess::readyReadStandardError, &loop, collect);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                loop.quit();
        });
        if (control)
            control->setStop([&process] { process.kill(); });

        process.start();
        if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
            loop.exec();
        if (control)
            control->setStop({});

        if (process.error() == QProcess::FailedToStart) {
            result.startCode = unknownFormat ? kStartBadFormat : kStartOtherFailure;
            return result;
        }
        collect();
        result.text = decodeText(collected);
        result.exitCode = process.exitCode();
        result.cancelled = control && control->cancelled();
        return result;
    }
};

} // namespace

QString resolveProgram(const QString& program, const QString& workingDir, const QString& pathVariable)
{
    if (program.isEmpty())
        return {};
    if (program.contains(u'/')) {
        const QDir base(workingDir.isEmpty() ? QDir::currentPath() : workingDir);
        const QString path = QDir::cleanPath(base.absoluteFilePath(program));
        return QFileInfo::exists(path) ? path : QString();
    }

    const QString searchPath =
        pathVariable.isEmpty() ? QProcessEnvironment::systemEnvironment().value("PATH") : pathVariable;
    QString readableOnly;
    for (const QString& folder : searchPath.split(u':', Qt::SkipEmptyParts)) {
        const QString candidate = QDir(folder).absoluteFilePath(program);
        if (!isRegularFile(candidate))
            continue;
        if (hasAccess(candidate, X_OK))
            return candidate;
        if (readableOnly.isEmpty())
            readableOnly = candidate; // a script without its run bit still counts, after runnable ones
    }
    return readableOnly;
}

std::unique_ptr<Shell> createQtShell() { return std::make_unique<QtShell>(); }

void CaptureControl::cancel()
{
    m_cancelled = true;
    if (m_stop)
        m_stop();
}

std::optional<StartFailure> startFailureMessage(int code, const QString& program)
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
        return StartFailure{"No association for this file", program, MsgIcon::Information};
    const auto it = messages.constFind(code);
    if (it == messages.cend())
        return std::nullopt;
    return StartFailure{it.value(), "Error running " + program, MsgIcon::None};
}

} // namespace platform
