// Pieces of the File commands: dialog requests, the Save As questions, and the upload window's
// account checks.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include "app/FileCommands.h"
#include "ftp/frmUpload.h"
#include "platform/RecordCodec.h"
#include "support/FakePlatform.h"

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

struct Account {
    QString name, url, user, password;
    int16_t anonymous = 0;
    int16_t port = 21;
    QString startDir;
};

void writeAccount(const QString& folder, const Account& a)
{
    platform::RecordWriter w;
    w.writeString(a.name);
    w.writeString(a.url);
    w.writeString(a.user);
    w.writeString(a.password);
    w.writeInt16(a.anonymous);
    w.writeInt16(a.port);
    w.writeString(a.startDir);
    QFile f(folder + "/accounts/" + a.name + ".ftp");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(w.bytes());
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void dialogRequests();
    void overwriteAndErrorTexts();
    void uploadWindow();
    void putFileAccountChecks_data();
    void putFileAccountChecks();
    void uploadDocumentFixesAccount();
};

void TestFiles::dialogRequests()
{
    const QString filter = "All Files|*.*|Basic Files|*.bas";
    const auto open = FileCommands::OpenRequest(filter, "/last/used.bas");
    QCOMPARE(open.title, QStringLiteral("Open a document..."));
    QCOMPARE(open.filter, filter);
    QCOMPARE(open.fileName, QStringLiteral("/last/used.bas"));

    const auto saveAs = FileCommands::SaveAsRequest("Untitled 3", filter);
    QCOMPARE(saveAs.title, QStringLiteral("Save document... Untitled 3"));
    QCOMPARE(saveAs.filter, filter);
    QVERIFY(saveAs.fileName.isEmpty());
    QVERIFY(!saveAs.overwritePrompt);
}

void TestFiles::overwriteAndErrorTexts()
{
    QCOMPARE(FileCommands::OverwriteQuestion("/home/u/a.bas"),
             QStringLiteral("/home/u/a.bas Already exists.\nDo you want to replace it?"));
    QCOMPARE(FileCommands::OverwriteTitle(), QStringLiteral("Overwrite"));
    QCOMPARE(FileCommands::ErrorTitle(76), QStringLiteral("Error: 76"));
    QCOMPARE(FileCommands::ErrorText(76, "Path not found"), QStringLiteral("Error: 76\nPath not found"));
}

void TestFiles::uploadWindow()
{
    frmUpload w;
    QCOMPARE(w.objectName(), QStringLiteral("frmUpload"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Uploading..."));
    QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("Please wait while file is uploaded....."));
    auto* pb = w.findChild<QProgressBar*>("PB");
    QCOMPARE(pb->minimum(), 0);
    QCOMPARE(pb->maximum(), 100);
    QCOMPARE(pb->value(), 0);
    QCOMPARE(w.findChild<QComboBox*>("cboAccount")->currentText(), QStringLiteral("Combo1"));
}

void TestFiles::putFileAccountChecks_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");

    const QString fileError = "There was an error reading the FTP file.";
    const QString dirError = "There was an error reading the FTP directory.";
    const int none = int(MsgIcon::None);
    QTest::newRow("no account") << "" << "Please select an account to access first."
                                << int(MsgIcon::Critical) << "Error";
    QTest::newRow("missing file") << "nobody" << fileError << none << "";
    QTest::newRow("short record") << "short" << fileError << none << "";
    QTest::newRow("outside the folder") << "../home" << fileError << none << "";
    QTest::newRow("no server") << "noserver" << dirError << none << "";
    QTest::newRow("no port") << "noport" << dirError << none << "";
    QTest::newRow("no user") << "nouser" << dirError << none << "";
    QTest::newRow("no password") << "nopass" << dirError << none << "";
    QTest::newRow("complete account") << "home" << "Put File error code: 0 Message: not connected"
                                      << none << "";
}

void TestFiles::putFileAccountChecks()
{
    QFETCH(QString, account);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, title);

    ScopedFakePlatform fake;
    const QString folder = fake.programFolder();
    QVERIFY(QDir(folder).mkdir("accounts"));
    writeAccount(folder, {"home", "ftp.example.org", "me", "c2VjcmV0"});
    writeAccount(folder, {"noserver", "", "me", "c2VjcmV0"});
    writeAccount(folder, {"noport", "ftp.example.org", "me", "c2VjcmV0", 0, 0});
    writeAccount(folder, {"nouser", "ftp.example.org", "", "c2VjcmV0"});
    writeAccount(folder, {"nopass", "ftp.example.org", "me", ""});
    QFile shortFile(folder + "/accounts/short.ftp");
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray("\x05\x00sho", 5));
    shortFile.close();
    QVERIFY(QFile::copy(folder + "/accounts/home.ftp", folder + "/home.ftp"));

    fake.prompter().answer(platform::MsgAnswer::Ok);
    frmUpload w;
    w.cboAccount->setEditText(account);
    QString saveString = "10 rem\n";
    QVERIFY(!w.PutFile("game.bas", saveString, "/pub"));
    QCOMPARE(fake.prompter().messages.size(), 1);
    const AskedMessage& m = fake.prompter().messages.first();
    QCOMPARE(m.text, text);
    QCOMPARE(int(m.icon), icon);
    QCOMPARE(m.title, title);
    QVERIFY(m.buttons == MsgButtons::Ok);
    // Nothing was sent, so nothing of the text was taken.
    QCOMPARE(saveString, QStringLiteral("10 rem\n"));
}

void TestFiles::uploadDocumentFixesAccount()
{
    ScopedFakePlatform fake;
    fake.prompter().answer(platform::MsgAnswer::Ok);
    QVERIFY(!FileCommands::UploadDocument("", "game.bas", "text", "/pub"));
    QCOMPARE(fake.prompter().messages.size(), 1);
    QCOMPARE(fake.prompter().messages.first().text, QStringLiteral("Please select an account to access first."));
    // The window is gone once the upload is over.
    QVERIFY(QApplication::topLevelWidgets().isEmpty()
            || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                            [](QWidget* w) { return w->objectName() == "frmUpload"; }));
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
