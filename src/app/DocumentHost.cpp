/*
 * Supplies the program's own DocumentHost, which forwards each call to the modApp routines and the
 * active frmDoc, and lets tests swap in another host through a global pointer. documentHost()
 * returns the installed host when there is one and otherwise a function-local static instance.
 * Calls that need a document look it up each time and return empty results, or do nothing, when
 * none is active. The server-save calls are not overridden here, so they keep the interface's
 * defaults.
 */
#include "app/DocumentHost.h"

#include "app/frmDoc.h"
#include "app/modAPI.h"
#include "app/modApp.h"

namespace {

// The program's documents, through the document table and its routines.
class AppDocumentHost : public DocumentHost {
public:
    void OpenDocument(const QString& path) override { modApp::OpenDocument(path); }
    void OpenFtpDocument(const QString& text, const QString& remoteName, const QString& remoteDir,
                         const QString& accountName) override
    {
        modApp::OpenFtpDocument(text, remoteName, remoteDir, accountName);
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
        // Replaces the selection first, then gives the editor the focus so typing continues there.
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
        // Checked here so that the shared save routine never runs without a document.
        if (modApp::ActiveDocument())
            modApp::SaveDocument();
    }
    bool WriteActiveText(const QString& path) override
    {
        frmDoc* doc = modApp::ActiveDocument();
        // Short-circuits to false without a document; otherwise the editor's own result tells
        // whether the file was written.
        return doc && doc->rt->SaveToFile(path, false);
    }
    QString FileExtension(const QString& path) const override { return modApp::GetExtension(path); }
    QString CustomLanguages() const override { return modAPI::CustomLanguages; }
};

// Not owned: setDocumentHost stores the raw pointer, so a test must keep its host alive until it
// passes nullptr.
DocumentHost* g_override = nullptr;

} // namespace

DocumentHost& documentHost()
{
    // Created on first use and kept for the whole run, so it is returned again once a test's host
    // is cleared.
    static AppDocumentHost own;
    return g_override ? *g_override : own;
}

void setDocumentHost(DocumentHost* host)
{
    g_override = host;
}
