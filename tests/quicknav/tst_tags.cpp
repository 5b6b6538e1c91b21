// The tag tree: the tags file read item by item into categories and tags, and a tag's text
// inserted into the active document.
#include <QTest>
#include <QTreeWidget>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/Steps.h"
#include "platform/editor/EditorControl.h"
#include "quicknav/frmNav.h"
#include "quicknav/modTags.h"
#include "support/EditorSelection.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"
#include "NavTestSupport.h"

class tst_tags : public QObject {
    Q_OBJECT

    static void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
    {
        // Scrolled into view first so its rectangle lies inside the viewport and the click lands
        // on it.
        tree->scrollToItem(node);
        MouseHelpers::doubleClick(tree->viewport(), tree->visualItemRect(node).center());
    }

private slots:
    // Each expected row reads as indent, text, the node's key in brackets and its depth; a tag's
    // key is its text followed by the number of nodes already in the tree, so in the first row
    // "hero" gets key hero4 after Sound, beep, buzz and Sprites.
    void loadTags_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<bool>("complete");  // false: an item was refused and ended the loading

        QTest::newRow("categories and tags")
            << QByteArray("Sound\r\n+beep\r\n+buzz\r\nSprites\r\n+hero\r\n")
            << QStringList{"Sound [Sound] 1", "  beep [beep1] 2", "  buzz [buzz2] 2",
                           "Sprites [Sprites] 1", "  hero [hero4] 2"}
            << true;
        QTest::newRow("LF and lone CR end lines too")
            << QByteArray("Sound\n+beep\rSprites")
            << QStringList{"Sound [Sound] 1", "  beep [beep1] 2", "Sprites [Sprites] 1"} << true;
        // A plus marks only the item it starts: "Music" after the comma is a category again, and
        // "hero" gets key hero2 after two categories.
        QTest::newRow("a comma splits a line")
            << QByteArray("Sound,Sprites\n+hero,Music\n")
            << QStringList{"Sound [Sound] 1", "Sprites [Sprites] 1", "  hero [hero2] 2",
                           "Music [Music] 1"}
            << true;
        // Text after a closing quote is dropped, so " junk" vanishes.
        QTest::newRow("quotes keep a comma and are dropped")
            << QByteArray("\"Sound,Sprites\"\n\"+a, b\" junk\n")
            << QStringList{"Sound,Sprites [Sound,Sprites] 1", "  a, b [a, b1] 2"} << true;
        QTest::newRow("a quoted item may span lines")
            << QByteArray("Data\n\"+data x\r\n 1, 2\r\nend\"\nMore")
            << QStringList{"Data [Data] 1", "  data x\r\n 1, 2\r\nend [data x\r\n 1, 2\r\nend1] 2",
                           "More [More] 1"}
            << true;
        QTest::newRow("a quoted item open at the end runs to it")
            << QByteArray("A\n\"+if x then")
            << QStringList{"A [A] 1", "  if x then [if x then1] 2"} << true;
        // With no text, the key is the count alone: 1, then 2.
        QTest::newRow("plus alone is an empty tag keyed by the count")
            << QByteArray("A\n+\n+")
            << QStringList{"A [A] 1", "   [1] 2", "   [2] 2"} << true;
        // Blank lines and empty items add nothing; blanks around an item are trimmed, but a blank
        // after the plus stays in the tag's text and key.
        QTest::newRow("blank lines, empty items and blanks around items")
            << QByteArray("\r\n  Sound  \r\n\r\n,,+ beep \r\n")
            << QStringList{"Sound [Sound] 1", "   beep [ beep1] 2"} << true;
        QTest::newRow("Windows-1252 text")
            << QByteArray("Caf\xe9\n+na\xefve\n")
            << QStringList{QString::fromUtf8("Café [Café] 1"), QString::fromUtf8("  naïve [naïve1] 2")}
            << true;
        // Nodes loaded before the refused item stay in the tree.
        QTest::newRow("a second category of the same text ends the loading")
            << QByteArray("A\n+x\nA\n+y\nB\n")
            << QStringList{"A [A] 1", "  x [x1] 2"} << false;
        QTest::newRow("a tag before the first category ends the loading")
            << QByteArray("+x\nA\n") << QStringList{} << false;
        // The category "b1" equals the key the tag "b" took after one node, so it is refused.
        QTest::newRow("a category whose key a tag took ends the loading")
            << QByteArray("A\n+b\nb1\nC\n")
            << QStringList{"A [A] 1", "  b [b1] 2"} << false;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << true;
    }

    void loadTags()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, tree);
        QFETCH(bool, complete);
        ScopedFakePlatform fake;
        const QString path = writeFixture(fake.scratchFolder(), "tags.dat", file);
        QTreeWidget tags;
        // runStep's result is compared with the column: true when the whole file was read.
        QCOMPARE(runStep([&] { modTags::LoadTags(tags, path); }), complete);
        QCOMPARE(dumpTree(tags), tree);
    }

    // Neither a missing file nor a folder adds a node, and neither may ask anything, since no
    // answer is scripted.
    void missingOrUnreadableTagsFile()
    {
        ScopedFakePlatform fake;
        QTreeWidget tags;
        modTags::LoadTags(tags, fake.scratchFolder() + "/none.dat");
        modTags::LoadTags(tags, fake.scratchFolder());  // a folder
        QCOMPARE(tags.topLevelItemCount(), 0);
    }

    // Loading adds to what the tree holds: tag keys count every node already there.
    void loadingAddsToTheTree()
    {
        ScopedFakePlatform fake;
        const QString first = writeFixture(fake.scratchFolder(), "a.dat", "A\n+x\n");
        const QString second = writeFixture(fake.scratchFolder(), "b.dat", "B\n+y\n");
        QTreeWidget tags;
        modTags::LoadTags(tags, first);
        modTags::LoadTags(tags, second);
        // The second file's tag counts the three nodes already there, A, x and B, so y gets key
        // y3.
        QCOMPARE(dumpTree(tags), QStringList({"A [A] 1", "  x [x1] 2", "B [B] 1", "  y [y3] 2"}));
    }

    // The program's loader reads temp/tags.dat of the program's folder into the panel.
    void startUpLoadsThePanelsTree()
    {
        MainWindowFixture f;
        // Written under temp in the program folder before the window loads, since the start-up
        // loader reads it from there.
        writeFixture(f.fake().programFolder(), "temp/tags.dat", "Sound\n+beep\n");
        f.loadEmpty();
        frmNav* nav = f.frame().nav();
        QVERIFY(nav);
        QCOMPARE(dumpTree(*nav->TagsD()), QStringList({"Sound [Sound] 1", "  beep [beep1] 2"}));
    }

    void doubleClickInsertsTheNodesText()
    {
        ScopedFakePlatform fake;
        ScopedDocumentHost documents;
        const QString path = writeFixture(fake.scratchFolder(), "tags.dat", "Sound\n+beep\n");
        frmNav nav;
        modTags::LoadTags(*nav.TagsD(), path);
        QTreeWidget* tree = nav.TagsD();
        // The tag page has no tab: shown here so the tree takes real clicks.
        nav.resize(200, 300);
        nav.show();
        tree->parentWidget()->show();
        // Expanded so the child has a visible rectangle to click.
        tree->expandAll();
        doubleClickNode(tree, tree->topLevelItem(0)->child(0));
        // A category's own text is inserted too, in the order clicked.
        doubleClickNode(tree, tree->topLevelItem(0));
        QCOMPARE(documents.host.inserted, QStringList({"beep", "Sound"}));

        documents.host.active = false;
        doubleClickNode(tree, tree->topLevelItem(0)->child(0));
        // With no active document, the click adds nothing to the two earlier insertions.
        QCOMPARE(documents.host.inserted.size(), 2);
    }

    // Through the program's documents: over the selection or at the caret, the caret after
    // the text, and the editor focused.
    void insertsAtTheCaretOfTheActiveDocument_data()
    {
        // Columns count from 1 in "dim x", so column 5 is before the x: inserting "beep" there
        // gives "dim beepx", while over the selection 5 to 6 it replaces the x; either way the
        // caret ends at 5 + 4 = 9.
        QTest::addColumn<int>("anchorColumn");
        QTest::addColumn<int>("caretColumn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("at the caret") << 5 << 5 << "dim beepx" << 9;
        QTest::newRow("over a selection") << 5 << 6 << "dim beep" << 9;
        QTest::newRow("over a backwards selection") << 6 << 5 << "dim beep" << 9;
    }

    void insertsAtTheCaretOfTheActiveDocument()
    {
        QFETCH(int, anchorColumn);
        QFETCH(int, caretColumn);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        MainWindowFixture f;
        writeFixture(f.fake().programFolder(), "temp/tags.dat", "Sound\n+beep\n");
        f.load();
        frmDoc* doc = modApp::ActiveDocument();
        QVERIFY(doc);
        doc->rt->SetText("dim x\nnext");
        selectRange(*doc->rt, 0, anchorColumn, 0, caretColumn);
        QTreeWidget* tree = f.frame().nav()->TagsD();
        // Focus is put on the tree first so the final check proves the insertion moved it to the
        // editor.
        tree->setFocus();
        QVERIFY(f.frame().focusWidget() == tree);
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        // The tag page has no tab; its tree is driven as the user's double click would.
        emit tree->itemDoubleClicked(tree->currentItem(), 0);
        QCOMPARE(doc->rt->Text(), text + "\nnext");
        const platform::SelectionRange range = doc->rt->QuerySelection(false);
        // Start and end both at the new column: the caret is after the text with nothing selected.
        QCOMPARE(range.EndLine, 0);
        QCOMPARE(range.EndColumn, caretAfter);
        QCOMPARE(range.StartColumn, caretAfter);
        QWidget* focused = f.frame().focusWidget();
        // The editor itself or any of its children may hold focus.
        QVERIFY(focused == doc->rt || doc->rt->isAncestorOf(focused));
    }
};

QTEST_MAIN(tst_tags)
#include "tst_tags.moc"
