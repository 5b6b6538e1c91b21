/*
 * Implements the recording, scripted platform services used by tests, and the fixture that
 * installs them. Each service first appends the request to a public list, then answers from a FIFO
 * script or from fields the test sets. A message box, input box or file dialog with no matching
 * answer at the front of its script does not block: failUnscripted records a test failure and the
 * caller returns a cancelling answer. ScopedFakePlatform makes a temporary root with program and
 * scratch folders and hands each service to its platform setter, keeping a raw pointer for the
 * test. Its destructor passes null to every setter.
 */
#include "support/FakePlatform.h"

#include <QProcessEnvironment>

#include "platform/Platform.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>

namespace {
// Marks the running test failed without blocking; the caller then returns a cancelling answer.
void failUnscripted(const QString& what)
{
    // Encoded as bytes because both qCritical and QTest::qFail take C strings.
    const QByteArray message = ("Unscripted " + what).toUtf8();
    qCritical("%s", message.constData());
    // qFail marks the failure but does not return from the test function, so the caller goes on
    // and must return an answer itself.
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}
} // namespace

platform::MsgAnswer FakePrompter::message(const QString& text, platform::MsgButtons buttons,
                                          platform::MsgIcon icon, const QString& title)
{
    // Recorded before the script is checked, so even an unscripted message appears in messages.
    messages.append({text, buttons, icon, title});
    // An input answer at the front does not answer a message: it counts as unscripted and stays
    // queued.
    if (m_script.isEmpty() || !std::holds_alternative<platform::MsgAnswer>(m_script.first())) {
        failUnscripted(QStringLiteral("message box: \"%1\"").arg(text));
        // Ok for an Ok-only box, Cancel for any other set of buttons, YesNo included.
        return buttons == platform::MsgButtons::Ok ? platform::MsgAnswer::Ok
                                                   : platform::MsgAnswer::Cancel;
    }
    return std::get<platform::MsgAnswer>(m_script.takeFirst());
}

QString FakePrompter::input(const QString& prompt, const QString& title, const QString& defaultText,
                            int selStart, const QString& iconPath)
{
    inputs.append({prompt, title, defaultText, selStart, iconPath});
    if (m_script.isEmpty() || !std::holds_alternative<QString>(m_script.first())) {
        failUnscripted(QStringLiteral("input box: \"%1\"").arg(prompt));
        // An empty text is returned as the cancelling input.
        return QString();
    }
    return std::get<QString>(m_script.takeFirst());
}

std::optional<QString> FakeFileDialogs::openFile(QWidget*, const platform::FileDialogRequest& request)
{
    return next(false, request);
}

std::optional<QString> FakeFileDialogs::saveFile(QWidget*, const platform::FileDialogRequest& request)
{
    return next(true, request);
}

// Shared by both dialogs; the save flag keeps the two kinds apart in calls.
std::optional<QString> FakeFileDialogs::next(bool save, const platform::FileDialogRequest& request)
{
    calls.append({save, request});
    if (m_script.isEmpty()) {
        failUnscripted(QStringLiteral("%1 dialog: \"%2\"")
                           .arg(save ? QStringLiteral("save") : QStringLiteral("open"), request.title));
        return std::nullopt;
    }
    // A scripted nullopt comes back as a cancelled dialog.
    return m_script.takeFirst();
}

FakePrintDialogs::FakePrintDialogs(const QString& pdfPath) : m_pdfPath(pdfPath) {}

FakePrintDialogs::~FakePrintDialogs() = default;

// Updates a printer already made; otherwise only stores the path that printer() will use when it
// makes one.
void FakePrintDialogs::setPdfPath(const QString& pdfPath)
{
    m_pdfPath = pdfPath;
    if (m_printer)
        m_printer->setOutputFileName(pdfPath);
}

// Made on first use and then kept, so every caller gets the same printer, writing PDF to the
// current path.
QPrinter& FakePrintDialogs::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfPath);
    }
    return *m_printer;
}

// Prints nothing: counts the call, records the title and returns acceptPrint.
bool FakePrintDialogs::print(QWidget*, const QString& title)
{
    ++printCalls;
    printTitles << title;
    return acceptPrint;
}

bool FakePrintDialogs::printerSetup(QWidget*)
{
    ++setupCalls;
    return acceptSetup;
}

void FakeClock::pause(double seconds)
{
    waits.append(seconds);
    // Pending events run once, as in a real wait.
    QCoreApplication::processEvents();
    // Time moves only after the pending events ran, so they see the old time and onPause sees the
    // new one: now 10 and pause(2.5) give 12.5 inside onPause.
    now += seconds;
    if (onPause)
        onPause(seconds);
}

bool FakeShell::openDefault(const QString& fileOrUrl)
{
    opened << fileOrUrl;
    return openResult;
}

int FakeShell::startDetached(const platform::StartRequest& request)
{
    started.append(request);
    return startResult;
}

platform::CaptureResult FakeShell::runCaptured(const platform::CaptureRequest& request,
                                               platform::CaptureControl* control)
{
    captured.append(request);
    // Runs before the result is built, so it can cancel through the control and have that
    // reported.
    if (onCapture)
        onCapture(control);
    platform::CaptureResult result = captureResult;
    // The cancel flag comes from the control, never from captureResult, and is false when no
    // control is given.
    result.cancelled = control && control->cancelled();
    return result;
}

std::optional<QString> FakeEnvironment::variable(const QString& name) const
{
    const auto it = variables.constFind(name);
    // nullopt keeps a missing variable apart from one set to an empty value.
    if (it == variables.cend())
        return std::nullopt;
    return it.value();
}

ScopedFakePlatform::ScopedFakePlatform()
{
    QDir root(m_root.path());
    root.mkpath(QStringLiteral("program"));
    root.mkpath(QStringLiteral("scratch"));
    // The program folder is set before any service is installed.
    platform::setProgramFolder(programFolder());

    auto prompter = std::make_unique<FakePrompter>();
    auto clipboard = std::make_unique<FakeClipboard>();
    auto fileDialogs = std::make_unique<FakeFileDialogs>();
    auto printDialogs = std::make_unique<FakePrintDialogs>(pdfPath());
    auto clock = std::make_unique<FakeClock>();
    auto shell = std::make_unique<FakeShell>();
    auto registry = std::make_unique<platform::FileRegistryStore>(registryPath());
    // Pointers are taken before each unique_ptr is moved into the platform, which empties it; they
    // stay valid while the services stay installed.
    m_prompter = prompter.get();
    m_clipboard = clipboard.get();
    m_fileDialogs = fileDialogs.get();
    m_printDialogs = printDialogs.get();
    m_clock = clock.get();
    m_shell = shell.get();
    m_registry = registry.get();
    platform::setPrompter(std::move(prompter));
    platform::setClipboard(std::move(clipboard));
    platform::setFileDialogs(std::move(fileDialogs));
    platform::setPrintDialogs(std::move(printDialogs));
    platform::setClock(std::move(clock));
    platform::setShell(std::move(shell));
    platform::setRegistry(std::move(registry));

    auto environment = std::make_unique<FakeEnvironment>();
    // Under the temporary root but not created here, unlike the program and scratch folders.
    environment->home = m_root.filePath(QStringLiteral("home"));
    const QProcessEnvironment real = QProcessEnvironment::systemEnvironment();
    // Copies every real variable, so code that reads the environment still finds them, and a test
    // may change them freely.
    for (const QString& name : real.keys())
        environment->variables.insert(name, real.value(name));
    m_environment = environment.get();
    platform::setEnvironment(std::move(environment));
}

ScopedFakePlatform::~ScopedFakePlatform()
{
    // Every setter gets null in this body; the temporary root, a member, is removed only after the
    // body has run.
    platform::setPrompter(nullptr);
    platform::setClipboard(nullptr);
    platform::setFileDialogs(nullptr);
    platform::setPrintDialogs(nullptr);
    platform::setClock(nullptr);
    platform::setShell(nullptr);
    platform::setRegistry(nullptr);
    platform::setEnvironment(nullptr);
    platform::setProgramFolder(QString());
}

// All four paths lie inside the temporary root, so they vanish with it.
QString ScopedFakePlatform::programFolder() const { return m_root.filePath(QStringLiteral("program")); }
QString ScopedFakePlatform::scratchFolder() const { return m_root.filePath(QStringLiteral("scratch")); }
QString ScopedFakePlatform::registryPath() const { return m_root.filePath(QStringLiteral("registry.json")); }
QString ScopedFakePlatform::pdfPath() const { return m_root.filePath(QStringLiteral("printed.pdf")); }
