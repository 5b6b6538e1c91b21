#pragma once
// The upload window: shown while a document that came from an FTP server is saved back to it.
// It has no buttons; the Save command fills cboAccount, shows the window, calls PutFile and
// closes it again.
#include <QString>
#include <QWidget>

#include "ftp/wininet.h"
#include "platform/TextFile.h"

class QComboBox;
class QLabel;
class QProgressBar;

class frmUpload : public QWidget {
    Q_OBJECT
public:
    explicit frmUpload(QWidget* parent = nullptr);

    // Uploads text as the remote file `file` in the remote folder `dir`, through the account
    // named in cboAccount: an open connection is used when it was made for that account,
    // else a new one is made. Reports its own failures in message boxes and returns whether
    // the whole file reached the server; the caller marks the document saved only then. The
    // text is taken (emptied) once it is sent. The connection is closed at the end.
    // format: the document's encoding (UTF-8 when not given); after an upload, the one the
    // file was stored in (RemoteFileBytes).
    bool PutFile(const QString& file, QString& text, const QString& dir, platform::TextFormat* format = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* PB = nullptr;
    QComboBox* cboAccount = nullptr;

private:
    wininet::ConnectionInfo m_connection;
};
