// Pieces of the File commands: dialog requests, the Save As questions, and the upload of a
// document from a server (the upload window itself is tested with the FTP client).
#include <QtTest>

#include "app/FileCommands.h"
#include "support/FakePlatform.h"

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void dialogRequests();
    void overwriteAndErrorTexts();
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
