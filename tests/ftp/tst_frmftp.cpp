// The remote browser against a real server: its controls, browsing and listing, selection,
// navigation, the remote file commands, opening remote files as documents and saving them
// back, and what closing records.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "ftp/AccountFile.h"
#include "ftp/frmAccount.h"
#include "ftp/frmFTP.h"
#include "ftp/modEncrypt.h"
#include "ftp/wininet.h"
#include "platform/FtpSecrets.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "support/FtpServerFixture.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"
#include "support/TestSupport.h"

#include <ctime>
#include <sys/stat.h>

using platform::MsgAnswer;

namespace {

// This time has seconds, so the date columns show both date and time (1/15/24 9:07:05 AM).
const QDateTime kMorning(QDate(2024, 1, 15), QTime(9, 7, 5), Qt::UTC);
// At exactly midnight the columns show the date alone (12/1/23), as the browse test expects.
const QDateTime kMidnight(QDate(2023, 12, 1), QTime(0, 0), Qt::UTC);

// Joins the four columns of each row with '|', so a row can be compared as one string, for example
// "notes.txt|3|12/1/23|12/1/23".
QStringList rowsOf(const frmFTP& w)
{
    QStringList rows;
    for (int i = 0; i < w.lstMain->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = w.lstMain->topLevelItem(i);
        rows << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join('|');
    }
    return rows;
}

// Returns the first exact match in column 0, or null. When the server holds a file named "Up a
// level", this returns the navigation row at the top, not the file.
QTreeWidgetItem* rowNamed(const frmFTP& w, const QString& name)
{
    const auto found = w.lstMain->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Replaces the selection with the named rows, in order. The last name ends up as the current item.
void select(frmFTP& w, const QStringList& names)
{
    w.lstMain->clearSelection();
    for (const QString& name : names) {
        QTreeWidgetItem* row = rowNamed(w, name);
        // A missing name fails the test and returns, leaving only the names before it selected.
        QVERIFY2(row, qPrintable(name));
        w.lstMain->setCurrentItem(row, 0, QItemSelectionModel::Select);
    }
}

// Double-clicks a row at its centre, as a user would, so the list's own double-click handling
// runs.
void doubleClickRow(frmFTP& w, const QString& name)
{
    QTreeWidgetItem* row = rowNamed(w, name);
    QVERIFY2(row, qPrintable(name));
    // Scrolls first: in a long listing the row can lie outside the viewport, and its rectangle
    // would then miss it.
    w.lstMain->scrollToItem(row);
    TestSupport::doubleClick(w.lstMain->viewport(), w.lstMain->visualItemRect(row).center());
}

} // namespace

// One FTP server runs for the whole test run and is emptied before each test. The main window
// fixture and the account "home" are made fresh for every test.
class TestFrmFtp : public QObject {
    Q_OBJECT

    std::unique_ptr<FtpServerFixture> m_server;
    // Gives each test an empty main window, so documents opened from the server are numbered from
    // 1.
    std::unique_ptr<MainWindowFixture> m_main;

    // The main window's fake platform records every message and input box and answers them from
    // what the test queued.
    FakePrompter& prompter() { return m_main->fake().prompter(); }
    // Returns the texts of all messages shown so far, in order, for comparing whole sequences.
    QStringList messageTexts()
    {
        QStringList texts;
        for (const AskedMessage& m : prompter().messages)
            texts << m.text;
        return texts;
    }
    // The fixture tree: two files and a folder with one file, at known times.
    void putTree()
    {
        // The contents are 7 and 3 bytes long, which the Size column shows.
        m_server->put("game.bas", "10 rem\n", kMorning);
        m_server->put("notes.txt", "abc", kMidnight);
        m_server->makeFolder("sprites");
        m_server->put("sprites/hero.bas", "player0:\n", kMorning);
    }
    // Clicks Browse as a user would and requires a live connection afterwards.
    void browse(frmFTP& w)
    {
        QTest::mouseClick(w.cmdConnect, Qt::LeftButton);
        QVERIFY(wininet::IsConnected());
    }

private slots:
    // UTC and US English fix how the date columns are formatted, whatever machine the tests run
    // on.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        // tzset makes the C library pick up the changed TZ value.
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_server = std::make_unique<FtpServerFixture>();
    }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        // Some tests stop the server, so it is started again here when needed.
        if (!m_server->isRunning())
            QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_server->clear();
        m_main = std::make_unique<MainWindowFixture>();
        m_main->loadEmpty();
        // Every test starts with a "home" account for this server.
        m_server->writeAccount("home");
    }
    void cleanup()
    {
        // The browser may still exist from a test that got it through Instance; it is deleted
        // before disconnecting.
        if (frmFTP* w = frmFTP::ExistingInstance())
            delete w;
        // Ends any connection a test left open, so the connection checks in the next test start
        // from nothing.
        wininet::Disconnect();
        m_main.reset();
    }

    // Checks captions, headers, the toolbar and menu, and how selection mode depends on the
    // caption the browser is built with.
    void controls()
    {
        // With two accounts, the combo box lists both and starts on the first one, here "another".
        m_server->writeAccount("another");
        frmFTP w;
        QCOMPARE(w.windowTitle(), QString("Ostrel - FTP"));
        QCOMPARE(w.lblAcnt->text(), QString("Account :"));
        QCOMPARE(w.cmdConnect->text(), QString("&Browse"));
        QCOMPARE(w.cmdOpen->text(), QString("&Open"));
        QCOMPARE(w.cmdCancel->text(), QString("&Cancel"));
        QCOMPARE(w.lblFilter->text(), QString("Filter:"));
        QCOMPARE(w.txtFilter->text(), QString("*.*"));
        QCOMPARE(w.chkClose->text(), QString("Close when complete"));
        QVERIFY(w.chkClose->isChecked());
        QCOMPARE(w.lblFile->text(), QString("File Name:"));
        QCOMPARE(w.lblProgress->text(), QString("Progress:"));
        QVERIFY(w.txtFile->toolTip().startsWith("You may type files in here."));
        QStringList headers;
        for (int i = 0; i < w.lstMain->columnCount(); ++i)
            headers << w.lstMain->headerItem()->text(i);
        QCOMPARE(headers, QStringList({"Filename", "Size", "Date Created", "Date Modified"}));
        // The accounts are listed and the first is chosen.
        QCOMPARE(w.cboAccount->count(), 2);
        QCOMPARE(w.cboAccount->currentText(), QString("another"));

        QStringList buttons;
        for (QAction* action : w.tbMain->actions()) {
            // Unnamed actions such as separators are skipped, so only the command buttons are
            // compared.
            if (!action->objectName().isEmpty())
                buttons << QString("%1|%2|%3|%4").arg(action->objectName(), action->text(), action->toolTip())
                               .arg(action->isEnabled());
        }
        // The last field is whether the action is enabled. Before any connection only the Accounts
        // button is enabled.
        QCOMPARE(buttons, QStringList({"setup|&Accounts|Accounts|1", "create|&Make Directory|Make Directory|0",
                                       "rename|&Rename|Rename|0", "delete|&Delete|Delete|0",
                                       "chmod|&CHMOD (Unix)|CHMOD (Unix)|0",
                                       "command|&Command|Execute Command|0",
                                       "refresh|&Refresh|Refresh Directory Listing|0"}));
        QStringList items;
        for (QAction* action : w.mnuFile->actions())
            items << (action->isSeparator() ? "-" : action->objectName() + "|" + action->text());
        QCOMPARE(items, QStringList({"mnuAccounts|Accounts", "-", "mnuMakeDir|&Make Directory", "mnuRename|&Rename",
                                     "mnuDelete|&Delete", "mnuChmod|&CHMOD (Unix)", "mnuCommand|&Command", "-",
                                     "mnuRefresh|&Refresh"}));
        QCOMPARE(w.lstMain->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Built with the Save caption, the browser lets one row be chosen at a time, since a save
        // takes a single name.
        frmFTP save("&Save");
        QCOMPARE(save.lstMain->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // The listing starts with "Up a level", then folders, then files.
    void browseListsFoldersThenFiles()
    {
        putTree();
        frmFTP w;
        browse(w);
        const QStringList rows = rowsOf(w);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], QString("Up a level|||"));
        // A folder shows "Directory" in the Size column. Only the start of its row is checked,
        // because its dates come from the server.
        QVERIFY2(rows[1].startsWith("sprites|Directory|"), qPrintable(rows[1]));
        QCOMPARE(rows[2], QString("game.bas|7|1/15/24 9:07:05 AM|1/15/24 9:07:05 AM"));
        QCOMPARE(rows[3], QString("notes.txt|3|12/1/23|12/1/23"));
        QCOMPARE(w.lblDir->text(), QString("/"));
        // A successful Browse enables every command on the toolbar.
        for (const char* key : {"create", "rename", "delete", "chmod", "command", "refresh"})
            QVERIFY(w.ToolbarButton(key)->isEnabled());

        // The filter applies to both passes.
        w.txtFilter->setText("*.bas");
        w.ToolbarButton("refresh")->trigger();
        // Two rows: "Up a level" and game.bas. The folder "sprites" does not match "*.bas", so it
        // is left out too.
        QCOMPARE(rowsOf(w).size(), 2);
        QCOMPARE(w.lstMain->topLevelItem(1)->text(0), QString("game.bas"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // A long folder: every entry listed, folders first, each kind of row showing one shared
    // picture (made once, not once a row).
    void longFolder()
    {
        // 300 files, 20 folders and the "Up a level" row make 321 rows.
        for (int i = 0; i < 300; ++i)
            m_server->put(QString("file%1.bas").arg(i, 3, 10, QChar('0')), "x");
        for (int i = 0; i < 20; ++i)
            m_server->makeFolder(QString("folder%1").arg(i, 2, 10, QChar('0')));
        frmFTP w;
        browse(w);
        QCOMPARE(w.lstMain->topLevelItemCount(), 321);
        QCOMPARE(w.lstMain->topLevelItem(1)->text(0), QString("folder00"));
        // Rows 1 to 20 hold the folders and rows 21 to 320 the files, each group in name order.
        QCOMPARE(w.lstMain->topLevelItem(20)->text(0), QString("folder19"));
        QCOMPARE(w.lstMain->topLevelItem(21)->text(0), QString("file000.bas"));
        QCOMPARE(w.lstMain->topLevelItem(320)->text(0), QString("file299.bas"));
        QSet<qint64> folderIcons;
        QSet<qint64> fileIcons;
        for (int i = 1; i < w.lstMain->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = w.lstMain->topLevelItem(i);
            (i <= 20 ? folderIcons : fileIcons) << row->icon(0).cacheKey();
        }
        QCOMPARE(folderIcons.size(), 1);
        QCOMPARE(fileIcons.size(), 1);
        QVERIFY(folderIcons != fileIcons);
    }

    // A port above 32767 is stored as a negative number (65535 as -1) and read back as the
    // port it was.
    void portAbove32767()
    {
        // A second server on a port above 32767, beside the shared one.
        FtpServerFixture server({.portAbove32767 = true});
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(server.port() > 32767);
        server.writeAccount("high");
        server.put("far.bas", "far away");
        AccountInfo stored;
        QVERIFY(ReadAccountFile("high", stored));
        // The file stores the port minus 65536: a port of 40000 is stored as -25536.
        QCOMPARE(int(stored.Port), server.port() - 65536);
        frmFTP w;
        w.cboAccount->setCurrentText("high");
        browse(w);
        QVERIFY(prompter().messages.isEmpty());
        QVERIFY(rowNamed(w, "far.bas"));
        // The connection reads the port back as an unsigned 16-bit value, which is the real port
        // again.
        QCOMPARE(w.Connection.Port, quint16(server.port()));
    }

    // A damaged key file keeps the stored password shut: Browse names the file and what is
    // wrong with it.
    void browseWithADamagedKeyFile()
    {
        // The key file is pointed at a temporary folder. The scope guard puts the original path
        // back even if a check returns early.
        QTemporaryDir keys;
        const QString sound = platform::userKeyFile();
        const auto restore = qScopeGuard([&] { platform::setUserKeyFile(sound); });
        platform::setUserKeyFile(keys.filePath("user.key"));
        QFile key(platform::userKeyFile());
        QVERIFY(key.open(QIODevice::WriteOnly));
        // 40 bytes is too long for a 32-byte key, just as 3 bytes is too short in the account
        // dialog test.
        key.write(QByteArray(40, 'k'));
        key.close();
        frmFTP w;
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(w.cmdConnect, Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList({QString("There was an error reading the FTP directory.\n"
                                                      "The password key file \"%1\" is damaged: it holds 40 "
                                                      "bytes, and a key is 32.")
                                                  .arg(platform::userKeyFile())}));
        // The failed Browse leaves no connection open.
        QVERIFY(!wininet::IsConnected());
    }

    void browseGoesToTheStartFolder()
    {
        putTree();
        // Rewrites "home" with a start folder, and Browse opens there.
        m_server->writeAccount("home", "/sprites");
        frmFTP w;
        browse(w);
        QCOMPARE(w.lblDir->text(), QString("/sprites"));
        // Two rows: "Up a level" and hero.bas.
        QCOMPARE(rowsOf(w).size(), 2);
        QCOMPARE(w.lstMain->topLevelItem(1)->text(0), QString("hero.bas"));
    }

    // A failed Browse changes nothing: the old listing, connection and account all stay.
    void browseFailureKeepsTheRows()
    {
        putTree();
        frmFTP w;
        browse(w);
        const QStringList before = rowsOf(w);
        // An account name with no file behind it, so reading the account fails.
        w.cboAccount->addItem("gone");
        w.cboAccount->setCurrentText("gone");
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(w.cmdConnect, Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList({"There was an error reading the FTP file."}));
        QCOMPARE(rowsOf(w), before);
        // The earlier connection is still open and still belongs to "home".
        QVERIFY(wininet::IsConnected());
        QCOMPARE(w.Connection.AccountName, QString("home"));
    }

    void selection()
    {
        putTree();
        frmFTP w;
        browse(w);
        select(w, {"sprites", "notes.txt"});
        // Every selected row is quoted and the names are joined with a space.
        QCOMPARE(w.txtFile->text(), QString("\"sprites\" \"notes.txt\""));
        select(w, {"Up a level"});
        // "Up a level" gives no name to the file box.
        QCOMPARE(w.txtFile->text(), QString());
        // A click on a row is a selection like any other.
        QTreeWidgetItem* game = rowNamed(w, "game.bas");
        QTest::mouseClick(w.lstMain->viewport(), Qt::LeftButton, {}, w.lstMain->visualItemRect(game).center());
        QCOMPARE(w.txtFile->text(), QString("\"game.bas\""));
    }

    // Double-clicking a folder enters it, and double-clicking "Up a level" goes back to the
    // parent.
    void navigation()
    {
        putTree();
        m_server->makeFolder("sprites/big");
        frmFTP w;
        browse(w);
        doubleClickRow(w, "sprites");
        QCOMPARE(w.lblDir->text(), QString("/sprites"));
        // Three rows: "Up a level", the folder big and hero.bas.
        QCOMPARE(rowsOf(w).size(), 3);
        doubleClickRow(w, "big");
        QCOMPARE(w.lblDir->text(), QString("/sprites/big"));
        doubleClickRow(w, "Up a level");
        QCOMPARE(w.lblDir->text(), QString("/sprites"));
        doubleClickRow(w, "Up a level");
        QCOMPARE(w.lblDir->text(), QString("/"));
        // At the top "Up a level" does nothing, not even a fresh listing.
        m_server->put("new.txt", "n");
        doubleClickRow(w, "Up a level");
        QVERIFY(!rowNamed(w, "new.txt"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // Every way of using the server without a connection ends in one message, and the three ways
    // word it differently.
    void notConnected()
    {
        frmFTP w;
        prompter().answer(MsgAnswer::Ok);
        w.ListDirectory();
        QCOMPARE(messageTexts(), QStringList({"You are not connected."}));
        QCOMPARE(prompter().messages.last().title, QString("Error"));
        QCOMPARE(w.lstMain->topLevelItemCount(), 0);
        prompter().answer(MsgAnswer::Ok);
        // The double-click handler puts "Error: " before the same text that ListDirectory shows.
        w.lstMain_DblClick();
        QCOMPARE(messageTexts().last(), QString("Error: You are not connected."));
        // A command from the pop-up menu fails at the server call and says so.
        prompter().answerInput("made");
        prompter().answer(MsgAnswer::Ok);
        w.findChild<QAction*>("mnuMakeDir")->trigger();
        QCOMPARE(messageTexts().last(),
                 QString("Create Directory error code: 12111 Message: There is no connection to a server."));
    }

    void makeDirectory()
    {
        putTree();
        frmFTP w;
        browse(w);
        // An empty answer, as from a cancelled input box, creates nothing on the server.
        prompter().answerInput("");
        w.ToolbarButton("create")->trigger();
        QCOMPARE(prompter().inputs.last().prompt, QString("Please enter the new Directory's title."));
        QCOMPARE(prompter().inputs.last().title, QString("New Directory"));
        QCOMPARE(prompter().inputs.last().defaultText, QString());
        // The server still holds only its first folder.
        QCOMPARE(QDir(m_server->root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"sprites"}));

        prompter().answerInput("music");
        w.findChild<QAction*>("mnuMakeDir")->trigger();
        QVERIFY(m_server->exists("music"));
        // The new folder is added to the listing as a Directory row.
        QCOMPARE(rowNamed(w, "music")->text(1), QString("Directory"));

        // The server says no: its words are shown, and the list is left as it was.
        prompter().answerInput("music");
        prompter().answer(MsgAnswer::Ok);
        // A folder made behind the browser's back; it stays unlisted, which shows the failure did
        // not list the folder again.
        m_server->makeFolder("later");
        w.ToolbarButton("create")->trigger();
        QVERIFY2(messageTexts().last().startsWith("550"), qPrintable(messageTexts().last()));
        QVERIFY(!rowNamed(w, "later"));
    }

    void renameEntry()
    {
        putTree();
        frmFTP w;
        browse(w);
        // Rename offers the selected entry's name in the input box.
        select(w, {"game.bas"});
        prompter().answerInput("");
        w.ToolbarButton("rename")->trigger();
        QCOMPARE(prompter().inputs.last().prompt, QString("Please enter the new filename."));
        QCOMPARE(prompter().inputs.last().title, QString("Rename File"));
        QCOMPARE(prompter().inputs.last().defaultText, QString("game.bas"));
        // An empty answer leaves the file where it is.
        QVERIFY(m_server->exists("game.bas"));

        // A name with a space goes to the server whole.
        prompter().answerInput("final game.bas");
        w.findChild<QAction*>("mnuRename")->trigger();
        QVERIFY(!m_server->exists("game.bas"));
        QCOMPARE(m_server->get("final game.bas"), QByteArray("10 rem\n"));
        QVERIFY(rowNamed(w, "final game.bas"));

        // The server says no: its words are shown.
        select(w, {"final game.bas"});
        // A target inside a folder that does not exist makes the server refuse.
        prompter().answerInput("missing/x.bas");
        prompter().answer(MsgAnswer::Ok);
        w.ToolbarButton("rename")->trigger();
        QVERIFY2(messageTexts().last().startsWith("550"), qPrintable(messageTexts().last()));
        QVERIFY(m_server->exists("final game.bas"));
    }

    // Delete removes each selected entry without asking first.
    void deleteEntries()
    {
        putTree();
        // An empty folder, which the server can remove, beside "sprites", which still holds a
        // file.
        m_server->makeFolder("empty");
        frmFTP w;
        browse(w);
        // Each row by its own kind, whichever holds the focus; a folder that is not empty stays.
        select(w, {"empty", "sprites", "game.bas", "notes.txt"});
        // "sprites" cannot go because it is not empty. This fails silently: no message is shown
        // and no input box is asked for.
        w.ToolbarButton("delete")->trigger();
        QVERIFY(!m_server->exists("empty"));
        QVERIFY(!m_server->exists("game.bas"));
        QVERIFY(!m_server->exists("notes.txt"));
        QVERIFY(m_server->exists("sprites/hero.bas"));
        // Two rows remain: "Up a level" and "sprites".
        QCOMPARE(rowsOf(w).size(), 2);
        QVERIFY(rowNamed(w, "sprites"));
        QVERIFY(prompter().messages.isEmpty());
        QVERIFY(prompter().inputs.isEmpty());
    }

    // "Up a level" is no entry of the listing: no command acts on it, even when the server
    // holds a file of that name; that file is reached through its own row.
    void upALevelIsNoEntry_data()
    {
        // Each row names a toolbar command, its input answer, and the message expected afterwards.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");  // given in the input box; "" when none is asked
        QTest::addColumn<QString>("message");
        // Delete and rename on "Up a level" alone do nothing and say nothing.
        QTest::newRow("delete") << "delete" << "" << "";
        QTest::newRow("rename") << "rename" << "" << "";
        // CHMOD and Command ask for their value first and only then report that no file was
        // chosen.
        QTest::newRow("chmod") << "chmod" << "777" << "You must select a file.";
        QTest::newRow("command") << "command" << "DELE" << "You must select a file.";
    }
    void upALevelIsNoEntry()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        putTree();
        // A real file whose name matches the navigation row.
        m_server->put("Up a level", "keep");
        const QString path = m_server->root() + "/Up a level";
        // Mode 0600, so a chmod or raw command that reached the file would show up in its
        // permission bits.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        frmFTP w;
        browse(w);
        // Row 0 is always the navigation row, because folders and files come after it.
        QTreeWidgetItem* up = w.lstMain->topLevelItem(0);
        w.lstMain->setCurrentItem(up);
        // Making the navigation row current puts no name in the file box.
        QCOMPARE(w.txtFile->text(), QString());
        if (!answer.isEmpty())
            prompter().answerInput(answer);
        if (!message.isEmpty())
            prompter().answer(MsgAnswer::Ok);
        w.ToolbarButton(command)->trigger();
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
        QCOMPARE(m_server->get("Up a level"), QByteArray("keep"));
        // No owner-execute or other-read bit was added by CHMOD or Command.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ExeOwner | QFile::ReadOther), QFile::Permissions());
        // An input box was shown only for the commands that take a value.
        QCOMPARE(prompter().inputs.size(), answer.isEmpty() ? 0 : 1);

        // Chosen with a file, only the file goes; the file of that name goes by its own row.
        QTreeWidgetItem* file = w.lstMain->findItems("Up a level", Qt::MatchExactly, 0).last();
        QVERIFY(file != up);
        // The navigation row ends up both current and selected together with notes.txt.
        w.lstMain->setCurrentItem(up, 0, QItemSelectionModel::ClearAndSelect);
        w.lstMain->setCurrentItem(rowNamed(w, "notes.txt"), 0, QItemSelectionModel::Select);
        w.lstMain->setCurrentItem(up, 0, QItemSelectionModel::Select);
        // Only notes.txt is deleted; the file named "Up a level" is left alone.
        w.ToolbarButton("delete")->trigger();
        QVERIFY(!m_server->exists("notes.txt"));
        QVERIFY(m_server->exists("Up a level"));
        // The row is looked up again because the delete lists the folder afresh.
        file = w.lstMain->findItems("Up a level", Qt::MatchExactly, 0).last();
        w.lstMain->setCurrentItem(file, 0, QItemSelectionModel::ClearAndSelect);
        // Chosen by its own row, the file gives its name like any other entry.
        QCOMPARE(w.txtFile->text(), QString("\"Up a level\""));
        w.ToolbarButton("delete")->trigger();
        QVERIFY(!m_server->exists("Up a level"));
    }

    // A filter that names a folder lists that folder: the rows name its files, and so do the
    // commands and the names the rows give to open.
    void rowsOfAFolderTheFilterNames()
    {
        putTree();
        // A second hero.bas at the root, so each check can tell which of the two was used.
        m_server->put("hero.bas", "the other hero");
        frmFTP w;
        // With this box clear, the browser stays open after Open.
        w.chkClose->setChecked(false);
        browse(w);
        // With a filter that names a folder, Refresh lists that folder's matching files.
        w.txtFilter->setText("sprites/*.bas");
        w.ToolbarButton("refresh")->trigger();
        QCOMPARE(rowsOf(w).size(), 2);
        select(w, {"hero.bas"});
        // The name the row gives carries the folder from the filter.
        QCOMPARE(w.txtFile->text(), QString("\"sprites/hero.bas\""));
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        // The document holds the contents of the file in the folder, not the root file's.
        QCOMPARE(m_main->doc(1)->rt->Text(), QString("player0:\n"));
        select(w, {"hero.bas"});
        w.ToolbarButton("delete")->trigger();
        QVERIFY(!m_server->exists("sprites/hero.bas"));
        // Only the file in the folder was deleted; the root copy is unchanged.
        QCOMPARE(m_server->get("hero.bas"), QByteArray("the other hero"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // A typed name is fetched and written as typed, "../" included.
    void typedNamesAsTyped()
    {
        putTree();
        // A second game.bas in the folder, so each check can tell which of the two was used.
        m_server->put("sprites/game.bas", "the other game");
        frmFTP w;
        w.chkClose->setChecked(false);
        browse(w);
        doubleClickRow(w, "sprites");
        // Typed from "/sprites", "../game.bas" reaches the root's game.bas.
        w.txtFile->setText("../game.bas");
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        QCOMPARE(doc->rt->Text(), QString("10 rem\n"));
        // The document keeps the name as typed, "../" included.
        QCOMPARE(doc->filename, QString("../game.bas"));
        MainWindowFixture::edit(doc, "x");
        m_main->frame().action("save")->trigger();
        // The edit went in ahead of the old text, and the save wrote to the root file, the one
        // that was opened.
        QCOMPARE(m_server->get("game.bas"), QByteArray("x10 rem\n"));
        QCOMPARE(m_server->get("sprites/game.bas"), QByteArray("the other game"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // The list still shows a folder after the connection went (an upload ends it): a name
    // chosen there is fetched from that folder, not from where a new login lands.
    void chosenInAListWhoseConnectionWent()
    {
        putTree();
        // A second hero.bas at the root, so each check can tell which of the two was used.
        m_server->put("hero.bas", "the other hero");
        frmFTP w;
        w.chkClose->setChecked(false);
        browse(w);
        select(w, {"game.bas"});
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        frmDoc* game = m_main->doc(1);
        QVERIFY(game);
        // The browser moves into the folder while the first document stays open.
        doubleClickRow(w, "sprites");
        MainWindowFixture::edit(game, "x");
        m_main->frame().action("save")->trigger();
        QVERIFY(!wininet::IsConnected());
        QCOMPARE(w.lblDir->text(), QString("/sprites"));
        // The listing still shows "/sprites" from before the upload.
        select(w, {"hero.bas"});
        // Open connects again, but it fetches from the folder the list shows.
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        QVERIFY(prompter().messages.isEmpty());
        // The folder's hero.bas was opened, not the root one.
        QCOMPARE(m_main->doc(2)->rt->Text(), QString("player0:\n"));
        QCOMPARE(m_main->doc(2)->ftpDir, QString("/sprites"));
    }

    // The expected mode is octal; 0600 means the file was left as it was.
    void chmod_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("mode");
        QTest::newRow("digits") << "755" << true << "" << 0755;
        QTest::newRow("cancelled") << "" << true << "You must enter a numeric value." << 0600;
        QTest::newRow("letters") << "rwx" << true << "You must enter a numeric value." << 0600;
        // A leading blank is enough for the value to be refused.
        QTest::newRow("blank before") << " 755" << true << "You must enter a numeric value." << 0600;
        QTest::newRow("no entry") << "755" << false << "You must select a file." << 0600;
    }
    void chmod()
    {
        QFETCH(QString, answer);
        QFETCH(bool, withEntry);
        QFETCH(QString, message);
        QFETCH(int, mode);
        putTree();
        const QString path = m_server->root() + "/game.bas";
        // Every row starts the file at 0600.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        frmFTP w;
        browse(w);
        if (withEntry)
            select(w, {"game.bas"});
        else
            w.lstMain->setCurrentItem(nullptr);
        // Answered in every row: the input box comes before the check for a chosen entry, as the
        // prompt checks below show for the "no entry" row too.
        prompter().answerInput(answer);
        if (!message.isEmpty())
            prompter().answer(MsgAnswer::Ok);
        w.ToolbarButton("chmod")->trigger();
        QCOMPARE(prompter().inputs.last().prompt, QString("Please enter the chmod value. IE: 777"));
        QCOMPARE(prompter().inputs.last().title, QString("CHMOD"));
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // stat gives the raw mode bits, which QFile's permission flags do not express as a single
        // number.
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Only the low nine bits are compared, for example 0755 after "755".
        QCOMPARE(int(info.st_mode & 0777), mode);
    }

    void rawCommand()
    {
        putTree();
        const QString path = m_server->root() + "/game.bas";
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        frmFTP w;
        browse(w);
        select(w, {"game.bas"});
        // An empty command does nothing to the file.
        prompter().answerInput("");
        w.ToolbarButton("command")->trigger();
        QCOMPARE(prompter().inputs.last().prompt, QString("Please enter the command"));
        QCOMPARE(prompter().inputs.last().title, QString("Comment"));
        // The entry's name always follows the command.
        prompter().answerInput("SITE CHMOD 700");
        w.findChild<QAction*>("mnuCommand")->trigger();
        // The name was added after "SITE CHMOD 700", so the owner-execute bit is set.
        QVERIFY(QFileInfo(path).permissions() & QFile::ExeOwner);
        // A command the server refuses shows nothing; the list is refreshed all the same.
        m_server->put("fresh.txt", "f");
        select(w, {"game.bas"});
        prompter().answerInput("NONSENSE");
        w.ToolbarButton("command")->trigger();
        QVERIFY(rowNamed(w, "fresh.txt"));
        QVERIFY(prompter().messages.isEmpty());
    }

    // A Ctrl+click that deselects a row leaves the focus on it. Rename, CHMOD and Command act
    // on a selected entry (the focused row when it is selected, else the first selected one),
    // never on a row the user took out of the selection; with none selected they act on none.
    void commandsActOnASelectedEntry_data()
    {
        // The browser's caption picks the mode: "&Open" allows several rows, "&Save" only one.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("clicks");  // "^" before a name: a Ctrl+click
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("files");  // the server's files afterwards, with their modes
        // The expected server files afterwards, each with its octal mode.
        const QStringList untouched{"a.bas 600", "b.bas 600", "c.bas 600"};
        const QStringList aChanged{"a.bas 640", "b.bas 600", "c.bas 600"};
        const QString noFile = "You must select a file.";
        // a.bas is clicked, c.bas is added with Ctrl and removed again, so a.bas is the only
        // selected row and c.bas holds the focus.
        QTest::newRow("rename, one left selected")
            << "&Open" << "a.bas ^c.bas ^c.bas" << "rename" << "renamed.bas" << ""
            << QStringList{"b.bas 600", "c.bas 600", "renamed.bas 600"};
        QTest::newRow("chmod, one left selected")
            << "&Open" << "a.bas ^c.bas ^c.bas" << "chmod" << "640" << "" << aChanged;
        QTest::newRow("command, one left selected")
            << "&Open" << "a.bas ^c.bas ^c.bas" << "command" << "SITE CHMOD 640" << "" << aChanged;
        // With a.bas and b.bas both selected and the focus on c.bas, the first selected row,
        // a.bas, is the one changed.
        QTest::newRow("chmod, two left selected")
            << "&Open" << "a.bas ^b.bas ^c.bas ^c.bas" << "chmod" << "640" << "" << aChanged;
        QTest::newRow("chmod, none left selected")
            << "&Open" << "c.bas ^c.bas" << "chmod" << "640" << noFile << untouched;
        // In save mode, rename with nothing selected asks for a name but changes nothing and shows
        // no message.
        QTest::newRow("rename, none left selected, save mode")
            << "&Save" << "c.bas ^c.bas" << "rename" << "renamed.bas" << "" << untouched;
        QTest::newRow("command, none left selected, save mode")
            << "&Save" << "c.bas ^c.bas" << "command" << "SITE CHMOD 640" << noFile << untouched;
    }
    void commandsActOnASelectedEntry()
    {
        QFETCH(QString, mode);
        QFETCH(QString, clicks);
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, files);
        // Each file holds its own name and starts at mode 0600.
        for (const char* name : {"a.bas", "b.bas", "c.bas"}) {
            m_server->put(name, name);
            QFile::setPermissions(m_server->root() + '/' + name, QFile::ReadOwner | QFile::WriteOwner);
        }
        frmFTP w(mode);
        browse(w);
        // The loop takes each click by value, so remove('^') changes only that copy.
        for (QString click : clicks.split(' ')) {
            const bool ctrl = click.startsWith('^');
            QTreeWidgetItem* row = rowNamed(w, click.remove('^'));
            QVERIFY2(row, qPrintable(click));
            // The modifier makes each click behave as a user's click would, through the view's own
            // selection handling.
            QTest::mouseClick(w.lstMain->viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                              w.lstMain->visualItemRect(row).center());
        }
        // What the user sees: the deselected row holds the focus, and is not chosen.
        QCOMPARE(w.lstMain->currentItem(), rowNamed(w, "c.bas"));
        QVERIFY(!rowNamed(w, "c.bas")->isSelected());
        QVERIFY(!w.txtFile->text().contains("c.bas"));
        prompter().answerInput(answer);
        if (!message.isEmpty())
            prompter().answer(MsgAnswer::Ok);
        w.ToolbarButton(command)->trigger();
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // The server folder is listed in name order, each file with its octal mode, for example
        // "a.bas 640".
        QStringList found;
        for (const QString& name : QDir(m_server->root()).entryList(QDir::Files, QDir::Name)) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(m_server->root() + '/' + name).constData(), &info), 0);
            found << name + ' ' + QString::number(info.st_mode & 0777, 8);
        }
        QCOMPARE(found, files);
    }

    // Open mode: each quoted name becomes a document bound to the server; the click connects
    // for itself and closes again; a file that cannot be read whole opens nothing.
    void openRemoteFiles()
    {
        putTree();
        m_server->put("crlf.bas", "a\r\nb\r\n");
        // This server file breaks off partway through, and it is only fetched later in the test.
        m_server->put(FtpServerFixture::kStopMidway, QByteArray(100000, 'x'));
        // Got through Instance with the main window as parent. It is shown so that it can close
        // itself once the open is done.
        frmFTP* w = frmFTP::Instance(&m_main->frame(), "&Open");
        w->show();
        // Only complete quoted names count. "junk", "tail" and the unclosed quote are ignored, and
        // missing.bas fails, which gives the one message.
        w->txtFile->setText("junk \"game.bas\" \"crlf.bas\" \"missing.bas\" tail \"unclosed");
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList({"Unable to open requested file from FTP server."}));
        // Two documents opened, one for each file that could be read.
        QCOMPARE(modApp::SlotCount(), 2);
        frmDoc* game = m_main->doc(1);
        QCOMPARE(game->Caption(), QString("game.bas"));
        QCOMPARE(game->rt->Text(), QString("10 rem\n"));
        QVERIFY(game->FTP && !game->Changed);
        QCOMPARE(game->filename, QString("game.bas"));
        QCOMPARE(game->FTPAccount, QString("home"));
        QCOMPARE(game->ftpDir, QString("/"));
        // The CRLF line ends came through as LF in the document.
        QCOMPARE(m_main->doc(2)->rt->Text(), QString("a\nb\n"));
        // The click made its own connection and ended it; the window closed when done.
        QVERIFY(!wininet::IsConnected());
        // Lets the browser's deferred close and deletion run.
        MainWindowFixture::settle();
        QVERIFY(!frmFTP::ExistingInstance());
        AccountInfo account;
        QVERIFY(ReadAccountFile("home", account));
        // Closing recorded the folder the browser was in, "/".
        QCOMPARE(account.StartDir, QString("/"));

        // The server stops in the middle of a file: the user hears of it, and no document
        // opens that a later save could cut short.
        frmFTP again;
        again.chkClose->setChecked(false);
        again.txtFile->setText(QString("\"%1\"").arg(FtpServerFixture::kStopMidway));
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(again.cmdOpen, Qt::LeftButton);
        QVERIFY2(messageTexts().last().startsWith("DownloadFile error code: 12030"), qPrintable(messageTexts().last()));
        // Still two documents: the cut-off file opened nothing.
        QCOMPARE(modApp::SlotCount(), 2);
        // The test ends only after the server has stopped, as the file told it to.
        QVERIFY(m_server->waitUntilStopped());
    }

    void openByDoubleClickWhileBrowsing()
    {
        putTree();
        frmFTP w;
        w.chkClose->setChecked(false);
        browse(w);
        doubleClickRow(w, "sprites");
        // The double-click on a file opens it from the folder being shown.
        doubleClickRow(w, "hero.bas");
        QCOMPARE(m_main->doc(1)->Caption(), QString("hero.bas"));
        QCOMPARE(m_main->doc(1)->ftpDir, QString("/sprites"));
        // A connection made by Browse stays open after the click.
        QVERIFY(wininet::IsConnected());
    }

    // A remote file opened, edited and saved back by the main window's Save.
    void openEditAndSaveBack()
    {
        putTree();
        frmFTP w;
        // Open without a Browse first, so the click connects for itself.
        w.txtFile->setText("\"game.bas\"");
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        // The caret is moved so that the edit goes after the existing line, as the uploaded bytes
        // show.
        doc->rt->MoveCaret(1, 1);
        MainWindowFixture::edit(doc, "20 goto 10");
        QVERIFY(doc->Changed);
        m_main->frame().action("save")->trigger();
        QVERIFY(prompter().messages.isEmpty());
        QCOMPARE(m_server->get("game.bas"), QByteArray("10 rem\n20 goto 10"));
        QVERIFY(!doc->Changed);
        // The upload ends the connection.
        QVERIFY(!wininet::IsConnected());

        // The server is gone: the save says why and the document stays unsaved.
        m_server->stop();
        // An edit made after the server has stopped, so the save that follows must fail.
        MainWindowFixture::edit(doc, " rem");
        prompter().answer(MsgAnswer::Ok);
        m_main->frame().action("save")->trigger();
        QCOMPARE(messageTexts(),
                 QStringList({"Put File error code: 12029 Message: The attempt to connect to the server failed."}));
        // The document still counts as changed, and the server copy keeps the earlier save.
        QVERIFY(doc->Changed);
        QCOMPARE(m_server->get("game.bas"), QByteArray("10 rem\n20 goto 10"));
    }

    // A remote file goes back in the encoding it was read with, whichever way it is saved;
    // once it holds a character Windows-1252 lacks it is UTF-8 from then on.
    void savedInTheEncodingItWasReadWith_data()
    {
        QTest::addColumn<QByteArray>("remote");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("browserSave");
        QTest::addColumn<QByteArray>("stored");
        // Text in Windows-1252 with CRLF line ends.
        const QByteArray cafe("caf\xe9\r\n10 rem\r\n");
        QTest::newRow("Windows-1252, Save") << cafe << QString() << false << cafe;
        QTest::newRow("Windows-1252, the browser's Save") << cafe << QString() << true << cafe;
        // In this row the inserted text lands before the old text, and the whole file goes back as
        // UTF-8 with its CRLF line ends kept.
        QTest::newRow("Windows-1252 that gains a character it lacks")
            << cafe << QString::fromUtf8("\xce\xa9") << false << QByteArray("\xce\xa9" "caf\xc3\xa9\r\n10 rem\r\n");
        const QByteArray marked("\xef\xbb\xbf" "caf\xc3\xa9\r\n");
        QTest::newRow("UTF-8 with a byte-order mark") << marked << QString() << false << marked;
        QTest::newRow("UTF-8 with a byte-order mark, the browser's Save") << marked << QString() << true << marked;
    }
    void savedInTheEncodingItWasReadWith()
    {
        QFETCH(QByteArray, remote);
        QFETCH(QString, inserted);
        QFETCH(bool, browserSave);
        QFETCH(QByteArray, stored);
        // This server keeps the bytes as they arrive: what it holds is what was sent.
        FtpServerFixture server({.textFiles = FtpTextFiles::AsSent});
        QVERIFY2(server.start(), qPrintable(server.error()));
        // This replaces the "home" account written in init, so it points at this server instead of
        // the shared one.
        server.writeAccount("home");
        server.put("cafe.bas", remote);
        // The main window's Open command shows the single browser, which the test then fetches.
        m_main->frame().OpenFromFtp();
        frmFTP* w = frmFTP::ExistingInstance();
        QVERIFY(w);
        w->txtFile->setText("\"cafe.bas\"");
        QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        QVERIFY(prompter().messages.isEmpty());
        // Inserted at the caret, which sits at the start of the text.
        if (!inserted.isEmpty())
            doc->rt->SetSelectionText(inserted);
        if (browserSave) {
            // The browser's Save reuses the same window, which now holds the document's text.
            m_main->frame().SaveToFtp();
            frmFTP* saving = frmFTP::ExistingInstance();
            QVERIFY(saving);
            saving->txtFile->setText("\"cafe.bas\"");
            // The name box shows the name being saved.
            prompter().answer(MsgAnswer::Ok);  // the name box
            QTest::mouseClick(saving->cmdOpen, Qt::LeftButton);
        } else {
            m_main->frame().action("save")->trigger();
        }
        QCOMPARE(messageTexts(), browserSave ? QStringList({"cafe.bas"}) : QStringList());
        QCOMPARE(server.get("cafe.bas"), stored);
        if (inserted.isEmpty())
            return;
        // Without the character again, the file stays UTF-8.
        doc->rt->SetText(QString::fromUtf8("caf\xc3\xa9\n"));
        m_main->frame().action("save")->trigger();
        // The file goes back as UTF-8 and the LF is written as CRLF.
        QCOMPARE(server.get("cafe.bas"), QByteArray("caf\xc3\xa9\r\n"));
    }

    // Save mode: the active document goes to the server under the first quoted name and is
    // bound to it from then on.
    void saveDocumentToServer()
    {
        putTree();
        // A new, unnamed document, not yet bound to any file or server.
        modApp::NewDocument(QString());
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "rem saved");
        frmFTP w("&Save");
        w.chkClose->setChecked(false);
        browse(w);
        doubleClickRow(w, "sprites");
        // Only the first quoted name is used. It is saved without its space, as "newgame.bas",
        // which the name box shows with an empty title.
        w.txtFile->setText("\"new game.bas\" \"second.bas\"");
        prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList({"newgame.bas"}));
        QCOMPARE(prompter().messages.first().title, QString());
        QCOMPARE(m_server->get("sprites/newgame.bas"), QByteArray("rem saved"));
        QVERIFY(!m_server->exists("sprites/second.bas"));
        QCOMPARE(doc->Caption(), QString("newgame.bas"));
        QCOMPARE(doc->filename, QString("newgame.bas"));
        QVERIFY(doc->FTP && !doc->Changed && !doc->IsFile);
        QCOMPARE(doc->FTPAccount, QString("home"));
        QCOMPARE(doc->ftpDir, QString("/sprites"));
        // The progress bar is full once the upload is done.
        QCOMPARE(w.PB->value(), w.PB->maximum());
        // Browse made this connection, and the save leaves it open.
        QVERIFY(wininet::IsConnected());

        // The next Save of the main window uploads to the same place; the save before it
        // ended the browser's connection, as every upload does.
        MainWindowFixture::edit(doc, "x");
        m_main->frame().action("save")->trigger();
        QCOMPARE(m_server->get("sprites/newgame.bas"), QByteArray("rem savedx"));
        QVERIFY(!wininet::IsConnected());
    }

    void saveFailureLeavesTheDocumentUnsaved()
    {
        putTree();
        modApp::NewDocument(QString());
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "keep me");
        frmFTP w("&Save");
        browse(w);
        // The server stops after Browse, so the upload fails.
        m_server->stop();
        w.txtFile->setText("kept.bas");
        // "kept.bas" has no quotes, so the name box shows an empty name.
        prompter().answer(MsgAnswer::Ok);  // the name box (no quoted name: empty)
        prompter().answer(MsgAnswer::Ok);  // the failure
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        QCOMPARE(messageTexts().size(), 2);
        QCOMPARE(messageTexts().first(), QString());
        QVERIFY2(messageTexts().last().startsWith("UploadAsFile error code: "), qPrintable(messageTexts().last()));
        QVERIFY(doc->Changed);
        // The failed save did not bind the document to the server.
        QVERIFY(!doc->FTP);
        QVERIFY(!m_server->exists("kept.bas"));
    }

    // Closing records where the user was, keeping everything else of the account, and with
    // the password in its protected form.
    void closingRecordsTheStartFolder()
    {
        putTree();
        // The password is written only Base64-encoded, not protected, with the anonymous flag on
        // and the live server's port.
        QVERIFY(WriteAccountFile({"home", "127.0.0.1", FtpServerFixture::kUser,
                                  modEncrypt::Base64Encode(FtpServerFixture::kPassword), 1,
                                  qint16(m_server->port()), ""}));
        // Without a parent window, to check closing on its own.
        frmFTP* w = frmFTP::Instance(nullptr, "&Open");
        w->show();
        browse(*w);
        doubleClickRow(*w, "sprites");
        // Cancel closes the browser; the account file is rewritten while the connection is still
        // open.
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        MainWindowFixture::settle();
        QVERIFY(!frmFTP::ExistingInstance());
        QVERIFY(!wininet::IsConnected());
        AccountInfo account;
        QVERIFY(ReadAccountFile("home", account));
        QCOMPARE(account.StartDir, QString("/sprites"));
        // The anonymous flag and the port survive the rewrite.
        QCOMPARE(int(account.Anonymous), 1);
        QCOMPARE(int(account.Port), m_server->port());
        // The password is now in the protected form and decodes to the server's password.
        QVERIFY(modEncrypt::IsProtected(account.Password));
        QCOMPARE(modEncrypt::DecodePassword(account.Password), QString(FtpServerFixture::kPassword));

        // Closing while not connected writes nothing.
        QVERIFY(WriteAccountFile({"home", "127.0.0.1", "u", "", 0, 21, "/before"}));
        frmFTP idle;
        idle.close();
        QVERIFY(ReadAccountFile("home", account));
        QCOMPARE(account.StartDir, QString("/before"));
    }

    void closingAfterTheAccountWasDeleted()
    {
        frmFTP w;
        browse(w);
        // The account file is removed while the browser is connected.
        QVERIFY(QFile::remove(AccountFilePath("home")));
        w.close();
        // Closing did not write the deleted account back.
        QVERIFY(!QFile::exists(AccountFilePath("home")));
        QVERIFY(!wininet::IsConnected());
    }

    void accountsDialogFromTheToolbar()
    {
        m_server->writeAccount("other");
        frmFTP w;
        // The first of the two accounts is chosen.
        QCOMPARE(w.cboAccount->currentText(), QString("home"));
        bool shown = false;
        // The hook runs once the modal account dialog is up. It removes "home" behind the dialog's
        // back and then cancels.
        TestSupport::whenModalShows<frmAccount>([&](frmAccount* dialog) {
            shown = true;
            QCOMPARE(dialog->parentWidget(), &w);
            QFile::remove(AccountFilePath("home"));
            dialog->cmdCancel->click();
        });
        w.ToolbarButton("setup")->trigger();
        QVERIFY(shown);
        // Cancel refilled the browser's list from disk, so only "other" remains.
        QCOMPARE(w.cboAccount->count(), 1);
        QCOMPARE(w.cboAccount->itemText(0), QString("other"));
    }

    // The save browser belongs to the main window: closing the main window leaves nothing
    // of the program on screen, so the program ends.
    void saveBrowserClosesWithTheMainWindow()
    {
        m_main->frame().SaveToFtp();
        // The pointer becomes null if the window is deleted.
        QPointer<frmFTP> w = frmFTP::ExistingInstance();
        QVERIFY(w && w->isVisible());
        QVERIFY(m_main->frame().close());
        MainWindowFixture::settle();
        // The browser is either deleted or hidden.
        QVERIFY(!w || !w->isVisible());
        // No top-level window of any kind is left visible.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }

    void mainWindowCommands()
    {
        // The active document's text is what a save will send.
        modApp::NewDocument(QString());
        frmDoc* doc = m_main->doc(1);
        QVERIFY(doc);
        MainWindowFixture::edit(doc, "text to save");
        m_main->frame().OpenFromFtp();
        frmFTP* w = frmFTP::ExistingInstance();
        QVERIFY(w && w->isVisible());
        // Open mode is shown by the title and the button caption.
        QCOMPARE(w->windowTitle(), QString("Open Document"));
        QCOMPARE(w->cmdOpen->text(), QString("&Open"));
        QCOMPARE(w->parentWidget(), &m_main->frame());
        // One window serves both commands.
        m_main->frame().SaveToFtp();
        QCOMPARE(frmFTP::ExistingInstance(), w);
        QCOMPARE(w->windowTitle(), QString("Save Document"));
        QCOMPARE(w->cmdOpen->text(), QString("&Save"));
        // Save mode takes a copy of the active document's text into SaveString.
        QCOMPARE(w->SaveString, QString("text to save"));
        // Save mode also switches the list to single selection.
        QCOMPARE(w->lstMain->selectionMode(), QAbstractItemView::SingleSelection);
    }
};

// Provides main(), which runs each private slot as a test, with init and cleanup around every one.
QTEST_MAIN(TestFrmFtp)
#include "tst_frmftp.moc"
