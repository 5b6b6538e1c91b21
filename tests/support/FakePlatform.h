#pragma once
// Scripted stand-ins for the platform services, and one fixture that installs them all.
//
//     ScopedFakePlatform fake;                       // fakes + a fresh program folder
//     fake.prompter().answer(platform::MsgAnswer::Yes);
//     fake.prompter().answerInput("name.bas");
//     ... run the code under test ...
//     QCOMPARE(fake.prompter().messages.size(), 1);
//
// A question the test did not script fails the test loudly instead of blocking.
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/PrintDialogs.h"
#include "platform/Prompter.h"
#include "platform/RegistryStore.h"
#include "platform/Environment.h"
#include "platform/Shell.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QPrinter;

struct AskedMessage {
    QString text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QString title;
};

struct AskedInput {
    QString prompt;
    QString title;
    QString defaultText;
    int selStart = 0;
    QString iconPath;
};

// Answers message() and input() from one FIFO script, in the order the questions come.
class FakePrompter : public platform::Prompter {
public:
    void answer(platform::MsgAnswer a) { m_script.append(a); }
    void answerInput(const QString& text) { m_script.append(text); }
    int pendingAnswers() const { return int(m_script.size()); }

    QList<AskedMessage> messages;  // every message box asked, in order
    QList<AskedInput> inputs;      // every input box asked, in order

    platform::MsgAnswer message(const QString& text, platform::MsgButtons buttons,
                                platform::MsgIcon icon, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText,
                  int selStart, const QString& iconPath) override;

private:
    QList<std::variant<platform::MsgAnswer, QString>> m_script;
};

class FakeClipboard : public platform::Clipboard {
public:
    QString contents;
    // Reads of the whole text, which on a real clipboard fetch it from the program owning it.
    mutable int textReads = 0;
    void clear() override { contents.clear(); }
    void setText(const QString& text) override { contents = text; }
    QString text() const override
    {
        ++textReads;
        return contents;
    }
    bool hasText() const override { return !contents.isEmpty(); }
};

struct FileDialogCall {
    bool save = false;
    platform::FileDialogRequest request;
};

// Answers open and save dialogs from one FIFO script; nullopt is the user cancelling.
class FakeFileDialogs : public platform::FileDialogs {
public:
    void answer(std::optional<QString> path) { m_script.append(std::move(path)); }
    int pendingAnswers() const { return int(m_script.size()); }
    QList<FileDialogCall> calls;

    std::optional<QString> openFile(QWidget* parent, const platform::FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const platform::FileDialogRequest& request) override;

private:
    std::optional<QString> next(bool save, const platform::FileDialogRequest& request);
    QList<std::optional<QString>> m_script;
};

// The printer writes a PDF file; the dialogs answer acceptPrint / acceptSetup.
class FakePrintDialogs : public platform::PrintDialogs {
public:
    explicit FakePrintDialogs(const QString& pdfPath);
    ~FakePrintDialogs() override;
    void setPdfPath(const QString& pdfPath);

    bool acceptPrint = true;
    bool acceptSetup = true;
    int printCalls = 0;
    int setupCalls = 0;
    QStringList printTitles;

    QPrinter& printer() override;
    bool print(QWidget* parent, const QString& title) override;
    bool printerSetup(QWidget* parent) override;

private:
    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_printer;  // made on first use: a printer needs a GUI application
};

// Time stands still until pause() moves it on; no wait really sleeps.
class FakeClock : public platform::Clock {
public:
    double now = 0;            // seconds since midnight
    QList<double> waits;       // every pause, in seconds, in order
    std::function<void(double)> onPause;  // runs inside each wait, like events arriving then

    double secondsSinceMidnight() const override { return now; }
    void pause(double seconds) override;
};


// Starts nothing: records what would be opened or started and answers from the fields.
class FakeShell : public platform::Shell {
public:
    QStringList opened;
    QList<platform::StartRequest> started;
    bool openResult = true;
    int startResult = platform::kStartSuccess;
    QList<platform::CaptureRequest> captured;
    platform::CaptureResult captureResult{platform::kStartSuccess, {}, 0, false};
    std::function<void(platform::CaptureControl*)> onCapture;  // runs while a capture "waits"

    bool openDefault(const QString& fileOrUrl) override;
    int startDetached(const platform::StartRequest& request) override;
    platform::CaptureResult runCaptured(const platform::CaptureRequest& request,
                                        platform::CaptureControl* control) override;
};

// The home folder and environment variables the program reads: a home of the test's own, and a
// copy of the real variables that a test may change.
class FakeEnvironment : public platform::Environment {
public:
    QString home;
    QMap<QString, QString> variables;

    QString homeFolder() const override { return home; }
    std::optional<QString> variable(const QString& name) const override;
};

// Installs every fake above, a registry in a temporary file and a fresh empty program folder;
// the destructor puts the Qt services and the real program folder back.
class ScopedFakePlatform {
public:
    ScopedFakePlatform();
    ~ScopedFakePlatform();
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;

    FakePrompter& prompter() { return *m_prompter; }
    FakeClipboard& clipboard() { return *m_clipboard; }
    FakeFileDialogs& fileDialogs() { return *m_fileDialogs; }
    FakePrintDialogs& printDialogs() { return *m_printDialogs; }
    FakeClock& clock() { return *m_clock; }
    FakeShell& shell() { return *m_shell; }
    FakeEnvironment& environment() { return *m_environment; }
    platform::RegistryStore& registry() { return *m_registry; }
    // The file the registry store keeps its values in.
    QString registryPath() const;

    // The temporary program folder (exists, empty at the start).
    QString programFolder() const;
    // A scratch folder for the test's own files, outside the program folder.
    QString scratchFolder() const;
    // The file the printer writes.
    QString pdfPath() const;

private:
    QTemporaryDir m_root;
    FakePrompter* m_prompter;
    FakeClipboard* m_clipboard;
    FakeFileDialogs* m_fileDialogs;
    FakePrintDialogs* m_printDialogs;
    FakeClock* m_clock;
    FakeShell* m_shell;
    FakeEnvironment* m_environment;
    platform::RegistryStore* m_registry;
};
