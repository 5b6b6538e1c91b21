// The browser window's action button: opening remote files as documents, or saving the active
// document to the server under the chosen name, connecting for the click when the window is
// not connected.
#include "ftp/frmFTP.h"

#include "ftp/RemoteText.h"
#include "ftp/TransferBar.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "platform/modGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

void frmFTP::cmdOpen_Click()
{
    bool connectedHere = false;
    if (!wininet::IsConnected()) {
        if (!wininet::ConnectAccount(cboAccount->currentText(), Connection, QString(), false))
            return;
        connectedHere = true;
        if (!m_listedFolder.isEmpty() && m_listedAccount == Connection.AccountName) {
            // The names were chosen in the folder the list shows: act there, or not at all.
            if (!platform::ftp().setCurrentDirectory(m_listedFolder)) {
                wininet::Disconnect();
                wininet::ShowMessage(QStringLiteral("Unable to set directory."));
                return;
            }
        } else if (!Connection.StartDir.isEmpty()) {
            platform::ftp().setCurrentDirectory(Connection.StartDir);
            ListDirectory();
        }
    }
    const QString account = wininet::ConnectedAccount();

    // Quoted names lose their blanks; without a quoted name the text is one name as typed.
    QString rest = txtFile->text();
    rest.remove(QLatin1Char(' '));
    QString name = modGeneral::SplitQuoted(rest, rest);

    if (OpenMode()) {
        const QString remoteDir = wininet::GetFTPDirectory();
        if (name.isEmpty()) {
            OpenRemoteFile(txtFile->text(), remoteDir, account);
        } else {
            while (!name.isEmpty()) {
                OpenRemoteFile(name, remoteDir, account);
                name = modGeneral::SplitQuoted(rest, rest);
            }
        }
        SaveStartDir(remoteDir);
    } else {
        const DocumentRef document = ftpDocumentHost().ActiveDocumentRef();
        if (!document) {
            wininet::ShowMessage(QStringLiteral("There is no document to save."));
            if (connectedHere)
                wininet::Disconnect();
            return;
        }
        wininet::ShowMessage(name);
        UploadAsFile(name.isEmpty() ? txtFile->text() : name, ftpDocumentHost().DocumentText(document), document);
        SaveStartDir(wininet::GetFTPDirectory());
    }

    if (connectedHere)
        wininet::Disconnect();
    if (chkClose->isChecked())
        close();
}

void frmFTP::OpenRemoteFile(const QString& name, const QString& remoteDir, const QString& account)
{
    bool complete = false;
    platform::TextFormat format;
    const QString text = DownloadFile(name, complete, format);
    // A file not read whole opens no document: saving one would cut the remote file short.
    if (complete)
        ftpDocumentHost().OpenFtpDocument(text, name, remoteDir, account, format);
}

QString frmFTP::DownloadFile(const QString& name, bool& complete, platform::TextFormat& format)
{
    complete = false;
    TransferBar bar;
    bar.maximum = qMax(0, wininet::GetFTPFileSize(name));
    bar.showOn(PB);
    if (!wininet::IsConnected()) {
        wininet::ShowError(QStringLiteral("Error: Not connected to a server."));
        return QString();
    }
    platform::FtpSession& session = platform::ftp();
    QByteArray data;
    const bool read = session.getFile(name, data, [&](qint64 moved) {
        bar.moveTo(moved);
        bar.showOn(PB);
    });
    if (!read) {
        const int code = session.lastError();
        if (code == platform::FtpError::ServerRefused || code == platform::FtpError::InvalidName)
            wininet::ShowError(QStringLiteral("Unable to open requested file from FTP server."));
        else
            wininet::ReportFTPError(code, QStringLiteral("DownloadFile"));
        return QString();
    }
    bar.moveTo(data.size());
    bar.finish();
    bar.showOn(PB);
    complete = true;
    return platform::decodeText(data, &format);
}

void frmFTP::UploadAsFile(const QString& name, const QString& text, const DocumentRef& document)
{
    TransferBar bar;
    bar.maximum = text.size();
    bar.showOn(PB);
    platform::TextFormat format = ftpDocumentHost().DocumentFormat(document);
    const QByteArray bytes = RemoteFileBytes(text, format);
    platform::FtpSession& session = platform::ftp();
    const bool written = session.putFile(name, bytes, [&](qint64 moved) {
        bar.moveTo(moved);
        bar.showOn(PB);
    });
    if (!written) {
        // The document keeps its edits marked unsaved, and the user hears why.
        wininet::ReportFTPError(session.lastError(), QStringLiteral("UploadAsFile"));
        return;
    }
    bar.moveTo(bytes.size());
    bar.finish();
    bar.showOn(PB);
    ftpDocumentHost().MarkSavedToServer(document, name, wininet::ConnectedAccount(), wininet::GetFTPDirectory(),
                                        format);
}
