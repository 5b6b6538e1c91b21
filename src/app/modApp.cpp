#include "app/modApp.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <limits>
#include <stdexcept>

#include "platform/Steps.h"
#include "app/frmDoc.h"
#include "app/MainFrame.h"
#include "platform/FileIdentity.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "quicknav/frmNav.h"
#include "quicknav/modVB.h"

namespace modApp {

QList<QPointer<frmDoc>> Documents;
QList<DocSlotInfo> DocState;
qint16 NewDocSlot = 0;
qint16 CurrentDoc = 0;
bool UnloadCancelled = false;
bool HighlightLine = false;
bool ShowWhitespace = false;

namespace {
QPointer<frmDoc> g_settingsEditor;

// Takes the lowest free slot (or a new last one) and makes a fresh, hidden document window
// for it. nullptr when the table is full.
frmDoc* TakeSlot()
{
    qint16 slot = GetFreeDocumentSlot();
    if (slot < 0)
        return nullptr;
    if (slot == 0) {
        Documents = {nullptr};
        DocState = {DocSlotInfo{}};
        slot = 1;
    }
    NewDocSlot = slot;
    frmDoc* doc = nullptr;
    try {
        doc = new frmDoc(frmDoc::Role::Document);
    } catch (...) {
        DocState[slot - 1].Free = true;   // short of memory: the slot stays free for the next
        throw;
    }
    Documents[slot - 1] = doc;
    if (MainFrame* frame = mainFrame())
        frame->mdiArea()->addSubWindow(doc);
    return doc;
}

// A freshly taken slot's window starts unchanged, tagged with its slot and named by name.
void BindNewDocument(frmDoc* doc, const QString& name)
{
    doc->Changed = false;
    doc->Tag = QString::number(NewDocSlot);
    doc->SetCaption(name);
    doc->filename = name;
}

void ShowDocument(frmDoc* doc)
{
    doc->showMaximized();
    if (MainFrame* frame = mainFrame())
        frame->FocusDocument(doc);
}

// Closes the window made for a file that did not come in, unshown. Its unload leaves no
// document active, while the one the user was working in is still in front: that one is the
// active document again, with its caret, selection and undo history as they were, or Save and
// the other document commands would act on nothing.
void DiscardNewDocument(frmDoc* doc, qint16 activeBefore)
{
    runStep([&] { doc->close(); });
    runStep([&] {
        MainFrame* frame = mainFrame();
        if (frmDoc* before = DocumentAt(activeBefore); before && frame)
            frame->ActivateDocument(before);
    });
}

// A file we can open: a regular file whose contents can be read.
bool IsReadableFile(const QString& path)
{
    if (!platform::isRegularFile(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}
} // namespace

void ReportUnreadable(const QString& path)
{
    platform::prompter().message("The file: " + path + "\ncould not be read.",
                                 platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Error");
}

int SlotCount()
{
    return Documents.size();
}

bool IsOpenSlot(int slot)
{
    return slot >= 1 && slot <= SlotCount() && !DocState[slot - 1].Free && Documents[slot - 1];
}

frmDoc* DocumentAt(int slot)
{
    return IsOpenSlot(slot) ? Documents[slot - 1].data() : nullptr;
}

frmDoc* ActiveDocument()
{
    return DocumentAt(CurrentDoc);
}

frmDoc* SettingsEditor()
{
    if (!g_settingsEditor) {
        // A hidden child of the main window, never shown: the dialogs its editor opens (Editor
        // Options) then belong to the main window and come up over it.
        MainFrame* frame = mainFrame();
        g_settingsEditor = new frmDoc(frmDoc::Role::SettingsCarrier,
                                      frame ? frame->dialogParent() : nullptr);
        g_settingsEditor->hide();
    }
    return g_settingsEditor;
}

frmDoc* LoadedSettingsEditor()
{
    return g_settingsEditor;
}

void UnloadSettingsEditor()
{
    delete g_settingsEditor.data();
}

void ResetDocumentTable()
{
    Documents.clear();
    DocState.clear();
    NewDocSlot = 0;
    CurrentDoc = 0;
    UnloadCancelled = false;
    HighlightLine = false;
    ShowWhitespace = false;
}

frmDoc* DocumentOpenOn(const QString& path)
{
    // By the file, not its name: a link or a linked folder reaches an open file by another.
    for (int slot = 1; slot <= SlotCount(); ++slot) {
        frmDoc* doc = DocumentAt(slot);
        if (doc && doc->IsFile && platform::isSameFile(doc->filename, path))
            return doc;
    }
    return nullptr;
}

qint16 GetFreeDocumentSlot()
{
    if (Documents.isEmpty())
        return 0;
    for (int i = 1; i <= SlotCount(); ++i) {
        if (DocState[i - 1].Free) {
            DocState[i - 1].Free = false;
            return qint16(i);
        }
    }
    if (SlotCount() >= std::numeric_limits<qint16>::max())
        return -1;
    Documents.append(nullptr);
    DocState.append(DocSlotInfo{});
    return qint16(SlotCount());
}

void NewDocument(const QString& language)
{
    frmDoc* doc = TakeSlot();
    if (!doc)
        return;
    runStep([&] { doc->Changed = false; });
    runStep([&] { doc->Tag = QString::number(NewDocSlot); });
    runStep([&] { doc->SetCaption("Untitled " + doc->Tag); });
    runStep([&] {
        if (MainFrame* frame = mainFrame())
            doc->setGeometry(QRect(QPoint(0, 0), frame->mdiArea()->viewport()->size()));
    });
    runStep([&] { doc->rt->SetLanguageName(language); });
    runStep([&] { ShowDocument(doc); });
}

void OpenDocument(const QString& path)
{
    // A folder is not a file that is missing: creating it as a document would bind the
    // document to the folder.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        platform::prompter().message("The file: " + path + "\nis a folder, not a file.",
                                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Error");
        return;
    }
    const bool exists = FileExists(path);
    if (!exists) {
        const auto answer = platform::prompter().message(
            "The file: " + path + "\ndoes not exist. Do you wish to create it?",
            platform::MsgButtons::YesNo, platform::MsgIcon::Question, "Create File");
        if (answer != platform::MsgAnswer::Yes)
            return;
    }
    if (IsProjectFile(path)) {
        runStep([&] { OpenProject(path); });
        return;
    }
    if (frmDoc* open = DocumentOpenOn(path)) {
        if (MainFrame* frame = mainFrame())
            frame->FocusDocument(open);
        return;
    }
    // An existing file we cannot read must not become an empty document bound to its path:
    // its first save would overwrite the file with nothing.
    if (exists && !IsReadableFile(path)) {
        ReportUnreadable(path);
        return;
    }
    // A load is all or nothing. Whatever fails on the way (the file vanished or became
    // unreadable since the test, the memory left cannot hold its text, a window cannot be made)
    // leaves no document bound to the file, and the user is told: a document with part of the
    // text, or none, would replace the file with it at the next save.
    const qint16 activeBefore = CurrentDoc;
    frmDoc* doc = nullptr;
    bool loaded = false;
    try {
        doc = TakeSlot();
        if (!doc)
            return;
        BindNewDocument(doc, path);
        doc->IsFile = true;
        // A file still to be created starts as an empty document.
        loaded = doc->rt->LoadFromFile(path) || !exists;
    } catch (const std::exception&) {
    }
    if (!loaded) {
        if (doc)
            DiscardNewDocument(doc, activeBefore);
        ReportUnreadable(path);
        return;
    }
    runStep([&] {
        doc->rt->SetLanguageName(GetLanguageForFile(path));
    });
    runStep([&] { ShowDocument(doc); });
}

void OpenFtpDocument(const QString& text, const QString& remoteName, const QString& remoteDir,
                     const QString& accountName, platform::TextFormat format)
{
    frmDoc* doc = TakeSlot();
    if (!doc)
        return;
    runStep([&] { BindNewDocument(doc, remoteName); });
    runStep([&] {
        doc->rt->SetText(text);
        doc->rt->SetFormat(format);
    });
    runStep([&] {
        doc->rt->SetLanguageName(GetLanguageForFile(remoteName));
    });
    runStep([&] {
        doc->FTP = true;
        doc->FTPAccount = accountName;
        doc->ftpDir = remoteDir;
    });
    runStep([&] { ShowDocument(doc); });
}

void ReplaceSelection(platform::EditorControl* editor, const QString& text)
{
    if (!editor)
        throw std::invalid_argument("no editor");
    editor->SetSelectionText(text);
    // The inserted text is now selected with the caret at its end, which is where the caret
    // belongs, however many lines the text spans.
    const platform::SelectionRange range = editor->QuerySelection(false);
    editor->MoveCaret(range.EndLine, range.EndColumn);
    editor->setFocus();
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString GetFileName(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QString AddBackslash(const QString& path)
{
    return path.endsWith('/') ? path : path + '/';
}

QString GetExtension(const QString& path)
{
    const int dot = path.lastIndexOf('.');
    if (dot < 0)
        return " ";
    return path.mid(dot + 1).toLower();
}

bool IsProjectFile(const QString& path)
{
    static const QString projectExtensions = "*.vbp;*.vbg;*.vbproj;*.cep";
    return (projectExtensions + ";").contains("." + GetExtension(path) + ";");
}

void OpenProject(const QString& path)
{
    const QString ext = GetExtension(path);
    if (ext == "vbp")
        modVB::LoadVBProject(path);
    else if (ext == "vbg")
        modVB::LoadVBGroup(path);
    if (MainFrame* frame = mainFrame())
        if (frmNav* nav = frame->nav())
            nav->SelectTab(3);
}

} // namespace modApp
