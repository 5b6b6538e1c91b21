// The remote file commands of the browser window: make a folder, rename, delete, change a
// file's mode and send a raw command, each followed by a fresh listing.
#include "ftp/frmFTP.h"

#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/modGeneral.h"

#include <QRegularExpression>
#include <QTreeWidget>

namespace {

QString ask(const QString& prompt, const QString& title, const QString& defaultText = QString())
{
    return modGeneral::ShowInputDialog(prompt, title, defaultText, 0, QString());
}

} // namespace

void frmFTP::MakeDirectory()
{
    const QString answer = ask(QStringLiteral("Please enter the new Directory's title."), QStringLiteral("New Directory"));
    if (answer.isEmpty())
        return;
    platform::FtpSession& session = platform::ftp();
    if (session.createDirectory(answer))
        ListDirectory();
    else
        wininet::ReportFTPError(session.lastError(), QStringLiteral("Create Directory"));
}

void frmFTP::RenameEntry()
{
    QString name;
    if (!CurrentEntry(name))
        return;
    const QString answer = ask(QStringLiteral("Please enter the new filename."), QStringLiteral("Rename File"), name);
    if (answer.isEmpty() || !CurrentEntry(name))
        return;
    platform::FtpSession& session = platform::ftp();
    if (session.rename(name, answer))
        ListDirectory();
    else
        wininet::ReportFTPError(session.lastError(), QStringLiteral("Rename"));
}

void frmFTP::DeleteEntries()
{
    // Only the entries chosen go, whichever row holds the focus; "Up a level" is none.
    const QList<const QTreeWidgetItem*> rows = SelectedEntries();
    if (rows.isEmpty())
        return;
    platform::FtpSession& session = platform::ftp();
    for (const QTreeWidgetItem* row : rows) {
        // A failed removal is left standing in the refreshed list; the next one still runs.
        if (IsDirectoryRow(row))
            session.removeDirectory(EntryPath(row));
        else
            session.deleteFile(EntryPath(row));
    }
    ListDirectory();
}

void frmFTP::Chmod()
{
    const QString answer = ask(QStringLiteral("Please enter the chmod value. IE: 777"), QStringLiteral("CHMOD"));
    // Digits only: the answer goes to the server exactly as typed.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(answer).hasMatch()) {
        wininet::ShowError(QStringLiteral("You must enter a numeric value."));
        return;
    }
    QString name;
    if (!CurrentEntry(name)) {
        wininet::ShowError(QStringLiteral("You must select a file."));
        return;
    }
    platform::ftp().command(QStringLiteral("site chmod ") + answer + QLatin1Char(' ') + name);
    ListDirectory();
}

void frmFTP::Command()
{
    const QString answer = ask(QStringLiteral("Please enter the command"), QStringLiteral("Comment"));
    if (answer.isEmpty())
        return;
    QString name;
    if (!CurrentEntry(name)) {
        wininet::ShowError(QStringLiteral("You must select a file."));
        return;
    }
    platform::ftp().command(answer + QLatin1Char(' ') + name);
    ListDirectory();
}
