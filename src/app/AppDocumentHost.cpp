/*
 * Implements both document-host interfaces over the program's document table: each call forwards
 * to a modApp or modAPI routine or reads the active frmDoc. Every active-document method looks up
 * the active document again on each call and returns an empty string, default format or false when
 * there is none. documentHost() and ftpDocumentHost() each return their own override when one is
 * set, and otherwise one shared static instance.
 */
#include "host/DocumentHost.h"
#include "host/FtpDocumentHost.h"

#include "app/frmDoc.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/Steps.h"

namespace {

// The program's documents, through the document table and its routines.
class AppDocumentHost : public DocumentHost, public FtpDocumentHost {
public:
    void OpenDocument(const QString& path) override { modApp::OpenDocument(path); }
    void OpenFtpDocument(const QString& text, const QString& remoteName, const QString& remoteDir,
                         const QString& accountName, const platform::TextFormat& format) override
    {
        modApp::OpenFtpDocument(text, remoteName, remoteDir, accountName, format);
    }
    bool HasActiveDocument() const override { return modApp::ActiveDocument() != nullptr; }
    QString ActiveText() const override
    {
        frmDoc* doc = modApp::ActiveDocument();
        return doc ? doc->rt->Text() : QString();
    }
    void InsertAtCaret(const QString& text) override
    {
        frmDoc* doc = modApp::ActiveDocument();
        if (!doc)
            return;
        // The text replaces the current selection, so with nothing selected it is inserted at the
        // caret; focus then returns to the editor.
        modApp::ReplaceSelection(doc->rt, text);
        doc->rt->setFocus();
    }
    QString ActiveCaption() const override
    {
        frmDoc* doc = modApp::ActiveDocument();
        return doc ? doc->Caption() : QString();
    }
    QString ActiveFileName() const override
    {
        frmDoc* doc = modApp::ActiveDocument();
        return doc ? doc->filename : QString();
    }
    bool ActiveIsFtp() const override
    {
        frmDoc* doc = modApp::ActiveDocument();
        return doc && doc->FTP;
    }
    QString ActiveLanguageName() const override
    {
        frmDoc* doc = modApp::ActiveDocument();
        return doc ? doc->rt->LanguageName() : QString();
    }
    void SaveActiveDocument() override
    {
        // SaveDocument takes no document, so it is called only when an active document exists to
        // be saved.
        if (modApp::ActiveDocument())
            modApp::SaveDocument();
    }
    bool WriteActiveText(const QString& path) override
    {
        frmDoc* doc = modApp::ActiveDocument();
        // False both when no document is active and when SaveToFile fails.
        return doc && doc->rt->SaveToFile(path, false);
    }
    QString FileExtension(const QString& path) const override { return modApp::GetExtension(path); }
    QString CustomLanguages() const override { return modAPI::CustomLanguages; }
    DocumentRef ActiveDocumentRef() const override { return DocumentRef(modApp::ActiveDocument()); }
    QString DocumentText(const DocumentRef& document) const override
    {
        // qobject_cast gives null for an empty reference or an object that is not a frmDoc, so
        // these calls then return empty text, a default format or do nothing.
        auto* doc = qobject_cast<frmDoc*>(document.data());
        return doc ? doc->rt->Text() : QString();
    }
    platform::TextFormat DocumentFormat(const DocumentRef& document) const override
    {
        auto* doc = qobject_cast<frmDoc*>(document.data());
        return doc ? doc->rt->Format() : platform::TextFormat();
    }
    void MarkSavedToServer(const DocumentRef& document, const QString& remoteName, const QString& accountName,
                           const QString& remoteDir, const platform::TextFormat& format) override
    {
        auto* doc = qobject_cast<frmDoc*>(document.data());
        if (!doc)
            return;
        // The document takes the format it was uploaded in and is marked unchanged; the fields
        // below make it describe the remote file.
        doc->rt->SetFormat(format);
        doc->Changed = false;
        doc->SetCaption(remoteName);
        doc->FTPAccount = accountName;
        doc->filename = remoteName;
        doc->FTP = true;
        // No longer a local file: its caption is a remote name, not a path to reload.
        doc->IsFile = false;
        doc->ftpDir = remoteDir;
        // DoAct runs last, after every field is set, so it sees the document's new remote state.
        runStep([&] { doc->DoAct(); });
    }
};

AppDocumentHost& ownHost()
{
    // Built on first use and shared by both accessors when no override is set.
    static AppDocumentHost own;
    return own;
}

// Each override replaces the own host for its accessor only; null means the own host.
DocumentHost* g_override = nullptr;
FtpDocumentHost* g_ftpOverride = nullptr;

} // namespace

DocumentHost& documentHost()
{
    return g_override ? *g_override : ownHost();
}

// The pointer is not owned: the caller keeps the host alive while it is set, and nullptr restores
// the own host.
void setDocumentHost(DocumentHost* host)
{
    g_override = host;
}

FtpDocumentHost& ftpDocumentHost()
{
    return g_ftpOverride ? *g_ftpOverride : ownHost();
}

void setFtpDocumentHost(FtpDocumentHost* host)
{
    g_ftpOverride = host;
}
