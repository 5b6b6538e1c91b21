// The remote browser window: its controls, connecting and listing, selection, navigation,
// the toolbar and pop-up menu, and what happens when it closes.
#include "ftp/frmFTP.h"

#include "ftp/AccountFile.h"
#include "platform/FormControls.h"
#include "platform/ctlFrame.h"
#include "ftp/frmAccount.h"
#include "ftp/modEncrypt.h"
#include "platform/FontTable.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "platform/modGeneral.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

// Category of the warning SaveStartDir logs when an account file cannot be written; it can be
// filtered with the usual QLoggingCategory rules.
Q_LOGGING_CATEGORY(lcFtpWindow, "quenvo.ftp")

using platform::placeInTwips;

namespace {

// Size-column text of every folder row; IsDirectoryRow tells folders from files by this text, and
// a file row always shows a number there instead.
const QString kDirectory = QStringLiteral("Directory");
// Name of the first row, which is made with this one column only, so its size column is empty and
// IsEntryRow leaves it out.
const QString kUpALevel = QStringLiteral("Up a level");

// Column indexes in the order of the header labels set in buildControls.
enum Column { FilenameColumn, SizeColumn, CreatedColumn, ModifiedColumn };

// The one browser window; being a QPointer, it becomes null by itself when the window is deleted,
// on close or with its owner.
QPointer<frmFTP> g_instance;

// The window's labels are one line high and its buttons all of one size.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    // Every label is 240 high, whatever its width.
    return platform::makeLabel(parent, QString::fromLatin1(name), text,
                               platform::twipsRect(left, top, width, 240));
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    // Every button gets the same 1035 by 345 box.
    return platform::makeButton(parent, QString::fromLatin1(name), caption,
                                platform::twipsRect(left, top, 1035, 345));
}

} // namespace

frmFTP::frmFTP(const QString& actionCaption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Ostrel - FTP"));
    // This replaces the flags given to the base constructor, so Qt::Window is listed again.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(platform::windowsFont(QStringLiteral("Verdana"), 8.4));
    buildControls();
    // Fixed after the controls exist, so the window cannot be resized past their placed positions.
    setFixedSize(platform::twipsSize(7344, 5724));
    // The mode is fixed before the load, which lets several rows be selected in the open
    // mode only.
    cmdOpen->setText(actionCaption);
    // Form_Load calls SetActionCaption with the caption just set, which picks the list's selection
    // mode.
    Form_Load();
    // Lets eventFilter see the owner being hidden.
    if (parent)
        parent->installEventFilter(this);
}

frmFTP::~frmFTP()
{
    // A window that goes without being closed (its owner went) still ends the connection.
    Form_Unload();
}

// When the window already exists, owner is ignored and only the caption changes: a first call with
// "&Open" makes the window, and a later call with "&Save" reuses it and switches the list to
// single selection.
frmFTP* frmFTP::Instance(QWidget* owner, const QString& actionCaption)
{
    if (!g_instance) {
        g_instance = new frmFTP(actionCaption, owner);
        // Closing deletes the window, and g_instance then reads null.
        g_instance->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        g_instance->SetActionCaption(actionCaption);
    }
    return g_instance;
}

// Never makes a window; null when none is open.
frmFTP* frmFTP::ExistingInstance() { return g_instance; }

void frmFTP::buildControls()
{
    ctlFrame2 = new ctlFrame(this);
    ctlFrame2->setObjectName(QStringLiteral("ctlFrame2"));
    // Top strip holding the account label, the account box and Browse.
    placeInTwips(ctlFrame2, 0, 0, 7344, 555);
    lblAcnt = makeLabel(ctlFrame2, "lblAcnt", QStringLiteral("Account :"), 120, 165, 900);
    cboAccount = new QComboBox(ctlFrame2);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    placeInTwips(cboAccount, 1080, 105, 3840, 330);
    cmdConnect = makeButton(ctlFrame2, "cmdConnect", QStringLiteral("&Browse"), 5040, 98);

    // Empty until ListDirectory writes the listed folder into it.
    lblDir = makeLabel(this, "lblDir", QString(), 120, 630, 4620);
    lblDir->setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8));
    QPalette darkRed = lblDir->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    lblDir->setPalette(darkRed);

    lstMain = new QTreeWidget(this);
    lstMain->setObjectName(QStringLiteral("lstMain"));
    lstMain->setColumnCount(4);
    lstMain->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Size"), QStringLiteral("Date Created"),
                              QStringLiteral("Date Modified")});
    lstMain->setRootIsDecorated(false);
    lstMain->setUniformRowHeights(true);
    // Rows stay in the order ListDirectory adds them, with "Up a level" first; lstMain_DblClick
    // relies on that row being at index 0.
    lstMain->setSortingEnabled(false);
    lstMain->header()->setStretchLastSection(false);
    lstMain->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths of the four columns, in Column order.
    const int widths[] = {3000, 1440, 2070, 2085};
    for (int column = 0; column < 4; ++column)
        lstMain->setColumnWidth(column, platform::twips(widths[column]));
    lstMain->setContextMenuPolicy(Qt::CustomContextMenu);
    placeInTwips(lstMain, 120, 900, 4620, 3840);

    // Right-hand panel: the toolbar, the filter and the close check box.
    b = new ctlFrame(this);
    b->setObjectName(QStringLiteral("b"));
    placeInTwips(b, 4860, 630, 2364, 4110);
    buildToolbar();
    lblFilter = makeLabel(b, "lblFilter", QStringLiteral("Filter:"), 120, 3015, 2100);
    QFont bold = lblFilter->font();
    bold.setBold(true);
    lblFilter->setFont(bold);
    QPalette grey = lblFilter->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    lblFilter->setPalette(grey);
    // ListDirectory passes this text to the server search as its pattern.
    txtFilter = new QLineEdit(QStringLiteral("*.*"), b);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    placeInTwips(txtFilter, 120, 3270, 2100, 315);
    chkClose = new QCheckBox(QStringLiteral("Close when complete"), b);
    chkClose->setObjectName(QStringLiteral("chkClose"));
    chkClose->setChecked(true);
    placeInTwips(chkClose, 120, 3690, 2184, 285);

    lblFile = makeLabel(this, "lblFile", QStringLiteral("File Name:"), 120, 4905, 1020);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setToolTip(QStringLiteral(
        "You may type files in here. Syntax: \"File1\" \"File2\". Quotes must be around each file."));
    placeInTwips(txtFile, 1200, 4860, 3540, 315);
    cmdOpen = makeButton(this, "cmdOpen", QStringLiteral("&Open"), 4860, 4845);
    cmdOpen->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 6189, 4845);
    lblProgress = makeLabel(this, "lblProgress", QStringLiteral("Progress:"), 120, 5340, 1020);
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setTextVisible(false);
    PB->setRange(0, 1);
    PB->setValue(0);
    placeInTwips(PB, 1200, 5340, 6024, 240);

    buildMenu();
    // Made once: every row of a kind shows the same picture.
    m_rowIcons[UpIcon] = style()->standardIcon(QStyle::SP_FileDialogToParent);
    m_rowIcons[FolderIcon] = style()->standardIcon(QStyle::SP_DirIcon);
    m_rowIcons[FileIcon] = style()->standardIcon(QStyle::SP_FileIcon);

    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    // Rewrites the File Name box after every selection change; ListDirectory blocks these signals
    // while it clears the list.
    connect(lstMain, &QTreeWidget::itemSelectionChanged, this, [this] { lstMain_Click(); });
    // The double-clicked item is not passed on; lstMain_DblClick acts on the current item instead.
    connect(lstMain, &QTreeWidget::itemDoubleClicked, this, [this] { lstMain_DblClick(); });
    connect(lstMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuFile->popup(lstMain->viewport()->mapToGlobal(at)); });
    // Esc closes the window, as its Cancel button does.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    // Enter anywhere in the window presses the action button.
    for (QLineEdit* box : {txtFilter, txtFile})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdOpen_Click(); });
}

void frmFTP::buildToolbar()
{
    tbMain = new QToolBar(b);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setOrientation(Qt::Vertical);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbMain->setIconSize(QSize(16, 16));
    placeInTwips(tbMain, 60, 60, 2244, 2880);
    struct Button {
        const char* key;
        const char* caption;
        const char* tooltip;
        QStyle::StandardPixmap picture;
    };
    // A null key makes a separator; a key whose caption is null (the "" entry) makes a blank
    // 8-high gap; all the others become buttons.
    const Button buttons[] = {
        {"setup", "&Accounts", "", QStyle::SP_DriveNetIcon},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
        {"create", "&Make Directory", "", QStyle::SP_FileDialogNewFolder},
        {"rename", "&Rename", "", QStyle::SP_FileDialogContentsView},
        {"delete", "&Delete", "", QStyle::SP_TrashIcon},
        {"chmod", "&CHMOD (Unix)", "CHMOD (Unix)", QStyle::SP_FileDialogInfoView},
        {"command", "&Command", "Execute Command", QStyle::SP_CommandLink},
        {"", nullptr, nullptr, QStyle::SP_CustomBase},
        {"refresh", "&Refresh", "Refresh Directory Listing", QStyle::SP_BrowserReload},
    };
    for (const Button& button : buttons) {
        if (!button.key) {
            tbMain->addSeparator();
            continue;
        }
        if (!button.caption) {
            // The blank gap before Refresh.
            auto* gap = new QWidget(tbMain);
            gap->setFixedHeight(8);
            tbMain->addWidget(gap);
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        // The action is a child of the toolbar, which is what lets ToolbarButton find it among the
        // toolbar's direct children.
        QAction* action = tbMain->addAction(style()->standardIcon(button.picture), QString::fromLatin1(button.caption));
        // The key becomes the object name, the name ToolbarButton looks up.
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(button.tooltip));
        // Only Accounts works before a connection; cmdConnect_Click enables the rest.
        action->setEnabled(key == QLatin1String("setup"));
        // The key is captured by value, so each button dispatches its own key.
        connect(action, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
    }
}

void frmFTP::buildMenu()
{
    mnuFile = new QMenu(QStringLiteral("&File"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Each item calls the member function given to it, so the menu runs the same commands as the
    // toolbar.
    auto add = [this](const char* name, const QString& caption, void (frmFTP::*run)()) {
        QAction* item = mnuFile->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add("mnuAccounts", QStringLiteral("Accounts"), &frmFTP::mnuAccounts_Click);
    mnuFile->addSeparator();
    add("mnuMakeDir", QStringLiteral("&Make Directory"), &frmFTP::MakeDirectory);
    add("mnuRename", QStringLiteral("&Rename"), &frmFTP::RenameEntry);
    add("mnuDelete", QStringLiteral("&Delete"), &frmFTP::DeleteEntries);
    add("mnuChmod", QStringLiteral("&CHMOD (Unix)"), &frmFTP::Chmod);
    add("mnuCommand", QStringLiteral("&Command"), &frmFTP::Command);
    mnuFile->addSeparator();
    add("mnuRefresh", QStringLiteral("&Refresh"), &frmFTP::ListDirectory);
}

void frmFTP::Form_Load()
{
    // Fills the account box before the first entry is picked.
    modGeneral::FillAccountList(cboAccount);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdConnect, cmdOpen, cmdCancel, txtFilter, txtFile, PB})
        modGeneral::FlatBorder(control);
    if (cboAccount->count() > 0)
        cboAccount->setCurrentIndex(0);
    // Reapplied so the selection mode matches the caption given to the constructor.
    SetActionCaption(cmdOpen->text());
}

void frmFTP::SetActionCaption(const QString& caption)
{
    cmdOpen->setText(caption);
    lstMain->setSelectionMode(OpenMode() ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

// Only the exact text "&Open" means the open mode; any other caption, "Open" included, is the save
// mode.
bool frmFTP::OpenMode() const { return cmdOpen->text() == QLatin1String("&Open"); }

QAction* frmFTP::ToolbarButton(const QString& key) const
{
    // findChild with an empty name would match any action, so an empty key returns nullptr without
    // a search.
    return key.isEmpty() ? nullptr : tbMain->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

void frmFTP::cmdConnect_Click()
{
    // A failed connection leaves the toolbar as it was and lists nothing.
    if (!wininet::ConnectAccount(cboAccount->currentText(), Connection, QString(), true))
        return;
    ListDirectory();
    // Each of these keys is in the toolbar table, so ToolbarButton never returns null here.
    for (const char* key : {"create", "rename", "delete", "refresh", "chmod", "command"})
        ToolbarButton(QString::fromLatin1(key))->setEnabled(true);
    // With a start folder recorded, the list is made twice: once for the folder the login lands
    // in, then for the start folder.
    if (!Connection.StartDir.isEmpty()) {
        platform::ftp().setCurrentDirectory(Connection.StartDir);
        ListDirectory();
    }
}

// Goes through closeEvent, which may refuse while a request runs.
void frmFTP::cmdCancel_Click() { close(); }

QTreeWidgetItem* frmFTP::MakeRow(RowIcon icon, const QStringList& columns, const QString& path) const
{
    auto* row = new QTreeWidgetItem(columns);
    row->setIcon(FilenameColumn, m_rowIcons[icon]);
    // The path rides along in the name column's user data; EntryPath reads it back.
    row->setData(FilenameColumn, Qt::UserRole, path);
    return row;
}

void frmFTP::ListDirectory()
{
    // clear() would otherwise fire itemSelectionChanged and empty the File Name box.
    const QSignalBlocker quiet(lstMain);
    lstMain->clear();
    // Cleared first, so an early return leaves both empty, meaning no listing is shown.
    m_listedFolder.clear();
    m_listedAccount.clear();
    if (!wininet::IsConnected()) {
        wininet::ShowError(QStringLiteral("You are not connected."));
        return;
    }
    // Lets the emptied list paint before the search, which may take a while.
    QCoreApplication::processEvents();
    // Only reached when connected, and switched back on at the end.
    lstMain->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> rows{MakeRow(UpIcon, {kUpALevel}, QString())};
    const wininet::DateTexts dates;
    platform::FtpSession& session = platform::ftp();
    const QString pattern = txtFilter->text();
    // A pattern that names a folder lists that folder: its rows name their entries by path.
    const QString folder = pattern.left(pattern.lastIndexOf(QLatin1Char('/')) + 1);
    // Folders first, then files: two searches of the same pattern, one after the other.
    for (const bool folders : {true, false}) {
        platform::FtpEntry entry;
        // Each pass starts a new search; a pass that finds nothing adds no rows.
        auto find = session.findFirst(pattern, entry);
        if (!find)
            continue;
        do {
            const bool isFolder = entry.attributes & platform::kFtpDirectory;
            const bool isFile = entry.attributes & ~platform::kFtpDirectory;
            // The folders pass keeps entries with the directory bit; the files pass keeps those
            // with any other bit set.
            if (folders ? !isFolder : !isFile)
                continue;
            const QString size = folders ? kDirectory : QString::number(entry.size);
            rows << MakeRow(folders ? FolderIcon : FileIcon,
                            {entry.name, size, dates.of(entry.created), dates.of(entry.modified)},
                            folder + entry.name);
        } while (find->next(entry));
    }
    // Added in one step: a long folder is not laid out row by row.
    lstMain->addTopLevelItems(rows);
    // Read after the listing, so the label and these fields name the folder the rows came from.
    m_listedFolder = wininet::GetFTPDirectory();
    m_listedAccount = wininet::ConnectedAccount();
    lblDir->setText(m_listedFolder);
    lstMain->setUpdatesEnabled(true);
}

bool frmFTP::IsDirectoryRow(const QTreeWidgetItem* row) { return row->text(SizeColumn) == kDirectory; }

// Null-safe; the "Up a level" row has no size text.
bool frmFTP::IsEntryRow(const QTreeWidgetItem* row) { return row && !row->text(SizeColumn).isEmpty(); }

QString frmFTP::EntryPath(const QTreeWidgetItem* row) { return row->data(FilenameColumn, Qt::UserRole).toString(); }

bool frmFTP::CurrentEntry(QString& name) const
{
    // The focus row counts only while it is still selected.
    const QTreeWidgetItem* row = lstMain->currentItem();
    // "Up a level" names nothing on the server, however a file there may be called.
    if (!IsEntryRow(row) || !row->isSelected()) {
        const QList<const QTreeWidgetItem*> selected = SelectedEntries();
        if (selected.isEmpty())
            return false;
        // SelectedEntries is in list order, so this is the topmost selected entry.
        row = selected.first();
    }
    name = EntryPath(row);
    return true;
}

QList<const QTreeWidgetItem*> frmFTP::SelectedEntries() const
{
    QList<const QTreeWidgetItem*> rows;
    // Walks the rows in list order, so the result follows what the user sees.
    const int count = lstMain->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* row = lstMain->topLevelItem(i);
        if (row->isSelected() && IsEntryRow(row))
            rows << row;
    }
    return rows;
}

void frmFTP::lstMain_Click()
{
    QStringList quoted;
    for (const QTreeWidgetItem* row : SelectedEntries())
        quoted << modGeneral::Quote(EntryPath(row));
    txtFile->setText(quoted.join(QLatin1Char(' ')));
}

void frmFTP::lstMain_DblClick()
{
    if (!wininet::IsConnected()) {
        wininet::ShowError(QStringLiteral("Error: You are not connected."));
        return;
    }
    QTreeWidgetItem* row = lstMain->currentItem();
    if (!row)
        return;
    platform::FtpSession& session = platform::ftp();
    // The first row is always "Up a level", since sorting is off.
    if (lstMain->indexOfTopLevelItem(row) == 0) {
        const QString folder = wininet::GetFTPDirectory();
        if (folder == QLatin1String("\\") || folder == QLatin1String("/"))
            return;
        // Example: "/pub/docs" has its last "/" at 4, giving "/pub"; "/pub" has it at 0, giving
        // "/".
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        // A folder name without any "/" has no parent this window can name.
        if (slash < 0)
            return;
        session.setCurrentDirectory(slash == 0 ? QStringLiteral("/") : folder.left(slash));
        ListDirectory();
    } else if (IsDirectoryRow(row)) {
        // The path is relative to the listed folder, so a filtered listing's "pub/x" row still
        // opens pub/x.
        session.setCurrentDirectory(EntryPath(row));
        ListDirectory();
    } else {
        // A file row does what the action button does, opening or saving as the mode says.
        cmdOpen_Click();
    }
}

// Keys not named here do nothing.
void frmFTP::tbMain_ButtonClick(const QString& key)
{
    if (key == QLatin1String("setup"))
        mnuAccounts_Click();
    else if (key == QLatin1String("refresh"))
        ListDirectory();
    else if (key == QLatin1String("rename"))
        RenameEntry();
    else if (key == QLatin1String("create"))
        MakeDirectory();
    else if (key == QLatin1String("delete"))
        DeleteEntries();
    else if (key == QLatin1String("chmod"))
        Chmod();
    else if (key == QLatin1String("command"))
        Command();
}

void frmFTP::mnuAccounts_Click()
{
    // Modal and on the stack; the account box goes with it so the dialog refills it when it
    // closes.
    frmAccount dialog(cboAccount, this);
    dialog.exec();
}

bool frmFTP::eventFilter(QObject* watched, QEvent* event)
{
    // The owner closed (hidden by the program, not minimised): this window goes with it, so
    // it never keeps the program running alone.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous() && isVisible())
        close();
    return QWidget::eventFilter(watched, event);
}

void frmFTP::closeEvent(QCloseEvent* event)
{
    // A request still running ends first; the window closes on the next try.
    if (platform::ftp().isBusy()) {
        // The close is refused, so the window stays open until the user closes it again.
        platform::ftp().cancel();
        event->ignore();
        return;
    }
    Form_Unload();
    // A closed window goes (deleted on close): the next command makes a fresh one rather
    // than showing this one again.
    if (g_instance == this)
        g_instance = nullptr;
    // The base handler accepts the event, and with WA_DeleteOnClose set the window is then
    // deleted.
    QWidget::closeEvent(event);
}

void frmFTP::Form_Unload()
{
    // Reached from closeEvent and from the destructor; the flag makes the second call do nothing.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The folder in use becomes the account's start folder, read back by cmdConnect_Click at the
    // next connection.
    if (wininet::IsConnected())
        SaveStartDir(wininet::GetFTPDirectory());
    // Runs whether or not a connection was open.
    wininet::Disconnect();
}

void frmFTP::SaveStartDir(const QString& directory)
{
    AccountInfo record;
    // An account deleted meanwhile is not written again.
    if (!ReadAccountFile(Connection.AccountName, record))
        return;
    record.StartDir = directory;
    // A password not in protected form is decoded and encoded again, and the record keeps its old
    // text when either step gives an empty result.
    if (!record.Password.isEmpty() && !modEncrypt::IsProtected(record.Password)) {
        const QString plain = modEncrypt::DecodePassword(record.Password);
        const QString sealed = modEncrypt::EncodePassword(plain);
        if (!plain.isEmpty() && !sealed.isEmpty())
            record.Password = sealed;
    }
    QString error;
    // A failed write is only logged; the window still closes.
    if (!WriteAccountFile(record, &error))
        qCWarning(lcFtpWindow) << "start folder not recorded for" << Connection.AccountName << ":" << error;
}

#include "moc_frmFTP.cpp"
