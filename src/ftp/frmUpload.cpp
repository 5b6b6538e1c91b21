/*
 * A fixed-size progress window with no buttons of its own, plus PutFile, which saves text as a
 * remote file through the shared FTP connection. PutFile makes sure the connection belongs to the
 * account in cboAccount, moves to the folder, converts the text with RemoteFileBytes and sends it
 * while driving PB through a TransferBar. Every path after connecting closes the connection again.
 */
#include "ftp/frmUpload.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "ftp/RemoteText.h"
#include "ftp/TransferBar.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/modGeneral.h"

frmUpload::frmUpload(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(QStringLiteral("Uploading..."));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The fixed size matches the child geometries below, which are absolute positions rather than
    // a layout.
    setFixedSize(330, 96);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(8, 8, 32, 32);
    Picture1->setPixmap(windowIcon().pixmap(32, 32));

    Label1 = new QLabel(QStringLiteral("Please wait while file is uploaded....."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(48, 8, 274, 18);

    cboAccount = new QComboBox(this);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    cboAccount->setEditable(true);
    cboAccount->setEditText(QStringLiteral("Combo1"));
    cboAccount->setGeometry(48, 30, 274, 24);

    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setValue(0);
    PB->setTextVisible(false);
    PB->setGeometry(8, 64, 314, 20);
    modGeneral::FlatBorder(PB);
}

bool frmUpload::PutFile(const QString& file, QString& text, const QString& dir, platform::TextFormat* format)
{
    const QString account = cboAccount->currentText();
    // A connection made for another account leads to another server: never upload there.
    if (wininet::IsConnected() && wininet::ConnectedAccount() != account)
        wininet::Disconnect();
    // This is reached with no connection, or after a connection for another account was closed. A
    // failed connect has already shown its message, so false is returned without another one.
    if (!wininet::IsConnected()
        && !wininet::ConnectAccount(account, m_connection, QStringLiteral("Put File"), false))
        return false;

    platform::FtpSession& session = platform::ftp();
    TransferBar bar;
    // The bar starts from PB's current value, so a later PutFile in the same window carries on
    // from where the bar stands instead of jumping back to 0.
    bar.value = PB->value();
    bar.maximum = text.size();
    bar.showOn(PB);

    // A failed folder change closes the connection as well, even one that was already open when
    // PutFile began.
    if (!session.setCurrentDirectory(dir)) {
        wininet::Disconnect();
        wininet::ShowMessage(QStringLiteral("Unable to set directory."));
        return false;
    }
    // RemoteFileBytes may change stored to the form actually written. It is copied back to format
    // only after a successful upload.
    platform::TextFormat stored = format ? *format : platform::TextFormat();
    const QByteArray bytes = RemoteFileBytes(text, stored);
    const qint64 start = bar.value;
    const bool sent = session.putFile(file, bytes, [&](qint64 moved) {
        bar.moveTo(start + moved);
        bar.showOn(PB);
    });
    if (!sent) {
        const int code = session.lastError();
        wininet::ReportFTPError(code, QStringLiteral("Put File"));
        wininet::Disconnect();
        return false;
    }
    bar.finish();
    bar.showOn(PB);
    if (format)
        *format = stored;
    // The text is emptied only on success; after a failure the caller still holds it.
    text.clear();
    wininet::Disconnect();
    return true;
}

#include "moc_frmUpload.cpp"
