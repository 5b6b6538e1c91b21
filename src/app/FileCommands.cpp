/*
 * Builds the dialog requests and message texts of the document File commands as plain values, and
 * uploads a document through a short-lived frmUpload window. DialogFileName is the one piece of
 * state here, shared by every use of the open and save dialog.
 */
#include "app/FileCommands.h"

#include <QComboBox>
#include <QCoreApplication>

#include "ftp/frmUpload.h"

namespace FileCommands {

QString DialogFileName;

platform::FileDialogRequest OpenRequest(const QString& filter, const QString& previousFileName)
{
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Open a document...");
    r.filter = filter;
    r.fileName = previousFileName;
    return r;
}

platform::FileDialogRequest SaveAsRequest(const QString& caption, const QString& filter)
{
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Save document... ") + caption;
    r.filter = filter;
    r.fileName = QString();
    // Turned off so the dialog does not ask before the program's own OverwriteQuestion.
    r.overwritePrompt = false;
    return r;
}

QString OverwriteQuestion(const QString& path)
{
    return path + QStringLiteral(" Already exists.\nDo you want to replace it?");
}

QString OpenElsewhereText(const QString& path)
{
    return "The file: " + path
           + "\nis open in another document. Close it there first, or choose another name.";
}

QString ReloadQuestion(const QString& path)
{
    return "The file: " + path + "\nhas unsaved changes. Reload it from disk and lose them?";
}

QString WriteFailureText(const QString& path, const QString& reason)
{
    QString text = "The file: " + path + "\ncould not be written.";
    // An empty reason adds no line: ("a.txt", "") gives two lines, a non-empty reason a third.
    if (!reason.isEmpty())
        text += "\n" + reason;
    return text;
}

QString ErrorTitle(int number)
{
    return QStringLiteral("Error: %1").arg(number);
}

QString ErrorText(int number, const QString& description)
{
    // ErrorText(53, "File not found") gives "Error: 53\nFile not found"; ErrorTitle(53) carries
    // the number alone.
    return QStringLiteral("Error: %1\n").arg(number) + description;
}

bool UploadDocument(const QString& account, const QString& remoteName, const QString& text,
                    const QString& ftpDir, platform::TextFormat* format)
{
    // A fresh window serves each upload and goes when it is done.
    frmUpload window;
    window.cboAccount->setEditText(account);
    // Disabled so the upload can only go to the document's own account.
    window.cboAccount->setEnabled(false);
    // Pending events run first, and repaint draws the window at once instead of at a later pass of
    // the event loop.
    QCoreApplication::processEvents();
    window.show();
    window.repaint();
    QString sending = text;
    return window.PutFile(remoteName, sending, ftpDir, format);
}

} // namespace FileCommands
