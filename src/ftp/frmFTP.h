#pragma once
// The remote browser: the user picks a stored account, connects with "&Browse", moves through
// the server's folders in a list (folders first, then files), and selects remote files. The
// action button opens them as documents ("&Open") or saves the active document under the
// chosen name (any other caption, "&Save"); the toolbar and the list's pop-up menu make
// folders, rename, delete, change modes and send raw commands. The window shares the
// program's one FTP connection with the upload window.
//
// Reached through the main window's OpenFromFtp and SaveToFtp, which show the one window.
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "host/FtpDocumentHost.h"
#include "ftp/wininet.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ctlFrame;

class frmFTP : public QWidget {
    Q_OBJECT
public:
    // actionCaption: "&Open" for the open mode (several rows can be selected), "&Save" for
    // the save mode (one row at a time).
    explicit frmFTP(const QString& actionCaption = QStringLiteral("&Open"), QWidget* parent = nullptr);
    ~frmFTP() override;

    // The one window, made when there is none (owned by owner, deleted when it closes), its
    // action button given the caption.
    static frmFTP* Instance(QWidget* owner, const QString& actionCaption);
    static frmFTP* ExistingInstance();

    // A text the caller may hand over in the save mode; the save itself takes the active
    // document's text at the time of the click.
    QString SaveString;
    // The account of the last connection the window made; kept after it closed.
    wininet::ConnectionInfo Connection;

    // Changes the action button's caption, and with it the mode.
    void SetActionCaption(const QString& caption);
    bool OpenMode() const;

    // Refills the list from the server's current folder: "Up a level", the folders, the files.
    void ListDirectory();
    // Records directory as the start folder of the account the window last connected with.
    void SaveStartDir(const QString& directory);

    // The toolbar button of a key ("setup", "create", "rename", "delete", "chmod", "command",
    // "refresh"); nullptr for any other.
    QAction* ToolbarButton(const QString& key) const;

    // Handlers.
    void cmdConnect_Click();
    void cmdCancel_Click();
    void cmdOpen_Click();
    void lstMain_Click();
    void lstMain_DblClick();
    void tbMain_ButtonClick(const QString& key);
    void mnuAccounts_Click();
    // The remote file commands.
    void MakeDirectory();
    void RenameEntry();
    void DeleteEntries();
    void Chmod();
    void Command();

    ctlFrame* ctlFrame2 = nullptr;
    QLabel* lblAcnt = nullptr;
    QComboBox* cboAccount = nullptr;
    QPushButton* cmdConnect = nullptr;
    QLabel* lblDir = nullptr;
    QTreeWidget* lstMain = nullptr;
    ctlFrame* b = nullptr;
    QToolBar* tbMain = nullptr;
    QLabel* lblFilter = nullptr;
    QLineEdit* txtFilter = nullptr;
    QCheckBox* chkClose = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdOpen = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* PB = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* mnuFile = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void buildMenu();
    void Form_Load();
    void Form_Unload();

    enum RowIcon { UpIcon, FolderIcon, FileIcon };
    // A row of the list: its columns (name, size, created, modified) and path, what it names
    // on the server relative to the current folder ("" for "Up a level").
    QTreeWidgetItem* MakeRow(RowIcon icon, const QStringList& columns, const QString& path) const;
    // The path of the entry Rename, CHMOD and Command act on: the row holding the selection
    // focus when it is a selected entry, else the first selected entry. False when no entry is
    // selected ("Up a level" is none): a Ctrl+click that deselects a row leaves the focus on it.
    bool CurrentEntry(QString& path) const;
    // The selected rows that are entries of the listing, in row order.
    QList<const QTreeWidgetItem*> SelectedEntries() const;
    static bool IsDirectoryRow(const QTreeWidgetItem* row);
    // A folder or file of the listing, not "Up a level".
    static bool IsEntryRow(const QTreeWidgetItem* row);
    static QString EntryPath(const QTreeWidgetItem* row);

    // Transfers (frmFTPTransfer.cpp).
    void OpenRemoteFile(const QString& name, const QString& remoteDir, const QString& account);
    QString DownloadFile(const QString& name, bool& complete, platform::TextFormat& format);
    void UploadAsFile(const QString& name, const QString& text, const DocumentRef& document);

    bool m_unloaded = false;
    QIcon m_rowIcons[3];
    // The folder the list shows, and the account whose server it is on; "" when it shows none.
    QString m_listedFolder;
    QString m_listedAccount;
};
