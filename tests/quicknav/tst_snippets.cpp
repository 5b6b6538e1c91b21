// The snippet list: snippet files listed, a snippet's text inserted into the active document,
// and files dropped on the list copied into the snippets folder, never anywhere else.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

#include "quicknav/Snippets.h"
#include "quicknav/frmNav.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"
#include "NavTestSupport.h"

using platform::MsgAnswer;

namespace {

// Reads the snippet list's item texts from top to bottom, so a comparison checks both which names
// are shown and their order.
QStringList listed(const frmNav& nav)
{
    QStringList names;
    for (int row = 0; row < nav.lstSnippet()->count(); ++row)
        names.append(nav.lstSnippet()->item(row)->text());
    return names;
}

// Yields the file's bytes, or the marker "<missing>" when the file cannot be opened, so a missing
// file never compares equal to an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lists every entry, hidden and system ones included, sorted by name and without "." and "..";
// comparing two such lists shows whether anything was added, removed or renamed.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The program folder with its snippets folder, as the build lays it out.
class SnippetsFixture {
public:
    // Makes the snippets folder inside the empty program folder, so each test starts with that
    // folder present and empty.
    SnippetsFixture() { QDir(fake.programFolder()).mkpath("snippets"); }
    QString snippets() const { return fake.programFolder() + "/snippets"; }
    // Writes a file under the scratch folder, outside the program folder, and returns its path,
    // ready to be dropped.
    QString source(const QString& relative, const QByteArray& bytes) const
    {
        return writeFixture(fake.scratchFolder(), relative, bytes);
    }
    // The fixture's only member, so the installed platform and its temporary folders live exactly
    // as long as the fixture.
    ScopedFakePlatform fake;
};

} // namespace

class tst_snippets : public QObject {
    Q_OBJECT

private slots:
    // The expected {"a.b", "Beep", "linked", "loop"} traces the rules: ".snippet" must match in
    // lower case and is the only extension removed, names starting with a dot and folders are
    // skipped, and of the links only the one to a plain file counts; "Beep" sorting between "a.b"
    // and "linked" shows the order ignores case.
    void listsSnippetFiles()
    {
        SnippetsFixture f;
        for (const char* name : {"loop.snippet", "Beep.snippet", "notes.SNIPPET",
                                 "notes.snippet.txt", ".hidden.snippet", "a.b.snippet"})
            writeFixture(f.snippets(), name, "x");
        // A folder that carries the extension, which must not be listed.
        QDir(f.snippets()).mkpath("folder.snippet");
        // A link counts by what it points to: only a link to a plain file is a snippet.
        const QString pipe = f.fake.scratchFolder() + "/pipe";
        ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        // The five links lead to a plain file, a pipe, a device, a folder and a missing target;
        // only the first may be listed.
        QFile::link(f.snippets() + "/loop.snippet", f.snippets() + "/linked.snippet");
        QFile::link(pipe, f.snippets() + "/pipe.snippet");
        QFile::link("/dev/null", f.snippets() + "/device.snippet");
        QFile::link(f.snippets() + "/folder.snippet", f.snippets() + "/linkedfolder.snippet");
        QFile::link(f.snippets() + "/gone", f.snippets() + "/broken.snippet");
        // The list is compared straight after construction, so the files have to be in place
        // before the form is built.
        frmNav nav;
        QCOMPARE(listed(nav), QStringList({"a.b", "Beep", "linked", "loop"}));
    }

    // Uses the bare platform, so the program folder has no snippets folder: the list stays empty
    // and a drop creates neither the folder nor a snippet.
    void noSnippetsFolder()
    {
        ScopedFakePlatform fake;
        frmNav nav;
        QCOMPARE(nav.lstSnippet()->count(), 0);
        const QString dropped = writeFixture(fake.scratchFolder(), "loop.bas", "x");
        nav.DropOnSnippets({dropped});
        QCOMPARE(nav.lstSnippet()->count(), 0);
        QVERIFY(!QFileInfo::exists(fake.programFolder() + "/snippets"));
    }

    // The name is the file name without its last extension; dots in folder names are ignored, and
    // ".profile" gives an empty name.
    void snippetNames_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("name");
        QTest::newRow("extension dropped") << "/code/loop.bas" << "loop";
        QTest::newRow("last extension only") << "/code/a.b.c" << "a.b";
        QTest::newRow("no extension") << "/code/README" << "README";
        QTest::newRow("dot in a folder name") << "/work.old/notes" << "notes";
        QTest::newRow("hidden file") << "/home/ann/.profile" << "";
    }

    // Tests the naming function on its own, without a form or a file on disk.
    void snippetNames()
    {
        QFETCH(QString, dropped);
        QFETCH(QString, name);
        QCOMPARE(quicknav::snippetNameFor(dropped), name);
    }

    // The snippet file's bytes against the one text expected to be inserted: CRLF line ends are
    // kept, and the byte 0xE9 is read as Windows-1252.
    void doubleClickInsertsTheSnippet_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("whole text, line ends kept")
            << QByteArray("  for x = 1 to 10\r\n  next\r\n") << "  for x = 1 to 10\r\n  next\r\n";
        // The expected list holds one empty string, so an empty file still makes one insertion
        // rather than none.
        QTest::newRow("empty snippet replaces the selection with nothing") << QByteArray() << "";
        QTest::newRow("Windows-1252 text") << QByteArray("rem caf\xe9") << QString::fromUtf8("rem café");
    }

    void doubleClickInsertsTheSnippet()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, inserted);
        SnippetsFixture f;
        // Collects each inserted text in host.inserted and lets a test switch the active document
        // off.
        ScopedDocumentHost documents;
        writeFixture(f.snippets(), "loop.snippet", file);
        frmNav nav;
        // Sized and shown so the item has a real rectangle on screen for the mouse to hit.
        nav.resize(240, 400);
        nav.show();
        nav.lstSnippet()->parentWidget()->show();  // the snippet page has no tab
        QListWidget* list = nav.lstSnippet();
        // A real double click at the centre of the first item, sent to the list's viewport, where
        // item mouse events arrive.
        MouseHelpers::doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
        QCOMPARE(documents.host.inserted, QStringList({inserted}));
    }

    // A snippet whose file has gone, or no active document: nothing is inserted.
    void doubleClickWithNothingToInsert()
    {
        SnippetsFixture f;
        ScopedDocumentHost documents;
        writeFixture(f.snippets(), "gone.snippet", "x");
        writeFixture(f.snippets(), "here.snippet", "x");
        frmNav nav;
        // Removed after the form is built, so the item is still listed while its file no longer
        // exists.
        QFile::remove(f.snippets() + "/gone.snippet");
        QListWidget* list = nav.lstSnippet();
        // Emits the signal a double click raises, so the handler runs without the form being
        // shown; item 0 is "gone", as it sorts before "here".
        emit list->itemDoubleClicked(list->item(0));
        // With no active document, even the snippet whose file exists inserts nothing.
        documents.host.active = false;
        emit list->itemDoubleClicked(list->item(1));
        QVERIFY(documents.host.inserted.isEmpty());
    }

    // In the main window, beside a twin whose UTF-8 name looks the same: a snippet whose file's
    // name is not UTF-8 is listed, and a double click on it says why it cannot be read, while
    // the twin inserts its text.
    void nameThatIsNotUtf8InTheMainWindow()
    {
        MainWindowFixture f;
        const QString snippets = f.fake().programFolder() + "/snippets";
        writeFixture(snippets, QString::fromUtf8("caf\u00e9.snippet"), "twin");
        // Makes an entry whose name is not valid UTF-8, in the same folder as its UTF-8 twin.
        RawEntries raw;
        QVERIFY(raw.file(snippets, "caf\xe9.snippet", "not UTF-8"));
        f.load();  // an untitled document to insert into
        frmNav* nav = f.frame().nav();
        // Both entries show the same text, so only their positions tell them apart: item 1 is the
        // one whose name is not UTF-8, item 0 the twin.
        QCOMPARE(listed(*nav), QStringList(2, QString::fromUtf8("caf\u00e9")));
        QListWidget* list = nav->lstSnippet();
        list->parentWidget()->show();  // the snippet page has no tab
        // One Ok answer is scripted for the error message; an unscripted message box would fail
        // the test.
        f.fake().prompter().answer(MsgAnswer::Ok);
        MouseHelpers::doubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        // The bad byte appears escaped as \xE9 inside the quoted name.
        QCOMPARE(f.fake().prompter().messages[0].text,
                 QString("The file \"caf\\xE9.snippet\" cannot be opened: its name is not UTF-8, and the program "
                         "reaches files and folders by UTF-8 names only. Rename it to open it."));
        // The failed read leaves the untitled document empty.
        QCOMPARE(f.doc(1)->rt->Text(), QString());
        MouseHelpers::doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
        QCOMPARE(f.doc(1)->rt->Text(), QString("twin"));
    }

    void dropCopiesIntoTheSnippetsFolder()
    {
        SnippetsFixture f;
        const QString loop = f.source("code/loop.bas", "  for i = 1 to 3\r\n");
        const QString abc = f.source("code/a.b.c", "abc");
        const QString readme = f.source("code/README", "readme");
        frmNav nav;
        // The folder holding the dropped files is dropped too; it is skipped without any message,
        // as the zero count below shows.
        nav.DropOnSnippets({loop, abc, readme, f.fake.scratchFolder() + "/code"});
        QCOMPARE(listed(nav), QStringList({"a.b", "loop", "README"}));
        // Copied byte for byte, CRLF included.
        QCOMPARE(contents(f.snippets() + "/loop.snippet"), QByteArray("  for i = 1 to 3\r\n"));
        QCOMPARE(contents(f.snippets() + "/a.b.snippet"), QByteArray("abc"));
        QCOMPARE(f.fake.prompter().messages.size(), 0);
    }

    // An existing snippet is replaced only when the user says so.
    void replacingASnippetAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("yes replaces") << int(MsgAnswer::Yes) << QByteArray("new");
        QTest::newRow("no keeps") << int(MsgAnswer::No) << QByteArray("old");
    }

    // Each row scripts one answer; exactly one Yes/No question must come, with this wording.
    void replacingASnippetAsks()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, after);
        SnippetsFixture f;
        writeFixture(f.snippets(), "loop.snippet", "old");
        // Named "loop.txt" so its snippet name, "loop", collides with the existing snippet.
        const QString dropped = f.source("loop.txt", "new");
        frmNav nav;
        f.fake.prompter().answer(MsgAnswer(answer));
        nav.DropOnSnippets({dropped});
        QCOMPARE(f.fake.prompter().messages.size(), 1);
        QCOMPARE(f.fake.prompter().messages[0].text,
                 QStringLiteral("A snippet named \"loop\" already exists.\nDo you want to replace it?"));
        QCOMPARE(f.fake.prompter().messages[0].buttons, platform::MsgButtons::YesNo);
        QCOMPARE(contents(f.snippets() + "/loop.snippet"), after);
        // Whatever the answer, the folder holds only the one snippet file: no second copy or
        // leftover is written.
        QCOMPARE(folderEntries(f.snippets()), QStringList({"loop.snippet"}));
    }

    // Two dropped files of one name: the later one asks and, agreed, wins.
    void twoFilesOfOneName()
    {
        SnippetsFixture f;
        const QString bas = f.source("loop.bas", "from bas");
        const QString txt = f.source("loop.txt", "from txt");
        frmNav nav;
        // Only one answer is scripted: the first file takes the free name without a question, and
        // the second collides with it.
        f.fake.prompter().answer(MsgAnswer::Yes);
        nav.DropOnSnippets({bas, txt});
        QCOMPARE(listed(nav), QStringList({"loop"}));
        // The later file's text proves it replaced the earlier one.
        QCOMPARE(contents(f.snippets() + "/loop.snippet"), QByteArray("from txt"));
    }

    // What is never copied, and what is never written through.
    void refusals_data()
    {
        // A source that is not a plain file gives NotAFile, a source with no snippet name gives
        // NoName, and an existing target that is a link or a folder gives Refused.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");
        QTest::newRow("a folder") << "folder" << int(quicknav::SnippetCopy::NotAFile);
        QTest::newRow("a pipe") << "pipe" << int(quicknav::SnippetCopy::NotAFile);
        QTest::newRow("a file that is gone") << "gone" << int(quicknav::SnippetCopy::NotAFile);
        QTest::newRow("a hidden file") << "hidden" << int(quicknav::SnippetCopy::NoName);
        QTest::newRow("a snippet that is a link out of the folder")
            << "link" << int(quicknav::SnippetCopy::Refused);
        QTest::newRow("a snippet that is a folder") << "target folder" << int(quicknav::SnippetCopy::Refused);
    }

    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        SnippetsFixture f;
        // A file in the scratch folder that the "link" case points the target at; it must still
        // hold its text afterwards.
        const QString outside = f.source("outside.txt", "outside");
        // The default drop, used unchanged by the "link" and "target folder" cases so that only
        // the target differs.
        QString dropped = f.source("loop.bas", "dropped");
        if (kind == "folder") {
            dropped = f.fake.scratchFolder() + "/dir.bas";
            QDir().mkpath(dropped);
        } else if (kind == "pipe") {
            dropped = f.fake.scratchFolder() + "/pipe.bas";
            QCOMPARE(::mkfifo(QFile::encodeName(dropped).constData(), 0600), 0);
        } else if (kind == "gone") {
            // Never created, so the path names nothing.
            dropped = f.fake.scratchFolder() + "/gone.bas";
        } else if (kind == "hidden") {
            dropped = f.source(".loop", "hidden");
        } else if (kind == "link") {
            QVERIFY(QFile::link(outside, f.snippets() + "/loop.snippet"));
        } else if (kind == "target folder") {
            QDir().mkpath(f.snippets() + "/loop.snippet");
        }
        const QStringList before = folderEntries(f.snippets());
        // The confirmation always says yes, so a refusal can come only from the checks on the
        // source and the target.
        const auto result = quicknav::copyIntoSnippets(dropped, f.snippets(), [](const QString&) {
            return true;
        });
        QCOMPARE(int(result), outcome);
        // No entry in the snippets folder was added, removed or renamed.
        QCOMPARE(folderEntries(f.snippets()), before);
        QCOMPARE(contents(outside), QByteArray("outside"));
        // Nothing was written beside the sources or into the folder a link leads to.
        QCOMPARE(folderEntries(f.fake.scratchFolder()).contains("loop.snippet"), false);
    }

    // The list takes a drop of files only, through the real drag-and-drop events.
    void dragAndDropOfFiles()
    {
        SnippetsFixture f;
        const QString dropped = f.source("beep.bas", "beep");
        frmNav nav;
        QWidget* target = nav.lstSnippet()->viewport();

        QMimeData text;
        text.setText("just text");
        // Plain text with no URLs must be refused at drag enter.
        QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData files;
        // A local file's URL is what the viewport accepts.
        files.setUrls({QUrl::fromLocalFile(dropped)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        // The drop carries the same data; its acceptance and the new list entry show the file was
        // copied and listed.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(listed(nav), QStringList({"beep"}));
        QCOMPARE(contents(f.snippets() + "/beep.snippet"), QByteArray("beep"));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_snippets)
#include "tst_snippets.moc"
