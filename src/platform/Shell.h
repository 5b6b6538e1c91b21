#pragma once
// Starting outside programs and opening files or addresses with their default handler.
// Arguments are always a list, never a shell command string.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Prompter.h"

namespace platform {

struct StartRequest {
    QString program;             // a path, or a bare name looked up on PATH
    QStringList arguments;
    QString workingDir;          // empty: the current folder
    QMap<QString, QString> environment;  // added to (or replacing in) the inherited environment
    QString outputFile;          // non-empty: emptied once, then stdout and stderr appended to it
};

// Result codes of a start, as the classic shell-execute numbers: above 32 is success.
// 2 = program not found (or a bare name not on PATH), 3 = working folder missing,
// 5 = permission denied, 11 = neither executable nor a script, 0 = any other failure.
constexpr int kStartNotFound = 2;
constexpr int kStartNoFolder = 3;
constexpr int kStartDenied = 5;
constexpr int kStartBadFormat = 11;
constexpr int kStartOtherFailure = 0;
constexpr int kStartSuccess = 42;

// A run whose output the program collects. The request's outputFile is not used.
struct CaptureRequest {
    StartRequest start;
    bool standardOutput = true;  // collect the child's standard output
    bool standardError = true;   // collect its standard error (with both, in the order written)
};

// Of what a program writes, the program keeps the most recent bytes, this many at most: a
// compiler may write without end, and what it wrote last (its errors, its summary) is what the
// user needs. The kept part starts with a whole line where a line starts within it.
constexpr qsizetype kKeptOutput = 4 * 1024 * 1024;

struct CaptureResult {
    int startCode = kStartOtherFailure;  // as a detached start: above 32 when the child ran
    QString text;       // the kept part of what the child wrote, decoded by decodeCapturedOutput
    int exitCode = 0;   // when the child had ended as its output closed; else 0
    bool cancelled = false;  // the user stopped the child
    qint64 droppedBytes = 0; // what the child wrote before the kept part
};

// What a captured child wrote, as text: all of it as UTF-8 when it is valid UTF-8, otherwise
// each line (with its line end) as UTF-8 when valid, else as Windows-1252.
QString decodeCapturedOutput(const QByteArray& bytes);
// The same for output as a run hands it over, in pieces cut anywhere: for up to kKeptOutput
// bytes in all, the text is the same as for the pieces' bytes decoded whole.
QString decodeCapturedOutput(const QList<QByteArray>& pieces);

// The output a program wrote to a file (a parameter string's ">name"): the kept part of the
// file's bytes, decoded as a text file.
struct OutputFileRead {
    bool ok = false;          // false: missing, not a regular file, or unreadable
    QString text;
    qint64 droppedBytes = 0;  // the bytes in front of the kept part
};
OutputFileRead readOutputFile(const QString& path);

// Hands the user a way to stop a captured run while it waits: cancel() ends the child and all it
// started, and the run returns with what was collected so far.
class CaptureControl {
public:
    void cancel();
    bool cancelled() const { return m_cancelled; }
    // Used by the shell while the run lasts.
    void setStop(std::function<void()> stop) { m_stop = std::move(stop); }

private:
    std::function<void()> m_stop;
    bool m_cancelled = false;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Open a file or web address with its default handler. Returns true when handed over.
    virtual bool openDefault(const QString& fileOrUrl) = 0;
    // Start a program detached (the program does not wait for it). Returns a code as above.
    virtual int startDetached(const StartRequest& request) = 0;
    // Runs a program and collects its output until the output closes: when the program and
    // everything it started that holds the output have closed it, not when the program exits.
    // Window events keep running while it waits, so the window stays responsive; control
    // (optional) lets the user stop the run, which ends the program and every process it
    // started (they share a process group of their own). A run that ends while the output is
    // still open, as when the program is closing, ends them the same way. A child still
    // running when the run returns is kept until it ends; when the shell goes, as the program
    // ends, it is ended the same way.
    virtual CaptureResult runCaptured(const CaptureRequest& request, CaptureControl* control = nullptr) = 0;
};

// The message a start result asks for, shared by every window that starts programs; nullopt
// when the result counts as success. Titled "Error running <program>" (code 31: the program).
struct StartFailure {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
};
std::optional<StartFailure> startFailureMessage(int code, const QString& program);

// Splits a parameter string into arguments: blanks separate, double quotes group. An unquoted
// ">name" (also glued to the word before it) is taken out and returned in redirectTo.
QStringList splitParameters(const QString& parameters, QString* redirectTo = nullptr);

// The file a program name stands for: a name with a "/" is taken against workingDir (the
// current folder when empty); a bare name is looked up on pathVariable (the inherited PATH
// when empty). Empty when nothing is found.
QString resolveProgram(const QString& program, const QString& workingDir,
                       const QString& pathVariable = QString());

// The Qt-backed implementation the program uses.
std::unique_ptr<Shell> createQtShell();

} // namespace platform
