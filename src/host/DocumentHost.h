#pragma once
// What the panels and tools outside the application core (Quick Nav, build configurations)
// may ask of the open documents. They reach the documents only through this interface, never
// through the main window or the document table; the application installs its own host and
// tests install a fake. Every operation is pure, so a host that leaves one out fails to build.
#include <QString>

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The shared open routine: create prompt, project routing, already-open focus, load.
    virtual void OpenDocument(const QString& path) = 0;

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
    virtual QString ActiveCaption() const = 0;
    virtual QString ActiveFileName() const = 0;
    virtual bool ActiveIsFtp() const = 0;
    virtual QString ActiveLanguageName() const = 0;
    // Saves the active document through the shared save routine (which may ask for a name).
    virtual void SaveActiveDocument() = 0;
    // Writes the active document's text to path, in its encoding and line ends, leaving the
    // document itself untouched (its name and changed mark stay). False when not written.
    virtual bool WriteActiveText(const QString& path) = 0;
    // The extension the documents are judged by: the lower-case text after the last "." of
    // path, " " when it has none.
    virtual QString FileExtension(const QString& path) const = 0;
    // The names of the languages loaded from language files, each followed by a line feed.
    virtual QString CustomLanguages() const = 0;
};

// The host in use: the program's documents unless a test installed another.
DocumentHost& documentHost();
// Tests: install a replacement; nullptr restores the program's own.
void setDocumentHost(DocumentHost* host);
