#include "app/frmDoc.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>

#include "app/DocTabStrip.h"
#include "app/MenuStates.h"
#include "app/StandardToolbar.h"
#include "platform/Steps.h"
#include "app/MainFrame.h"
#include "app/modApp.h"
#include "app/modReg.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"

using modApp::CurrentDoc;

frmDoc::frmDoc(Role role, QWidget* parent) : QMdiSubWindow(parent), m_role(role)
{
    setObjectName(role == Role::SettingsCarrier ? "SettingsEditor" : "frmDoc");
    setAttribute(Qt::WA_DeleteOnClose, role == Role::Document);
    setWindowTitle("Untitled");
    setWindowIcon(StandardToolbar::TabImage(1));
    rt = new platform::EditorControl(this);
    rt->setObjectName("rt");
    // The editor fills the whole client area (the sub-window lays its widget out itself).
    setWidget(rt);
    // Files dragged onto the editor open as documents, as when dropped on the main window, once
    // the drop has returned: the open routine's questions must not hold the program the files
    // were dragged from.
    connect(rt, &platform::EditorControl::FilesDropped, this, [](const QList<QUrl>& urls) {
        if (MainFrame* frame = mainFrame())
            frame->OpenDroppedFiles(urls);
    }, Qt::QueuedConnection);
    // Print jobs are named after the document.
    rt->SetDocumentTitle(windowTitle());
    connect(this, &QWidget::windowTitleChanged, rt, &platform::EditorControl::SetDocumentTitle);
    connect(rt, &platform::EditorControl::TextChanged, this, &frmDoc::rt_TextChanged);
    connect(rt, &platform::EditorControl::SelectionChanged, this, &frmDoc::rt_SelectionChanged);
    connect(rt, &platform::EditorControl::GotFocus, this, &frmDoc::rt_GotFocus);
    connect(rt, &platform::EditorControl::MouseButton, this, &frmDoc::rt_MouseButton);
    Form_Load();
}

frmDoc::~frmDoc() = default;

int frmDoc::Slot() const
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    return ok ? slot : 0;
}

QString frmDoc::Caption() const
{
    return windowTitle();
}

void frmDoc::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void frmDoc::Form_Load()
{
    MainFrame* frame = mainFrame();
    runStep([&] {
        if (m_role == Role::Document && modApp::NewDocSlot >= 1 && frame) {
            const int slot = modApp::NewDocSlot;
            const int index = qBound(0, slot - 1, frame->tb()->count());
            frame->tb()->InsertTab(index, "key" + QString::number(slot), Caption(),
                                   StandardToolbar::TabImage(1));
        }
    });
    runStep([&] { modReg::ApplyEditorSettings(*rt); });
    runStep([&] { modReg::LoadViewOptions(frame); });
    runStep([&] {
        ClearLineHistory();
        m_lineHistory.append(0);
        m_historyPosition = 1;
    });
    runStep([&] { rt->SetWhitespaceVisible(modApp::ShowWhitespace); });
}

void frmDoc::Form_Activate()
{
    if (m_role != Role::Document || m_unloaded)
        return;
    runStep([] {
        if (frmDoc* active = modApp::ActiveDocument())
            active->rt->SetLanguageName("basic");
    });
    runStep([&] { CurrentDoc = qint16(Slot()); });
    runStep([&] { RefreshTab(true); });
    runStep([&] {
        EnableMacroButtons();
        EnableDocumentMenus();
        EnableDocumentButtons();
        UpdateEditButtons();
    });
    runStep([] {
        if (MainFrame* frame = mainFrame())
            frame->StatusPanel(3)->setText("basic");
    });
    // The caret panel shows the document in front, not the one that moved its caret last.
    runStep([&] {
        r = rt->QuerySelection(true);
        ShowCaretPosition();
    });
}

void frmDoc::ShowCaretPosition()
{
    MainFrame* frame = mainFrame();
    // Only the active document speaks for the caret: a document behind it may report caret
    // moves of its own (a resize, a programmatic edit).
    if (!frame || m_role != Role::Document || CurrentDoc != Slot())
        return;
    frame->StatusPanel(2)->setText(CaretPositionText(QString::number(r.EndLine + 1), QString::number(r.EndColumn),
                                                     QString::number(rt->LineTotal())));
}

QString frmDoc::CaretPositionText(const QString& line, const QString& column, const QString& lines)
{
    return "Ln " + line + ", Col. " + column + ", Lines " + lines;
}

void frmDoc::RefreshTab(bool select)
{
    MainFrame* frame = mainFrame();
    if (!frame)
        return;
    DocTabStrip* tb = frame->tb();
    const int index = tb->IndexOfKey("key" + Tag);
    if (index < 0)
        return;
    tb->SetCaption(index, modApp::GetFileName(Caption()));
    if (select)
        tb->setCurrentIndex(index);
    tb->setTabToolTip(index, Caption());
    tb->setTabIcon(index, StandardToolbar::TabImage(Changed ? 2 : 1));
}

void frmDoc::rt_GotFocus()
{
    runStep([&] { SyncLanguage(); });
    runStep([&] {
        MainFrame* frame = mainFrame();
        if (!frame || m_role != Role::Document)
            return;
        const int index = frame->tb()->IndexOfKey("key" + Tag);
        if (index >= 0)
            frame->tb()->setCurrentIndex(index);
    });
}

void frmDoc::SyncLanguage()
{
    CheckLanguageMenu();
}

void frmDoc::CheckLanguageMenu()
{
    if (MainFrame* frame = mainFrame()) {
        const QString language = rt->LanguageName();
        const QList<QAction*>& items = frame->lang();
        for (int i = 0; i < items.size(); ++i) {
            const QString caption = items[i]->text();
            const bool on = caption.compare(language, Qt::CaseInsensitive) == 0
                            || (language.isEmpty() && i == 0);
            items[i]->setChecked(on);
        }
    }
    if (frmDoc* active = modApp::ActiveDocument())
        active->rt->SetLanguageName("basic");
    // A new window's editor takes the focus before the window is reported active, while the
    // document being left is still the active one: this document reads "basic" all the same,
    // or a build on it would find no configuration for its language.
    if (m_role == Role::Document)
        rt->SetLanguageName("basic");
}

void frmDoc::rt_TextChanged()
{
    if (Changed)
        return;
    Changed = true;
    if (MainFrame* frame = mainFrame()) {
        const int index = frame->tb()->IndexOfKey("key" + Tag);
        if (index >= 0)
            frame->tb()->setTabIcon(index, StandardToolbar::TabImage(2));
    }
}

void frmDoc::rt_SelectionChanged()
{
    runStep([&] { r = rt->QuerySelection(true); });
    runStep([&] { ShowCaretPosition(); });
    runStep([&] { rt->SetMarkedLine(modApp::HighlightLine ? r.EndLine : -1); });
    runStep([&] {
        if (m_lineHistory.isEmpty()) {
            m_lineHistory.append(r.EndLine);
            m_historyPosition = m_lineHistory.size();
        } else if (m_historyPosition >= 1 && m_historyPosition <= m_lineHistory.size()
                   && m_lineHistory[m_historyPosition - 1] != r.EndLine) {
            m_lineHistory.append(r.EndLine);
            m_historyPosition = m_lineHistory.size();
        }
    });
    runStep([&] { WorkOutLineHistoryCommands(); });
    runStep([&] { UpdateEditButtons(); });
}

void frmDoc::rt_MouseButton(int button, int, int, int)
{
    if (button != 2)
        return;
    if (MainFrame* frame = mainFrame())
        if (QMenu* edit = frame->menu("edit"))
            edit->popup(QCursor::pos());
}

void frmDoc::ClearLineHistory()
{
    while (!m_lineHistory.isEmpty())
        m_lineHistory.removeLast();
}

void frmDoc::WorkOutLineHistoryCommands()
{
    m_nextAvailable = m_historyPosition < m_lineHistory.size();
    m_prevAvailable = m_historyPosition >= 2;
}

void frmDoc::closeEvent(QCloseEvent* event)
{
    if (m_role == Role::SettingsCarrier || m_unloaded) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

bool frmDoc::Form_QueryUnload()
{
    if (!Changed)
        return true;
    const auto answer = platform::prompter().message(
        "Document: " + Caption() + "\nDo you wish to save?", platform::MsgButtons::YesNoCancel,
        platform::MsgIcon::Question, "Save");
    if (answer == platform::MsgAnswer::Yes) {
        // The save routine works on the active document: make it this one.
        CurrentDoc = qint16(Slot());
        runStep([] { modApp::SaveDocument(); });
        // Still unsaved (dialog cancelled, write failed): keep the window and its edits.
        if (!Changed)
            return true;
    } else if (answer == platform::MsgAnswer::No) {
        return true;
    }
    modApp::UnloadCancelled = true;
    // The focus goes to this document's editor, and with it the document comes to the front
    // as the active one: keys typed next, and the next Save, must not go to a document hidden
    // behind the one on screen.
    if (MainFrame* frame = mainFrame())
        frame->FocusDocument(this);
    else
        rt->setFocus();
    return false;
}

void frmDoc::Form_Unload()
{
    m_unloaded = true;
    runStep([&] {
        DisableMacroButtons();
        DisableDocumentMenus();
        DisableDocumentButtons();
    });
    runStep([&] {
        const int slot = Slot();
        if (slot >= 1 && slot <= modApp::SlotCount())
            modApp::DocState[slot - 1].Free = true;
    });
    runStep([&] {
        if (MainFrame* frame = mainFrame()) {
            const int index = frame->tb()->IndexOfKey("key" + Tag);
            if (index >= 0)
                frame->tb()->removeTab(index);
        }
    });
    CurrentDoc = 0;
}

namespace {
// The main window's document commands, as the state rules reach them.
MenuStates::DocumentControls Controls()
{
    MenuStates::DocumentControls controls;
    MainFrame* frame = mainFrame();
    if (!frame)
        return controls;
    controls.menuItem = [frame](const QString& name) { return frame->findAction(name); };
    controls.languageItems = [frame] { return frame->lang(); };
    controls.toolbarButton = [frame](const QString& key) {
        return StandardToolbar::ButtonByKey(frame->tBar(), key);
    };
    controls.macroButton = [frame](const QString& key) {
        return StandardToolbar::ButtonByKey(frame->tbMacro(), key);
    };
    return controls;
}

// True when every slot but this window's own is free.
bool IsLastOpenDocument(int ownSlot)
{
    for (int slot = 1; slot <= modApp::SlotCount(); ++slot)
        if (slot != ownSlot && modApp::IsOpenSlot(slot))
            return false;
    return true;
}
} // namespace

void frmDoc::EnableMacroButtons()
{
    MenuStates::EnableMacroButtons(Controls());
}

void frmDoc::EnableDocumentMenus()
{
    MenuStates::EnableDocumentMenus(Controls());
}

void frmDoc::EnableDocumentButtons()
{
    MenuStates::EnableDocumentButtons(Controls());
}

void frmDoc::UpdateEditButtons()
{
    if (m_role == Role::Document)
        MenuStates::UpdateEditButtons(Controls().toolbarButton, MenuStates::AbilitiesOf(rt));
}

void frmDoc::DisableMacroButtons()
{
    MenuStates::DisableMacroButtons(Controls(), IsLastOpenDocument(Slot()));
}

void frmDoc::DisableDocumentMenus()
{
    MenuStates::DisableDocumentMenus(Controls(), IsLastOpenDocument(Slot()));
}

void frmDoc::DisableDocumentButtons()
{
    MenuStates::DisableDocumentButtons(Controls(), IsLastOpenDocument(Slot()));
}
