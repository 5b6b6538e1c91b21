#pragma once
// What the panels and tools outside the application core (Quick Nav, build configurations,
// the FTP client) may ask of the open documents. They reach the documents only through this
// interface, never through the main window or the document table; tests install a fake.
#include <QObject>
#include <QPointer>
#include <QString>

// One open document, held to be named again later (after an upload, say); it names no
// document once that document has closed.
using DocumentRef = QPointer<QObject>;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The shared open routine: create prompt, project routing, already-open focus, load.
    virtual void OpenDocument(const QString& path) = 0;
    // A new document holding text that came from a server, captioned with the remote name.
    virtual void OpenFtpDocument(const QString& text, const QString& remoteName,
                                 const QString& remoteDir, const QString& accountName) = 0;

    // Whether a document is active; every other call below does nothing (or returns empty)
    // without one.
    virtual bool HasActiveDocument() const = 0;
    // The active document's whole text.
    virtual QString ActiveText() const = 0;
    // Puts text over the active document's selection, the caret right after it, and gives
    // the document's editor the keyboard focus.
    virtual void InsertAtCaret(const QString& text) = 0;

    // What the compile command reads of the active document: its caption, its file name (""
    // while untitled, the remote name for a document from a server), whether it came from a
    // server, and its editor's language name. Empty or false without an active document.
    virtual QString ActiveCaption() const { return {}; }
    virtual QString ActiveFileName() const { return {}; }
    virtual bool ActiveIsFtp() const { return false; }
    virtual QString ActiveLanguageName() const { return {}; }
    // Saves the active document through the shared save routine (which may ask for a name).
    virtual void SaveActiveDocument() {}
    // Writes the active document's text to path, in its encoding and line ends, leaving the
    // document itself untouched (its name and changed mark stay). False when not written.
    virtual bool WriteActiveText(const QString& path)
    {
        Q_UNUSED(path);
        return false;
    }
    // The extension the documents are judged by: the lower-case text after the last "." of
    // path, " " when it has none.
    virtual QString FileExtension(const QString& path) const
    {
        Q_UNUSED(path);
        return QString();
    }
    // The names of the languages loaded from language files, each followed by a line feed.
    virtual QString CustomLanguages() const { return {}; }

    // For saving documents to a server. A host that holds no such documents keeps the
    // defaults: no active document, no text, nothing marked.
    // The active document, to name it again later; a null ref when none is active.
    virtual DocumentRef ActiveDocumentRef() const { return {}; }
    // A document's whole text; "" for a closed one.
    virtual QString DocumentText(const DocumentRef& document) const
    {
        Q_UNUSED(document);
        return QString();
    }
    // A document now saved on a server as remoteName in remoteDir, through an account: it is
    // unchanged, captioned with the remote name, saved back there by Save, and its tab shows
    // it. Nothing happens for a closed document.
    virtual void MarkSavedToServer(const DocumentRef& document, const QString& remoteName,
                                   const QString& accountName, const QString& remoteDir)
    {
        Q_UNUSED(document);
        Q_UNUSED(remoteName);
        Q_UNUSED(accountName);
        Q_UNUSED(remoteDir);
    }
};

// The host in use: the program's documents unless a test installed another.
DocumentHost& documentHost();
// Tests: install a replacement; nullptr restores the program's own.
void setDocumentHost(DocumentHost* host);
