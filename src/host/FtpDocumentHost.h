#pragma once
// What the FTP client may ask of the open documents: open text that came from a server, and
// save a document to a server and mark it so. The application installs its own host; tests
// install a fake. Every operation is pure, so a host that leaves one out fails to build.
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/TextFile.h"

// One open document, held to be named again later (after an upload, say); it names no
// document once that document has closed.
using DocumentRef = QPointer<QObject>;

class FtpDocumentHost {
public:
    virtual ~FtpDocumentHost() = default;

    // A new document holding text that came from a server, captioned with the remote name;
    // format is how the remote file stored it, and how it is saved back.
    virtual void OpenFtpDocument(const QString& text, const QString& remoteName, const QString& remoteDir,
                                 const QString& accountName, const platform::TextFormat& format) = 0;
    // The active document, to name it again later; a null ref when none is active.
    virtual DocumentRef ActiveDocumentRef() const = 0;
    // A document's whole text; "" for a closed one.
    virtual QString DocumentText(const DocumentRef& document) const = 0;
    // How a document's text is stored: the encoding it was read with.
    virtual platform::TextFormat DocumentFormat(const DocumentRef& document) const = 0;
    // A document now saved on a server as remoteName in remoteDir, through an account, stored
    // in format: it is unchanged, captioned with the remote name, saved back there (in that
    // format) by Save, and its tab shows it. Nothing happens for a closed document.
    virtual void MarkSavedToServer(const DocumentRef& document, const QString& remoteName,
                                   const QString& accountName, const QString& remoteDir,
                                   const platform::TextFormat& format) = 0;
};

// The host in use: the program's documents unless a test installed another.
FtpDocumentHost& ftpDocumentHost();
// Tests: install a replacement; nullptr restores the program's own.
void setFtpDocumentHost(FtpDocumentHost* host);
