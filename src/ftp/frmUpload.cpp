#include "ftp/frmUpload.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "platform/modGeneral.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordCodec.h"

namespace {

const QString kFileError = QStringLiteral("There was an error reading the FTP file.");

// What connecting needs from an account file: the fields in their stored order. The password
// stays in its stored form; only its presence is checked here.
struct AccountFields {
    QString connectionName;
    QString url;
    QString userName;
    QString storedPassword;
    qint16 anonymous = 0;
    qint16 port = 0;
    QString startDir;
};

bool readAccountFile(const QString& path, AccountFields& a)
{
    QByteArray bytes;
    if (!platform::readRecordFile(path, bytes))
        return false;
    platform::RecordReader r(bytes);
    int16_t anonymous = 0;
    int16_t port = 0;
    const bool ok = r.readString(a.connectionName) && r.readString(a.url)
                    && r.readString(a.userName) && r.readString(a.storedPassword)
                    && r.readInt16(anonymous) && r.readInt16(port) && r.readString(a.startDir);
    a.anonymous = anonymous;
    a.port = port;
    return ok;
}

void tell(const QString& text)
{
    platform::prompter().message(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
}

} // namespace

frmUpload::frmUpload(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(QStringLiteral("Uploading..."));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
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

bool frmUpload::CheckAccount(const QString& account)
{
    if (account.isEmpty()) {
        platform::prompter().message(QStringLiteral("Please select an account to access first."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                     QStringLiteral("Error"));
        return false;
    }
    // An account is a file directly inside the accounts folder; a name that would lead out
    // of it names no account.
    const QString path = platform::programPath(QStringLiteral("accounts/") + account + QStringLiteral(".ftp"));
    AccountFields fields;
    if (account.contains(QLatin1Char('/')) || !platform::isRegularFile(path)
        || !readAccountFile(path, fields)) {
        tell(kFileError);
        return false;
    }
    if (fields.url.isEmpty() || fields.port == 0 || fields.userName.isEmpty()
        || fields.storedPassword.isEmpty()) {
        tell(QStringLiteral("There was an error reading the FTP directory."));
        return false;
    }
    return true;
}

bool frmUpload::PutFile(const QString& file, QString& text, const QString& dir)
{
    Q_UNUSED(file);
    Q_UNUSED(text);
    Q_UNUSED(dir);
    if (!CheckAccount(cboAccount->currentText()))
        return false;
    // No connection can be opened yet: say so rather than let the document pass for saved.
    tell(QStringLiteral("Put File error code: 0 Message: not connected"));
    return false;
}

#include "moc_frmUpload.cpp"
