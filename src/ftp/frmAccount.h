#pragma once
// The "Connect" dialog, in which the user creates, edits, saves and deletes FTP accounts: the
// account files listed on the left, the fields of one account on the right. The remote
// browser opens it modally; when it closes, the browser's account list is refilled.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct AccountInfo;

class frmAccount : public QDialog {
    Q_OBJECT
public:
    // accountList: the combo box refilled when the dialog closes (may be nullptr).
    explicit frmAccount(QComboBox* accountList = nullptr, QWidget* parent = nullptr);

    // The texts the fields start with, and the password New and "Anonymous" put in.
    static QString DefaultServer();
    static QString InitialPassword();
    static QString AnonymousPassword();

    bool Dirty() const { return m_dirty; }

    QTreeWidget* lstAccounts = nullptr;
    QLineEdit* txtConnect = nullptr;
    QLineEdit* txtURL = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtPort = nullptr;
    QCheckBox* chkAnonym = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void LoadAccountList();
    void lstAccounts_Click();
    void chkAnonym_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    // The record the fields describe; false (after a message) when they cannot make one.
    bool RecordFromFields(AccountInfo& record);
    // Save's steps 1 and 2: true when the account file was written.
    bool WriteFields();
    QString SelectedAccount() const;

    QPointer<QComboBox> m_accountList;
    bool m_dirty = false;
    bool m_unloaded = false;
};
