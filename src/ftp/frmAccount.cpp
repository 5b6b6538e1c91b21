/*
 * The Connect dialog shows a list of saved FTP accounts beside fields for one account, with New,
 * Save, Delete, OK and Cancel buttons. Selecting a row reads its file into the fields and decodes
 * the password. Save, and OK when the user agrees, build a record from the fields, encode the
 * password and write the file. m_dirty is set by every change to a field, including the dialog's
 * own changes, and is cleared after a load or a save, so that OK knows whether to offer saving.
 * Every close goes through done, where Form_Unload refills the caller's account combo box once.
 */
#include "ftp/frmAccount.h"

#include "platform/FormControls.h"
#include "platform/RegistryStore.h"

#include "ftp/AccountFile.h"
#include "ftp/modEncrypt.h"
#include "ftp/wininet.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "platform/modGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

using platform::placeInTwips;

namespace {

const QColor kFocusColour(181, 190, 214);
// Column 0 holds only the icon; Form_Load gives the file-name column the rest of the list's width.
constexpr int kIconColumnTwips = 350;

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    // Placed 45 twips below the top given, which is the same top as its box, and 240 twips high
    // against the box's 315.
    placeInTwips(label, left, top + 45, width, 240);
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    placeInTwips(box, left, top, width, 315);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    QPushButton* button = platform::makeButton(parent, QString::fromLatin1(name), caption,
                                               platform::twipsRect(left, top, 1095, 375));
    // With auto-default off, a focused button never takes over the default role, so Enter presses
    // OK whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

void makeEtchedLine(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    placeInTwips(line, left, top, width, 30);
}

// The texts the dialog starts from are settings of ours, under "Quenvo/ftp"; a missing or empty
// value gives the built-in one.
QString ftpSetting(const char* name, const char* builtIn)
{
    // A value that is missing and a value that is stored empty both reach the built-in text.
    const QString stored = platform::registry()
                               .value(QStringLiteral("Quenvo/ftp"), QString::fromLatin1(name))
                               .value_or(QString());
    return stored.isEmpty() ? QString::fromLatin1(builtIn) : stored;
}
} // namespace

QString frmAccount::DefaultServer() { return ftpSetting("DefaultServer", "ftp.example.com"); }
QString frmAccount::InitialPassword() { return ftpSetting("InitialPassword", "user@example.com"); }
QString frmAccount::AnonymousPassword() { return ftpSetting("AnonymousPassword", "guest@localhost"); }

frmAccount::frmAccount(QComboBox* accountList, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_accountList(accountList)
{
    setObjectName(QStringLiteral("frmAccount"));
    setWindowTitle(QStringLiteral("Connect"));
    setModal(true);
    buildControls();
    // Set after the controls are placed. The list width used in Form_Load comes from the placement
    // in buildControls.
    setFixedSize(platform::twipsSize(7320, 4245));
    Form_Load();
}

void frmAccount::buildControls()
{
    lstAccounts = new QTreeWidget(this);
    lstAccounts->setObjectName(QStringLiteral("lstAccounts"));
    lstAccounts->setColumnCount(2);
    lstAccounts->setHeaderLabels({QString(), QStringLiteral("Filename")});
    lstAccounts->setRootIsDecorated(false);
    lstAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAccounts->header()->setStretchLastSection(false);
    lstAccounts->header()->setSectionsMovable(false);
    lstAccounts->setColumnWidth(0, platform::twips(kIconColumnTwips));
    placeInTwips(lstAccounts, 120, 120, 2895, 3285);

    const int labels = 3180;
    const int boxes = 4380;
    makeLabel(this, QStringLiteral("Connection:"), labels, 120, 1140);
    txtConnect = makeBox(this, "txtConnect", boxes, 120, 2820);
    makeEtchedLine(this, labels, 570, 4020);
    makeLabel(this, QStringLiteral("URL:"), labels, 720, 1140);
    txtURL = makeBox(this, "txtURL", boxes, 720, 2820);
    // These starting texts stay in the fields when there is no account to select.
    txtURL->setText(DefaultServer());
    makeLabel(this, QStringLiteral("Username:"), labels, 1140, 1140);
    txtUserName = makeBox(this, "txtUserName", boxes, 1140, 2820);
    txtUserName->setText(QStringLiteral("anonymous"));
    makeLabel(this, QStringLiteral("Password:"), labels, 1560, 1140);
    txtPassword = makeBox(this, "txtPassword", boxes, 1560, 1500);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Every character of the password shows as "*".
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    txtPassword->setText(InitialPassword());
    makeLabel(this, QStringLiteral("Port:"), 5985, 1560, 420);
    txtPort = makeBox(this, "txtPort", 6420, 1560, 780);
    txtPort->setText(QStringLiteral("21"));
    chkAnonym = new QCheckBox(QStringLiteral("Anonymous"), this);
    chkAnonym->setObjectName(QStringLiteral("chkAnonym"));
    chkAnonym->setChecked(true);
    placeInTwips(chkAnonym, boxes, 1995, 2820, 285);

    makeEtchedLine(this, 120, 3525, 7080);
    cmdNew = makeButton(this, "cmdNew", QStringLiteral("&New"), 120, 3705);
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"), 1320, 3705);
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"), 2520, 3705);
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("OK"), 4905, 3705);
    cmdOK->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 6105, 3705);

    setTabOrder(lstAccounts, txtConnect);
    setTabOrder(txtConnect, txtURL);
    setTabOrder(txtURL, txtUserName);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, txtPort);
    setTabOrder(txtPort, chkAnonym);
    setTabOrder(chkAnonym, cmdNew);
    setTabOrder(cmdNew, cmdSave);
    setTabOrder(cmdSave, cmdDelete);
    setTabOrder(cmdDelete, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    for (QLineEdit* box : {txtConnect, txtURL, txtUserName, txtPassword, txtPort}) {
        box->installEventFilter(this);
        // Changes made by code, such as setText, also mark the dialog dirty. That is why the
        // loading and saving paths clear m_dirty again at their end.
        connect(box, &QLineEdit::textChanged, this, [this] { m_dirty = true; });
    }
    // stateChanged also fires for setChecked called by code, but only when the state actually
    // changes.
    connect(chkAnonym, &QCheckBox::stateChanged, this, [this] { chkAnonym_Click(); });
    connect(lstAccounts, &QTreeWidget::itemSelectionChanged, this, [this] { lstAccounts_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmAccount::Form_Load()
{
    const int listWidth = lstAccounts->width() - 2 * lstAccounts->frameWidth();
    // The inside width of the list, less 90 twips and the icon column. qMax keeps a narrow list at
    // width 0 rather than a negative width.
    lstAccounts->setColumnWidth(1, qMax(0, listWidth - platform::twips(90) - lstAccounts->columnWidth(0)));
    m_dirty = false;
    LoadAccountList();
    if (lstAccounts->topLevelItemCount() > 0)
        lstAccounts->setCurrentItem(lstAccounts->topLevelItem(0));
    modGeneral::FlatBorderControls(this);
}

void frmAccount::LoadAccountList()
{
    // Blocked so that clearing and refilling the list does not run lstAccounts_Click.
    const QSignalBlocker quiet(lstAccounts);
    lstAccounts->clear();
    const QIcon picture = style()->standardIcon(QStyle::SP_DriveNetIcon);
    for (const QString& file : AccountFilesAnyCase()) {
        auto* row = new QTreeWidgetItem(lstAccounts);
        row->setIcon(0, picture);
        // Cuts the four-character ending whatever its letter case; the full file name is kept in
        // the row's data for cmdDelete_Click.
        row->setText(1, file.left(file.size() - 4));
        row->setData(1, Qt::UserRole, file);
    }
}

QString frmAccount::SelectedAccount() const
{
    const QList<QTreeWidgetItem*> selected = lstAccounts->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(1);
}

void frmAccount::lstAccounts_Click()
{
    AccountInfo record;
    const QString name = SelectedAccount();
    // With no selection, or an unreadable file, the fields get an empty record: blank texts, port
    // "0" and the box unchecked.
    if (!name.isEmpty() && !ReadAccountFile(name, record))
        record = AccountInfo();
    txtConnect->setText(record.ConnectionName);
    txtUserName->setText(record.UserName);
    txtPassword->setText(modEncrypt::DecodePassword(record.Password));
    txtURL->setText(record.URL);
    txtPort->setText(QString::number(PortNumber(record.Port)));
    // Set last: checking the box fills the anonymous login over what was just loaded.
    chkAnonym->setChecked(record.Anonymous == 1);
    // Cleared after all the setText and setChecked calls above, each of which marked the dialog
    // dirty.
    m_dirty = false;
}

void frmAccount::chkAnonym_Click()
{
    // Unchecking leaves the user name and password as they are, but still marks the dialog dirty.
    if (chkAnonym->isChecked()) {
        txtUserName->setText(QStringLiteral("anonymous"));
        txtPassword->setText(AnonymousPassword());
    }
    m_dirty = true;
}

void frmAccount::cmdNew_Click()
{
    txtConnect->clear();
    // chkAnonym_Click runs only when the box was unchecked; the user name written next replaces
    // whatever it wrote.
    chkAnonym->setChecked(true);
    txtUserName->setText(QStringLiteral("Anonymous"));
    txtPassword->setText(AnonymousPassword());
    txtURL->clear();
}

bool frmAccount::RecordFromFields(AccountInfo& record)
{
    // The port is read before any file is touched; a port the record cannot hold is refused
    // rather than stored as another number.
    bool isNumber = false;
    const double port = txtPort->text().trimmed().toDouble(&isNumber);
    // NaN is tested first, because lround of NaN gives no usable number.
    if (!isNumber || std::isnan(port) || std::lround(port) < 1 || std::lround(port) > 65535) {
        wininet::ShowError(QStringLiteral("The port must be a number from 1 to 65535."));
        return false;
    }
    if (!IsUsableAccountName(txtConnect->text())) {
        wininet::ShowError(QStringLiteral("Please enter a connection name that does not start with a dot "
                                          "and holds no \"/\" or \"\\\"."));
        return false;
    }
    record.ConnectionName = txtConnect->text();
    record.URL = txtURL->text();
    record.UserName = txtUserName->text();
    QString keyFault;
    // keyFault receives the reason when the password cannot be encoded.
    record.Password = modEncrypt::EncodePassword(txtPassword->text(), &keyFault);
    // An empty password may give an empty stored form and is accepted; only a non-empty password
    // with an empty result stops the save.
    if (!txtPassword->text().isEmpty() && record.Password.isEmpty()) {
        wininet::ShowError(QStringLiteral("The password could not be protected, so the account was not saved.\n")
                           + keyFault);
        return false;
    }
    record.Anonymous = chkAnonym->isChecked() ? 1 : 0;
    // StoredPort stores ports above 32767 as negative numbers, for example 65535 as -1.
    record.Port = StoredPort(quint16(std::lround(port)));
    // Any StartDir the file had is not carried over; the record is always written with an empty
    // one.
    record.StartDir.clear();
    return true;
}

bool frmAccount::WriteFields()
{
    AccountInfo record;
    if (!RecordFromFields(record))
        return false;
    QString error;
    // WriteAccountFile checks the name again and also refuses fields too long to store; error then
    // holds the reason.
    if (!WriteAccountFile(record, &error)) {
        wininet::ShowError(QStringLiteral("The account could not be saved.\n") + error);
        return false;
    }
    return true;
}

void frmAccount::cmdSave_Click()
{
    if (!WriteFields())
        return;
    const QString saved = txtConnect->text();
    // The reload is silent, and so is the selection below, so the fields are not read back from
    // the file.
    LoadAccountList();
    // The saved account stays the selected one.
    const QSignalBlocker quiet(lstAccounts);
    for (int i = 0; i < lstAccounts->topLevelItemCount(); ++i) {
        // Matched by the exact displayed name, which is the file name less its ending.
        if (lstAccounts->topLevelItem(i)->text(1) == saved)
            lstAccounts->setCurrentItem(lstAccounts->topLevelItem(i));
    }
    m_dirty = false;
}

void frmAccount::cmdDelete_Click()
{
    const QList<QTreeWidgetItem*> selected = lstAccounts->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.first();
    // The row keeps the file's own name, whatever the letter case of its ending.
    QFile::remove(platform::programPath(QStringLiteral("accounts/") + row->data(1, Qt::UserRole).toString()));
    // Blocked, so removing the row does not reload the fields; they keep the deleted account's
    // values.
    const QSignalBlocker quiet(lstAccounts);
    delete row;
    lstAccounts->clearSelection();
}

void frmAccount::cmdOK_Click()
{
    // The question is asked only after an edit since the last load or save; answering No closes
    // the dialog without writing.
    if (m_dirty) {
        const auto answer = platform::prompter().message(
            QStringLiteral("Do you wish to save this FTP account?"), platform::MsgButtons::YesNo,
            platform::MsgIcon::Question, QStringLiteral("Save"));
        // A failed write keeps the dialog open, so the fields are not lost.
        if (answer == platform::MsgAnswer::Yes && !WriteFields())
            return;
    }
    // accept reaches done, which runs Form_Unload before the dialog closes.
    accept();
}

void frmAccount::cmdCancel_Click() { reject(); }

void frmAccount::done(int result)
{
    // Each way of closing passes through here: OK, Cancel, and the window's close button, which
    // calls reject.
    Form_Unload();
    QDialog::done(result);
}

void frmAccount::Form_Unload()
{
    // m_unloaded makes this run once. Without an account list given to the constructor nothing is
    // done.
    if (m_unloaded || !m_accountList)
        return;
    m_unloaded = true;
    // The account chosen before stays chosen when it is still there.
    const QString chosen = m_accountList->currentText();
    modGeneral::FillAccountList(m_accountList);
    // When the account chosen before is gone, findText gives -1 and the box is left with no
    // current item.
    m_accountList->setCurrentIndex(m_accountList->findText(chosen));
}

bool frmAccount::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        QPalette palette = box->palette();
        // Marks the focused box by changing its background colour.
        palette.setColor(QPalette::Base, kFocusColour);
        box->setPalette(palette);
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::FocusOut) {
        // Clears the focus colour; the box takes its inherited colours again.
        box->setPalette(QPalette());
    }
    // The filter only watches: every event still goes on to its box.
    return QDialog::eventFilter(watched, event);
}

#include "moc_frmAccount.cpp"
