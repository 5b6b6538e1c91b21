#pragma once
// Pieces of the File commands that need no document window: the dialog requests and question
// texts of Open and Save As, and the upload of a document that came from an FTP server.
#include <QString>

#include "platform/FileDialogs.h"
#include "platform/TextFile.h"

class QWidget;

namespace FileCommands {

// The name the open and save dialog returned last (Save As clears it before asking): the
// dialog is one control that keeps its file name from one use to the next.
extern QString DialogFileName;

// File > Open Document: the dialog keeps the name of its previous use (Open, Save As or the
// compiler choice), so the caller passes the name it last returned.
platform::FileDialogRequest OpenRequest(const QString& filter, const QString& previousFileName);

// Save As: an empty name and the title "Save document... " followed by the caption. The
// overwrite question is the program's own (OverwriteQuestion), not the dialog's.
platform::FileDialogRequest SaveAsRequest(const QString& caption, const QString& filter);

// The question Save As asks before replacing an existing file (question icon, Yes and No).
QString OverwriteQuestion(const QString& path);
inline QString OverwriteTitle() { return QStringLiteral("Overwrite"); }

// Save As refuses a file that another document has open (exclamation icon, OK).
QString OpenElsewhereText(const QString& path);
inline QString OpenElsewhereTitle() { return QStringLiteral("Save As"); }

// Reload of a document with unsaved edits asks first (question icon, Yes and No).
QString ReloadQuestion(const QString& path);
inline QString ReloadTitle() { return QStringLiteral("Reload"); }

// What a failed write of a document says: the file and the system's reason.
QString WriteFailureText(const QString& path, const QString& reason);

// The message Save As shows for a failure other than a cancel (critical icon).
QString ErrorTitle(int number);
QString ErrorText(int number, const QString& description);

// Save of a document from an FTP server: shows the upload window with the document's account
// fixed, uploads the text into ftpDir and closes the window again. Returns whether the file
// reached the server; only then is the document saved. format: the document's encoding,
// then the one the file was stored in.
bool UploadDocument(const QString& account, const QString& remoteName, const QString& text,
                    const QString& ftpDir, platform::TextFormat* format = nullptr);

} // namespace FileCommands
