// The account manager dialog: its fields, the anonymous box, New, Save, Delete, OK and
// Cancel, and the account list it refills when it closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "ftp/AccountFile.h"
#include "ftp/frmAccount.h"
#include "ftp/modEncrypt.h"
#include "platform/FtpSecrets.h"
#include "platform/RegistryStore.h"
#include "support/FakePlatform.h"
#include "support/FtpServerFixture.h"

using platform::MsgAnswer;

// Each test function gets a fresh fake platform and its own user key file. Qt runs init before
// each test and cleanup after it, so account files and stored settings from one test are gone
// before the next one starts.
class TestFrmAccount : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    // Made after m_fake in init and released before it in cleanup, so the key file's lifetime sits
    // inside the fake platform's.
    std::unique_ptr<ScopedUserKeyFile> m_key;

    // This is the folder whose .ftp files the dialog lists and whose files the checks look for,
    // such as "home.ftp" after a Save.
    QString accounts() const { return m_fake->programFolder() + "/accounts"; }
    // Writes a record directly through the account file layer, without the dialog, so a test can
    // set up accounts before a dialog loads them. A failed QVERIFY returns only from this helper;
    // the test carries on but is reported as failed.
    void store(const AccountInfo& record) { QVERIFY(WriteAccountFile(record)); }
    // Reads an account back from disk, so checks see what was written rather than what the fields
    // show.
    AccountInfo stored(const QString& name)
    {
        // Stays default-built if the read fails, so a failed lookup returns an empty record after
        // recording the failure.
        AccountInfo record;
        // QVERIFY2 expands to a bare return, which would not compile in a function that returns a
        // record. The lambda, called at once, gives the macro a void function to return from, and
        // the failure message carries the account name.
        [&] { QVERIFY2(ReadAccountFile(name, record), qPrintable(name)); }();
        return record;
    }
    // Returns the list's names in widget order, for comparing the whole list in one check.
    static QStringList rows(const frmAccount& dialog)
    {
        QStringList names;
        // Reads column 1 because column 0 has an empty header and holds no name, as the controls
        // test shows.
        for (int i = 0; i < dialog.lstAccounts->topLevelItemCount(); ++i)
            names << dialog.lstAccounts->topLevelItem(i)->text(1);
        return names;
    }
    // Makes a row current by its exact name, which loads that account into the fields the way a
    // user's click would.
    static void select(frmAccount& dialog, const QString& name)
    {
        // Matches exactly in column 1, so "home" does not also match "home2".
        const auto found = dialog.lstAccounts->findItems(name, Qt::MatchExactly, 1);
        // A missing or duplicated name fails here; QCOMPARE then returns from the helper before
        // any row is made current.
        QCOMPARE(found.size(), 1);
        dialog.lstAccounts->setCurrentItem(found.first());
    }

private slots:
    // Runs before each test function, so every dialog starts with no accounts unless the test
    // writes some.
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        // The folder is made before any dialog is built, because a dialog lists the folder as soon
        // as it is constructed.
        QVERIFY(QDir(m_fake->programFolder()).mkdir("accounts"));
        m_key = std::make_unique<ScopedUserKeyFile>();
    }
    // Tears down in reverse order of init.
    void cleanup()
    {
        m_key.reset();
        m_fake.reset();
    }

    // Checks the captions, the default button and the password echo on a dialog built with no list
    // to refill.
    void controls()
    {
        frmAccount dialog;
        QCOMPARE(dialog.windowTitle(), QString("Connect"));
        QCOMPARE(dialog.lstAccounts->headerItem()->text(1), QString("Filename"));
        QCOMPARE(dialog.lstAccounts->headerItem()->text(0), QString());
        const QList<std::pair<QPushButton*, QString>> buttons = {
            {dialog.cmdNew, "&New"}, {dialog.cmdSave, "&Save"}, {dialog.cmdDelete, "&Delete"},
            {dialog.cmdOK, "OK"}, {dialog.cmdCancel, "&Cancel"}};
        for (const auto& [button, caption] : buttons)
            QCOMPARE(button->text(), caption);
        // As the default button, OK is what Enter presses in the dialog.
        QVERIFY(dialog.cmdOK->isDefault());
        QCOMPARE(dialog.chkAnonym->text(), QString("Anonymous"));
        // The password never shows its characters.
        QCOMPARE(dialog.txtPassword->echoMode(), QLineEdit::Password);
    }

    // No accounts: the fields keep their first texts and OK closes without a question.
    void emptyFolder()
    {
        // The list the dialog refills when it closes; passing it lets the test see what closing
        // leaves behind.
        QComboBox list;
        frmAccount dialog(&list);
        QCOMPARE(dialog.lstAccounts->topLevelItemCount(), 0);
        QCOMPARE(dialog.txtConnect->text(), QString());
        // With no account file to load, the server field starts from the DefaultServer setting
        // rather than from empty text.
        QCOMPARE(dialog.txtURL->text(), frmAccount::DefaultServer());
        QCOMPARE(dialog.txtUserName->text(), QString("anonymous"));
        QCOMPARE(dialog.txtPassword->text(), frmAccount::InitialPassword());
        QCOMPARE(dialog.txtPort->text(), QString("21"));
        QVERIFY(dialog.chkAnonym->isChecked());
        // The starting texts do not count as a change, so OK has nothing to ask about.
        QVERIFY(!dialog.Dirty());
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        // No message was shown at all, which proves OK skipped the save question.
        QVERIFY(m_fake->prompter().messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The starting texts are settings: built-in values until the user's store holds others.
    void startingTextsAreSettings()
    {
        // With nothing stored in the fake registry, each getter returns its built-in text.
        QCOMPARE(frmAccount::DefaultServer(), QString("ftp.example.com"));
        QCOMPARE(frmAccount::InitialPassword(), QString("user@example.com"));
        QCOMPARE(frmAccount::AnonymousPassword(), QString("guest@localhost"));
        // Sets two of the three values. InitialPassword keeps its built-in text, which is checked
        // just below, while the stored anonymous password only shows once New fills the fields.
        QVERIFY(m_fake->registry().setValues({{"Quenvo/ftp", "DefaultServer", "ftp.atari.example"},
                                              {"Quenvo/ftp", "AnonymousPassword", "me@home.example"}}));
        frmAccount dialog;
        QCOMPARE(dialog.txtURL->text(), QString("ftp.atari.example"));
        QCOMPARE(dialog.txtPassword->text(), QString("user@example.com"));
        // New takes the password from AnonymousPassword, so the value from the store appears here.
        QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
        QCOMPARE(dialog.txtPassword->text(), QString("me@home.example"));
    }

    // Loads two accounts and then walks between them, checking that each load follows its own
    // anonymous flag and leaves the dialog clean.
    void loadingAccounts()
    {
        // The fields go in this order: name, server, user, encoded password, anonymous flag, port
        // and start folder. Port 2121 fits the 16-bit field unchanged.
        store({"anon", "ftp.a.org", "x", modEncrypt::EncodePassword("y"), 1, 2121, "/pub"});
        // Port -1 is how 65535 is stored in the signed 16-bit field (65535 - 65536 = -1).
        store({"work", "ftp.w.org", "me", modEncrypt::EncodePassword("secret"), 0, -1, ""});
        frmAccount dialog;
        // Both files are listed by name without their ".ftp" extension, and the first row is
        // loaded on construction.
        QCOMPARE(rows(dialog), QStringList({"anon", "work"}));
        // The first account is loaded, its file's user and password under the anonymous login.
        QCOMPARE(dialog.txtConnect->text(), QString("anon"));
        QCOMPARE(dialog.txtURL->text(), QString("ftp.a.org"));
        QCOMPARE(dialog.txtPort->text(), QString("2121"));
        QVERIFY(dialog.chkAnonym->isChecked());
        QCOMPARE(dialog.txtUserName->text(), QString("x"));  // the box was checked already
        // Loading fills the fields without marking the dialog as changed.
        QVERIFY(!dialog.Dirty());

        // Selecting another row loads that account in place of the current one.
        select(dialog, "work");
        QVERIFY(!dialog.chkAnonym->isChecked());
        QCOMPARE(dialog.txtUserName->text(), QString("me"));
        // The password shown is the decoded one, not the encoded text on disk.
        QCOMPARE(dialog.txtPassword->text(), QString("secret"));
        // A port above 32767 is stored as a negative number: it shows as the port it is.
        QCOMPARE(dialog.txtPort->text(), QString("65535"));
        QVERIFY(!dialog.Dirty());

        // Loaded while the box is clear, an anonymous account shows the anonymous login.
        select(dialog, "anon");
        QVERIFY(dialog.chkAnonym->isChecked());
        QCOMPARE(dialog.txtUserName->text(), QString("anonymous"));
        QCOMPARE(dialog.txtPassword->text(), frmAccount::AnonymousPassword());
        QVERIFY(!dialog.Dirty());
    }

    // Checks what the anonymous box does to the login fields, and that it touches only the fields
    // and not the file.
    void anonymousBox()
    {
        store({"work", "ftp.w.org", "me", modEncrypt::EncodePassword("secret"), 0, 21, ""});
        frmAccount dialog;
        // Checking the box replaces the user and password with the anonymous login and marks the
        // dialog as changed.
        dialog.chkAnonym->click();
        QCOMPARE(dialog.txtUserName->text(), QString("anonymous"));
        QCOMPARE(dialog.txtPassword->text(), frmAccount::AnonymousPassword());
        QVERIFY(dialog.Dirty());
        // Clearing the box again does not bring back the loaded "me": whatever the fields hold at
        // that moment is kept.
        dialog.txtUserName->setText("someone");
        dialog.chkAnonym->click();
        QCOMPARE(dialog.txtUserName->text(), QString("someone"));
        // The file keeps its own login until the account is saved.
        QCOMPARE(stored("work").UserName, QString("me"));
    }

    // New resets the fields but leaves the list alone until a Save.
    void newAccount()
    {
        store({"work", "ftp.w.org", "me", modEncrypt::EncodePassword("secret"), 0, 2121, ""});
        frmAccount dialog;
        QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
        QCOMPARE(dialog.txtConnect->text(), QString());
        QCOMPARE(dialog.txtURL->text(), QString());
        // Spelled with a capital letter here, unlike the lower-case "anonymous" that loading and
        // the box produce.
        QCOMPARE(dialog.txtUserName->text(), QString("Anonymous"));
        QCOMPARE(dialog.txtPassword->text(), frmAccount::AnonymousPassword());
        // The port carries over from the loaded account (2121) rather than going back to 21.
        QCOMPARE(dialog.txtPort->text(), QString("2121"));
        QVERIFY(dialog.chkAnonym->isChecked());
        // The cleared fields count as unsaved, so OK would ask about them.
        QVERIFY(dialog.Dirty());
        // No row is added for the unnamed account.
        QCOMPARE(rows(dialog), QStringList({"work"}));
    }

    // Save writes the fields over the loaded account, adds a row for a new name, and Delete
    // removes file and row while leaving the fields to save again.
    void saving()
    {
        // The start folder is set so the check further down can show that Save does not keep it.
        store({"home", "old.org", "u", modEncrypt::EncodePassword("p"), 0, 21, "/kept/before"});
        frmAccount dialog;
        dialog.txtURL->setText("ftp.example.net");
        dialog.txtUserName->setText("me");
        dialog.txtPassword->setText("pa ss");
        // A port with a fraction is still accepted: 2121.4 is stored as 2121.
        dialog.txtPort->setText("2121.4");
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        // A successful Save clears the changed state.
        QVERIFY(!dialog.Dirty());
        AccountInfo record = stored("home");
        QCOMPARE(record.URL, QString("ftp.example.net"));
        QCOMPARE(record.UserName, QString("me"));
        // On disk the password is in the protected form, and it decodes back to the typed text,
        // space included.
        QVERIFY(modEncrypt::IsProtected(record.Password));
        QCOMPARE(modEncrypt::DecodePassword(record.Password), QString("pa ss"));
        QCOMPARE(int(record.Port), 2121);
        // The account was loaded with the box clear and the box was left alone, so the record
        // stays non-anonymous.
        QCOMPARE(int(record.Anonymous), 0);
        QCOMPARE(record.StartDir, QString());  // the dialog forgets the start folder

        // A new name makes a second account; the first stays.
        dialog.txtConnect->setText("second");
        // The save goes under the new name and selects the new row.
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(rows(dialog), QStringList({"home", "second"}));
        QCOMPARE(dialog.lstAccounts->currentItem()->text(1), QString("second"));
        // A port above 32767 goes into the record's 16 bits as a negative number.
        dialog.txtPort->setText("65535");
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        // 65535 typed becomes -1 on disk, the same wrap that loading undoes.
        QCOMPARE(int(stored("second").Port), -1);

        // Delete takes the file and the row at once, and the fields stay.
        select(dialog, "home");
        QTest::mouseClick(dialog.cmdDelete, Qt::LeftButton);
        QCOMPARE(rows(dialog), QStringList({"second"}));
        QVERIFY(!QFile::exists(accounts() + "/home.ftp"));
        // The fields still hold "home", so the Save that follows writes the file again.
        QCOMPARE(dialog.txtConnect->text(), QString("home"));
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QVERIFY(QFile::exists(accounts() + "/home.ftp"));
        // Not one message appeared through any of these saves and the delete.
        QVERIFY(m_fake->prompter().messages.isEmpty());
    }

    // A saved password shows again as it was typed.
    void passwordComesBackAsTyped_data()
    {
        // Each row is saved through one dialog and read back through a second one.
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "pa ss";
        QTest::newRow("non-ASCII") << QString::fromUtf8("p\xc3\xa4ss w\xe2\x82\xacrd");
        // Its UTF-8 starts as a byte-order mark does.
        QTest::newRow("starts with U+FEFF") << QString(QChar(0xFEFF)) + "pass";
    }
    // The round trip goes through encoding, the file and decoding, with a fresh dialog on the
    // reading side.
    void passwordComesBackAsTyped()
    {
        QFETCH(QString, password);
        // The stored password differs from every test value, so a match afterwards can only come
        // from the Save.
        store({"home", "h.org", "u", modEncrypt::EncodePassword("p"), 0, 21, ""});
        {
            frmAccount dialog;
            dialog.txtPassword->setText(password);
            QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        }
        // The first row is loaded already; selecting "home" makes the choice explicit.
        frmAccount dialog;
        select(dialog, "home");
        QCOMPARE(dialog.txtPassword->text(), password);
    }

    // Fields that cannot make a record are refused with a message; nothing is written.
    void refusedFields_data()
    {
        // Each row breaks exactly one of the two fields, and the other field holds a usable value.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("port");
        // The port rows cover text, empty, one past 65535, and zero.
        QTest::newRow("port not a number") << "home" << "twenty";
        QTest::newRow("port empty") << "home" << "";
        QTest::newRow("port too large") << "home" << "65536";
        QTest::newRow("port zero") << "home" << "0";
        QTest::newRow("name empty") << "" << "21";
        // Both names would put a file somewhere other than a plain visible file inside the
        // accounts folder.
        QTest::newRow("name leading out") << "../home" << "21";
        QTest::newRow("name hidden") << ".home" << "21";
    }
    // Every row must end with exactly one Error message and no file of any kind written.
    void refusedFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, port);
        frmAccount dialog;
        dialog.txtConnect->setText(name);
        dialog.txtPort->setText(port);
        // The answer is queued before the click so that the error box is answered without the test
        // blocking.
        m_fake->prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fake->prompter().messages.size(), 1);
        QCOMPARE(m_fake->prompter().messages.first().title, QString("Error"));
        // Hidden entries are included in the check, so a leftover dot-file or temporary file would
        // also fail it.
        QVERIFY(QDir(accounts()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // Nothing may appear beside the accounts folder either, which rules out a write that
        // escaped the folder.
        QVERIFY(QDir(m_fake->programFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A damaged key file keeps the password from being protected: the message names the file
    // and what is wrong with it, and nothing is written.
    void saveWithADamagedKeyFile()
    {
        // Encoding works before the damage, so the later failure comes only from the truncated key
        // file.
        QVERIFY(!modEncrypt::EncodePassword("made").isEmpty());
        QFile key(platform::userKeyFile());
        // The key file is cut to 3 bytes, which the message reports against the 32 a key needs.
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        key.write("abc");
        key.close();
        frmAccount dialog;
        dialog.txtConnect->setText("home");
        dialog.txtPassword->setText("secret");
        m_fake->prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(m_fake->prompter().messages.size(), 1);
        QCOMPARE(m_fake->prompter().messages.first().text,
                 QString("The password could not be protected, so the account was not saved.\n"
                         "The password key file \"%1\" is damaged: it holds 3 bytes, and a key is 32.")
                     .arg(platform::userKeyFile()));
        // The refused save left no account file behind.
        QVERIFY(!QFile::exists(accounts() + "/home.ftp"));
    }

    // The answer is stored as an int, and the test turns it back into MsgAnswer.
    void okAsksWhenChanged_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << true;
        QTest::newRow("no") << int(MsgAnswer::No) << false;
    }
    // Typing into a field marks the dialog as changed, so OK must ask before it closes.
    void okAsksWhenChanged()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QComboBox list;
        frmAccount dialog(&list);
        // The keys are typed for real rather than set, so the dialog's change tracking sees them
        // the way it sees a user.
        QTest::keyClicks(dialog.txtConnect, "typed");
        // Yes saves the typed account before closing, and No closes without writing anything.
        m_fake->prompter().answer(MsgAnswer(answer));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(m_fake->prompter().messages.size(), 1);
        const AskedMessage& asked = m_fake->prompter().messages.first();
        QCOMPARE(asked.text, QString("Do you wish to save this FTP account?"));
        QCOMPARE(asked.title, QString("Save"));
        // The question offers only Yes and No, so closing has no Cancel path here.
        QVERIFY(asked.buttons == platform::MsgButtons::YesNo);
        QVERIFY(asked.icon == platform::MsgIcon::Question);
        QCOMPARE(QFile::exists(accounts() + "/typed.ftp"), written);
        // The dialog closes whichever answer is given.
        QVERIFY(!dialog.isVisible());
        // Closing refilled the list the dialog was given.
        QCOMPARE(list.count(), written ? 1 : 0);
    }

    // Cancel leaves the files as they were, asks nothing, and still refills the given list.
    void cancelWritesNothingAndRefillsTheList()
    {
        store({"home", "h", "u", modEncrypt::EncodePassword("p"), 0, 21, ""});
        // An empty file with an upper-case extension, to check how the two lists treat letter
        // case.
        QFile upper(accounts() + "/Upper.FTP");
        QVERIFY(upper.open(QIODevice::WriteOnly));
        upper.close();
        QComboBox list;
        // A stale entry shows that the refill replaces the list's contents and does not append to
        // them.
        list.addItem("stale");
        frmAccount dialog(&list);
        // Listed in any letter case here, only as ".ftp" in the browser's list.
        QCOMPARE(rows(dialog), QStringList({"home", "Upper"}));
        // An unsaved edit that Cancel must drop without asking.
        dialog.txtURL->setText("changed");
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QVERIFY(m_fake->prompter().messages.isEmpty());
        QCOMPARE(stored("home").URL, QString("h"));
        // Only "home" remains: "stale" is gone, and "Upper" is left out because its extension is
        // not lower-case ".ftp".
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.itemText(0), QString("home"));
    }
};

// Provides main(), which runs each private slot as a test, with init and cleanup around every one.
QTEST_MAIN(TestFrmAccount)
#include "tst_frmaccount.moc"
