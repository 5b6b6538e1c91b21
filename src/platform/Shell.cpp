#include "platform/Shell.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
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

// The pipe a captured child writes into: the child gets the write end, and this program reads
// the other without ever waiting on it.
class OutputPipe {
public:
    OutputPipe() = default;
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;
    ~OutputPipe();

    bool open();
    int readEnd() const { return m_read; }
    int writeEnd() const { return m_write; }
    // Once the child holds the write end, this program lets go of it: the pipe then closes when
    // the child and all it started have closed theirs.
    void closeWriteEnd();
    // Appends what the pipe holds now, up to about limit bytes; false once the pipe has closed
    // (or cannot be read), true while it is open.
    bool read(QByteArray& into, qsizetype limit);

private:
    static void closeEnd(int& end);
    int m_read = -1;
    int m_write = -1;
};

// Each line of bytes (with its line end) as UTF-8 when it is valid UTF-8, else as
// Windows-1252; all of it in one go when it is valid UTF-8 as a whole, as it usually is.
QString decodeLines(QByteArrayView bytes)
{
    if (isValidUtf8(bytes))
        return utf8Text(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        while (end < bytes.size() && (bytes[end] == '\n' || bytes[end] == '\r'))
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        text += isValidUtf8(line) ? utf8Text(line) : decodeWindows1252(line.toByteArray());
        start = end;
    }
    return text;
}

// Output from its first byte: a byte-order mark there is no text.
QString decodeFromStart(QByteArrayView bytes)
{
    return decodeLines(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Where the kept part of bytes starts when at most the last `keep` of them stay: right at the
// cut when a line starts there; else after the line the cut falls in, where another line
// starts; else (the part holds no line start at all) at the first whole UTF-8 character.
qsizetype keptStart(QByteArrayView bytes, qsizetype keep)
{
    if (bytes.size() <= keep)
        return 0;
    const qsizetype cut = bytes.size() - keep;
    const bool betweenCrAndLf = bytes[cut - 1] == '\r' && bytes[cut] == '\n';
    if (isLineEnd(bytes[cut - 1]) && !betweenCrAndLf)
        return cut;
    qsizetype end = cut;
    while (end < bytes.size() && !isLineEnd(bytes[end]))
        ++end;
    if (end < bytes.size()) {
        const qsizetype next = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        if (next < bytes.size())
            return next;
    }
    qsizetype start = cut;
    while (start < bytes.size() && start < cut + 3 && (uchar(bytes[start]) & 0xC0) == 0x80)
        ++start;
    return start;
}

// What a captured child writes, of which only the most recent kKeptOutput bytes stay, however
// much it writes; they are decoded once the output has closed.
class CapturedText {
public:
    void add(QByteArrayView bytes)
    {
        m_bytes += bytes;
        // Trimmed now and then rather than at every read, so each byte is moved about once;
        // the byte before the kept part stays, to tell whether a line starts after it.
        if (m_bytes.size() > 2 * kKeptOutput) {
            const qsizetype drop = m_bytes.size() - kKeptOutput - 1;
            m_bytes.remove(0, drop);
            m_dropped += drop;
        }
    }
    // The kept text, the last line included whether or not it was ended; dropped gets the
    // number of bytes before it.
    QString finish(qint64* dropped)
    {
        const qsizetype start = keptStart(m_bytes, kKeptOutput);
        *dropped = m_dropped + start;
        const QByteArrayView kept = QByteArrayView(m_bytes).sliced(start);
        return *dropped == 0 ? decodeFromStart(kept) : decodeLines(kept);
    }

private:
    QByteArray m_bytes;
    qint64 m_dropped = 0;
};

// A captured child's process object. A child that closed its output and runs on is left to
// itself when the program ends, as a program the compile started in the background (the
// emulator, say) should be: its object is let go of without ending it.
class CapturedProcess : public QProcess {
public:
    bool endedByUs = false;   // stopped, or ended as the program went: only to be collected
    // The object forgets the child, which runs on: it can then go without ending the child.
    void letGo() { setProcessState(QProcess::NotRunning); }
};

class QtShell : public Shell {
public:
    QtShell() = default;
    QtShell(const QtShell&) = delete;
    QtShell& operator=(const QtShell&) = delete;
    ~QtShell() override;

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
        auto process = std::make_unique<CapturedProcess>();
        bool unknownFormat = false;
        result.startCode = prepareProcess(request.start, *process, &unknownFormat);
        if (result.startCode != kStartSuccess)
            return result;
        OutputPipe pipe;
        if (!pipe.open()) {
            result.startCode = kStartOtherFailure;
            return result;
        }

        // The child writes into a pipe of our own, not QProcess's: the capture then lasts until
        // every process holding the pipe has closed it, not only until the child exits. The
        // child leads a process group of its own, so that a stop reaches all it started.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        const int childEnd = pipe.writeEnd();
        const bool toOutput = request.standardOutput;
        const bool toError = request.standardError;
        process->setChildProcessModifier([childEnd, toOutput, toError] {
            ::setpgid(0, 0);
            if (toOutput)
                ::dup2(childEnd, STDOUT_FILENO);
            if (toError)
                ::dup2(childEnd, STDERR_FILENO);
        });
        process->start();
        const qint64 group = process->processId();
        if (group > 0)
            ::setpgid(pid_t(group), pid_t(group)); // as the child does: the group exists before any stop
        pipe.closeWriteEnd();

        QByteArray chunk;
        CapturedText collected;
        auto readPipe = [&](qsizetype limit) {
            const bool stillOpen = pipe.read(chunk, limit);
            collected.add(chunk);
            chunk.clear();
            return stillOpen;
        };
        bool open = true;
        bool stopped = false;
        QEventLoop loop;
        // A child that closed its output but runs on is no longer waited for after a moment
        // (it is kept until it ends); the moment lets the usual child, which exits as its
        // output closes, report how it ended.
        QTimer lingering;
        lingering.setSingleShot(true);
        lingering.setInterval(1000);
        auto settle = [&] {
            if (open)
                return;
            if (process->state() == QProcess::NotRunning)
                loop.quit();
            else if (process->state() == QProcess::Running && !lingering.isActive())
                lingering.start();
        };
        QSocketNotifier notifier(pipe.readEnd(), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
            if (!readPipe(kReadPerTurn)) {
                open = false;
                notifier.setEnabled(false);
                settle();
            }
        });
        QObject::connect(process.get(), &QProcess::started, &loop, settle);
        QObject::connect(process.get(), &QProcess::finished, &loop, settle);
        QObject::connect(process.get(), &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                loop.quit();
        });
        QObject::connect(&lingering, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (control)
            control->setStop([&] {
                stopped = true;
                endGroup(group, *process);
                loop.quit();
            });
        if (process->state() != QProcess::NotRunning)
            loop.exec();
        if (control)
            control->setStop({});

        if (process->error() == QProcess::FailedToStart) {
            result.startCode = unknownFormat ? kStartBadFormat : kStartOtherFailure;
            return result;
        }
        if (open) {
            // Stopped, or the program is ending while the output is still open: nothing the
            // compile started runs on. What was written before the end is kept (a bounded read:
            // a process that left the group may still be writing).
            if (!stopped)
                endGroup(group, *process);
            readPipe(kReadPerTurn);
        }
        process->endedByUs = stopped || open;
        result.text = collected.finish(&result.droppedBytes);
        result.cancelled = control && control->cancelled();
        if (process->state() == QProcess::NotRunning)
            result.exitCode = process->exitCode();
        else
            keepUntilFinished(std::move(process));
        return result;
    }

private:
    static constexpr qsizetype kReadPerTurn = 1 << 20;
    // How long the shell waits, as it goes, for an ended child to be collected.
    static constexpr int kCollectWaitMs = 5000;

    // Ends every process of the group the child leads.
    static void endGroup(qint64 group, QProcess& process)
    {
        if (group > 0)
            ::kill(-pid_t(group), SIGKILL);
        // A child that left the group is still ours to end.
        if (process.state() != QProcess::NotRunning)
            process.kill();
    }

    // A child still running when its capture ends (stopped but not yet collected, or running
    // on after closing its output) is kept until it has ended and is collected then.
    void keepUntilFinished(std::unique_ptr<CapturedProcess> process)
    {
        CapturedProcess* running = process.release();
        running->setParent(&m_kept);
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    }

    QObject m_kept; // the children kept until they end
};

QtShell::~QtShell()
{
    // The shell goes as the program ends. A child this program ended is collected before its
    // object goes with m_kept; one that closed its output and runs on is left to run.
    for (auto* process : m_kept.findChildren<CapturedProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        if (process->endedByUs)
            process->waitForFinished(kCollectWaitMs);
        else
            process->letGo();
    }
}

OutputPipe::~OutputPipe()
{
    closeEnd(m_read);
    closeEnd(m_write);
}

bool OutputPipe::open()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    m_read = ends[0];
    m_write = ends[1];
    ::fcntl(m_read, F_SETFL, ::fcntl(m_read, F_GETFL) | O_NONBLOCK);
    return true;
}

void OutputPipe::closeWriteEnd() { closeEnd(m_write); }

bool OutputPipe::read(QByteArray& into, qsizetype limit)
{
    char buffer[64 * 1024];
    qsizetype got = 0;
    while (got < limit) {
        const ssize_t n = ::read(m_read, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            got += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

void OutputPipe::closeEnd(int& end)
{
    if (end >= 0)
        ::close(end);
    end = -1;
}

} // namespace

QString decodeCapturedOutput(const QByteArray& bytes) { return decodeFromStart(bytes); }

QString decodeCapturedOutput(const QList<QByteArray>& pieces)
{
    CapturedText text;
    for (const QByteArray& piece : pieces)
        text.add(piece);
    qint64 dropped = 0;
    return text.finish(&dropped);
}

OutputFileRead readOutputFile(const QString& path)
{
    OutputFileRead read;
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return read;
    // Only the end is read, the byte before it included, however large the file is or grows.
    const qint64 from = std::max<qint64>(0, file.size() - kKeptOutput - 1);
    if (!file.seek(from))
        return read;
    const QByteArray tail = file.read(kKeptOutput + 1);
    if (file.error() != QFileDevice::NoError)
        return read;
    const qsizetype start = keptStart(tail, kKeptOutput);
    read.droppedBytes = from + start;
    read.text = decodeText(tail.sliced(start));
    read.ok = true;
    return read;
}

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
