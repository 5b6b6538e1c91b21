#pragma once
#include <memory>
// Starting outside programs and opening files or addresses with their default handler.
// Arguments are always a list, never a shell command string.
#include <QMap>
#include <QString>
#include <QStringList>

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

class Shell {
public:
    virtual ~Shell() = default;
    // Open a file or web address with its default handler. Returns true when handed over.
    virtual bool openDefault(const QString& fileOrUrl) = 0;
    // Start a program detached (the program does not wait for it). Returns a code as above.
    virtual int startDetached(const StartRequest& request) = 0;
};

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
