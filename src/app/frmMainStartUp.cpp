// Start-up and shut-down of the main window: the load, the start-up sequence with the
// command line, the close request, closing all documents, the unload and File > Exit.
#include "app/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/DocTabStrip.h"
#include "platform/Steps.h"
#include "app/frmDoc.h"
#include "app/modAPI.h"
#include "platform/modGeneral.h"
#include "app/modApp.h"
#include "app/modPlugin.h"
#include "app/modRecent.h"
#include "app/modReg.h"
#include "build/frmOutput.h"
#include "platform/DockHost.h"
#include "platform/NameBytes.h"
#include "platform/ProgramFolder.h"
#include "platform/editor/EditorCommands.h"
#include "platform/editor/EditorGlobals.h"
#include "quicknav/frmNav.h"
#include "quicknav/modTags.h"

// What the dock holds as the Debug Output panel from the start: the panel's form is made in it
// when the panel first shows or the form is first asked for. The panel is hidden at start-up,
// and making its form (its box takes a font of its own) would only delay the window's first show.
class OutputPanelHost : public QWidget {
public:
    OutputPanelHost(QWidget* parent, std::function<void(frmOutput*)> made)
        : QWidget(parent), m_made(std::move(made))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    frmOutput* form()
    {
        if (!m_form) {
            m_form = new frmOutput(this);
            layout()->addWidget(m_form);
            // Made while the panel shows, the form is not shown with it.
            m_form->show();
            TakeHostsFocusPlace();
            m_made(m_form);
        }
        return m_form;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            form();
        return QWidget::event(event);
    }

private:
    // The Tab key reaches the form's controls where it did when the form was made at start-up:
    // where the host stands in the focus order, after the Quick Nav panel and before the
    // documents. A widget made later would come last.
    void TakeHostsFocusPlace()
    {
        QWidget* before = previousInFocusChain();
        while (before != this && before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        QList<QWidget*> stops;
        for (QWidget* next = m_form->nextInFocusChain(); m_form->isAncestorOf(next);
             next = next->nextInFocusChain()) {
            if (next->focusPolicy() != Qt::NoFocus)
                stops.append(next);
        }
        for (QWidget* stop : std::as_const(stops)) {
            QWidget::setTabOrder(before, stop);
            before = stop;
        }
    }

    std::function<void(frmOutput*)> m_made;
    frmOutput* m_form = nullptr;
};

namespace {
std::function<void(int)> s_startUpProbe;
std::function<void()> s_endProgram = [] { QCoreApplication::quit(); };
} // namespace

void frmMain::SetStartUpProbe(std::function<void(int)> probe)
{
    s_startUpProbe = std::move(probe);
}

void frmMain::SetEndProgram(std::function<void()> end)
{
    s_endProgram = end ? std::move(end) : [] { QCoreApplication::quit(); };
}

QByteArray frmMain::CommandLineFromArguments(int argc, const char* const argv[])
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(argv[i]);
    return arguments.join(' ');
}

QByteArray frmMain::PathFromCommandLine(const QByteArray& commandLine)
{
    QByteArray path = commandLine;
    if (commandLine.startsWith('"'))
        path.remove(0, 1);
    if (commandLine.endsWith('"'))
        path.chop(1);
    return path;
}

void frmMain::Form_Load()
{
    runStep([&] { modGeneral::FlatBorder(m_tb); });
    runStep([&] { StartUp(); });
    runStep([&] { m_tbMacro->hide(); });
}

void frmMain::StartUp()
{
    const std::function<void()> steps[] = {
        [] { platform::EditorGlobals::instance(); },
        [&] { m_dock->AttachToFrame(this); },
        [&] {
            m_nav = new frmNav(this);
            m_dock->AddPanel(m_nav, 1, 3, "frmNav", 38);
        },
        [&] {
            // The panel's caption comes with its form.
            m_outputHost = new OutputPanelHost(this, [this](frmOutput* form) {
                if (QDockWidget* dock = m_dock->dockFor(QStringLiteral("frmOutput")))
                    dock->setWindowTitle(form->windowTitle());
            });
            m_dock->AddPanel(m_outputHost, 1, 2, "frmOutput", 40);
        },
        [] { modTags::LoadTags(); },
        [&] { m_dock->CompletePanelSetup(); },
        [&] { m_dock->HidePanel(static_cast<QWidget*>(m_outputHost)); },
        [&] { m_tb->removeTab(0); },
        [&] { LoadMacros(); },
        [&] { modReg::LoadWindowSettings(*this); },
        // The settings carrier is never shown, and takes the stored settings as it loads
        // whenever it is first needed (the editor options, saving them), so the start does
        // not spend an editor on it before the window shows.
        [] {
            if (frmDoc* carrier = modApp::LoadedSettingsEditor())
                modReg::ApplyEditorSettings(*carrier->rt);
        },
        [&] { modReg::LoadViewOptions(this); },
        [] { modAPI::SetBuiltInFileTypes(); },
        [&] { modApp::LoadLanguages([this](const QString& caption) { AddLanguageItem(caption); }); },
        [] { modPlugin::LoadTemplates(); },
        [] { modApp::LoadRecentFiles(); },
        [&] { modPlugin::LoadPlugins(*this); },
        [&] { RemoveEditorKeyBindings(); },
        [&] { OpenCommandLineFile(); },
        [] { modApp::UnloadCancelled = false; },
    };
    int number = 0;
    for (const auto& step : steps) {
        ++number;
        runStep([&] {
            if (s_startUpProbe)
                s_startUpProbe(number);
            step();
        });
    }
}

frmOutput* frmMain::output()
{
    return m_outputHost ? m_outputHost->form() : nullptr;
}

void frmMain::RemoveEditorKeyBindings()
{
    platform::EditorGlobals& globals = platform::EditorGlobals::instance();
    for (int command : platform::editorcommands::UnboundCommands) {
        const int count = globals.CountCommandKeys(command);
        for (int n = count - 1; n >= 0; --n)
            globals.RemoveKeyBinding(globals.GetCommandKey(command, n));
    }
}

void frmMain::OpenCommandLineFile()
{
    if (m_commandLine.isEmpty()) {
        modApp::NewDocument(QString());
        return;
    }
    const QByteArray path = PathFromCommandLine(m_commandLine);
    if (path.isEmpty())
        return;
    // A name no string reaches would come back as a look-alike: a file that does not exist,
    // offered for creation.
    const std::optional<QString> name = platform::reachableName(path);
    if (!name) {
        platform::sayNotUtf8(QStringLiteral("file"), path);
        return;
    }
    modApp::OpenDocument(platform::makeAbsolute(*name));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmMain::Form_QueryUnload()
{
    if (modApp::CurrentDoc != 0) {
        CloseAllDocuments();
        if (modApp::UnloadCancelled) {
            modApp::UnloadCancelled = false;
            return false;
        }
    }
    // Documents still open close with the main window, each asking as when closed alone.
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot) {
        frmDoc* doc = modApp::DocumentAt(slot);
        if (doc && !doc->close()) {
            modApp::UnloadCancelled = false;
            return false;
        }
    }
    return true;
}

void frmMain::CloseAllDocuments()
{
    runStep([] { modApp::UnloadCancelled = false; });
    // Drawing stays frozen while the documents close, and is released in every case.
    setUpdatesEnabled(false);
    runStep([] {
        for (int slot = 1; slot <= modApp::SlotCount(); ++slot) {
            if (frmDoc* doc = modApp::DocumentAt(slot))
                runStep([&] { doc->close(); });
            if (modApp::UnloadCancelled)
                break;
        }
    });
    setUpdatesEnabled(true);
}

void frmMain::Form_Unload()
{
    m_unloaded = true;
    // The macros are kept for the next run as Save Macro's keeps them.
    mnuSave_Click();
    runStep([&] { modReg::SaveWindowSettings(*this); });
    runStep([&] { modReg::SaveViewOptions(*this); });
}

void frmMain::exit_Click()
{
    if (!close())
        return;
    EndProgram();
}

void frmMain::EndWithoutAsking()
{
    // What the build started ends first, whatever happens after.
    if (auto* running = findChild<frmOutput*>())
        runStep([&] { running->cmdStop_Click(); });
    // Each document closes as a No to its save question would close it.
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot)
        if (frmDoc* doc = modApp::DocumentAt(slot))
            doc->Changed = false;
    runStep([&] { close(); });
    // A close already under way (File > Exit waiting on a save question) lets this one
    // return at once, and is then cancelled by that question: the unload is done here.
    if (!m_unloaded)
        Form_Unload();
    EndProgram();
}

void frmMain::EndProgram()
{
    modApp::UnloadSettingsEditor();
    s_endProgram();
}
