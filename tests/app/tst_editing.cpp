// Text insertion, comment blocks and the view options across open documents.
#include <QMenu>
#include <QTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/editor/EditorGlobals.h"
#include "support/MainWindowFixture.h"

class tst_editing : public QObject {
    Q_OBJECT

    static frmDoc* documentWith(MainWindowFixture& f, const QString& text)
    {
        modApp::NewDocument(QString());
        frmDoc* doc = f.doc(modApp::CurrentDoc);
        doc->rt->SetText(text);
        return doc;
    }

    static void useSemicolonComments(frmDoc* doc)
    {
        platform::LanguageDefinition definition;
        definition.name = "semi";
        definition.LineCommentMarker = ";";
        platform::EditorGlobals::instance().RegisterLanguageDefinition("semi", definition);
        doc->rt->SetLanguageName("semi");
    }

private slots:
    void replaceSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");
        // The selection "cd" of "abcdef" is replaced; the caret ends right after the text.
        QTest::newRow("one line") << "XYZ" << "abXYZef" << 0 << 6;
        QTest::newRow("two lines") << "X\nYZ" << "abX\nYZef" << 1 << 3;
        QTest::newRow("three lines") << "1\n2\n345" << "ab1\n2\n345ef" << 2 << 4;
        QTest::newRow("empty") << "" << "abef" << 0 << 3;
    }

    void replaceSelection()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, "abef");
        doc->rt->MoveCaret(0, 3);
        // An inserted text stays selected: "abcdef" with "cd" selected.
        doc->rt->SetSelectionText("cd");
        QCOMPARE(doc->rt->SelectionText(), QString("cd"));

        modApp::ReplaceSelection(doc->rt, text);
        QCOMPARE(doc->rt->Text(), expected);
        const platform::SelectionRange range = doc->rt->QuerySelection(false);
        QCOMPARE(range.EndLine, caretLine);
        QCOMPARE(range.EndColumn, caretColumn);
        QCOMPARE(range.StartLine, caretLine);
        QCOMPARE(range.StartColumn, caretColumn);
    }

    void commentBlock_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("commented");
        QTest::newRow("two lines") << "a\nb" << ";a\n;b";
        QTest::newRow("CR LF kept") << "a\r\nb" << ";a\r\n;b";
        QTest::newRow("ends in a line feed") << "a\n" << ";a\n;";
        QTest::newRow("empty") << "" << ";";
    }

    void commentBlock()
    {
        QFETCH(QString, selection);
        QFETCH(QString, commented);
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        doc->rt->SetSelectionText(selection);
        useSemicolonComments(doc);
        doc->CommentBlock();
        QCOMPARE(doc->rt->Text(), commented);
        const platform::SelectionRange caret = doc->rt->QuerySelection(false);
        QCOMPARE(caret.EndLine, int(commented.count('\n')));
        QCOMPARE(caret.EndColumn, int(commented.mid(commented.lastIndexOf('\n') + 1).size()) + 1);
    }

    void uncommentBlock()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        doc->rt->SetSelectionText(";a;b;;c\n;d");
        useSemicolonComments(doc);
        doc->UncommentBlock();
        QCOMPARE(doc->rt->Text(), QString("abc\nd"));
    }

    void noLanguageLeavesTheTextAlone()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        doc->rt->SetSelectionText(";a");
        doc->rt->SetLanguageName(QString());
        doc->CommentBlock();
        doc->UncommentBlock();
        QCOMPARE(doc->rt->Text(), QString(";a"));
        QCOMPARE(doc->rt->SelectionText(), QString(";a"));
    }

    void highlightLineAcrossDocuments()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* first = documentWith(f, "a\nb\nc");
        first->rt->MoveCaret(2, 1);
        frmDoc* second = documentWith(f, "a\nb");
        second->rt->MoveCaret(1, 1);

        f.frame().hlline_Click();
        QVERIFY(f.frame().action("hlline")->isChecked());
        QVERIFY(modApp::HighlightLine);
        QCOMPARE(first->rt->MarkedLine(), 2);
        QCOMPARE(second->rt->MarkedLine(), 1);
        QCOMPARE(first->r.EndLine, 2);
        second->rt->MoveCaret(0, 1);
        QCOMPARE(second->rt->MarkedLine(), 0);

        f.frame().hlline_Click();
        QVERIFY(!f.frame().action("hlline")->isChecked());
        QCOMPARE(first->rt->MarkedLine(), -1);
        QCOMPARE(second->rt->MarkedLine(), -1);
        second->rt->MoveCaret(1, 1);
        QCOMPARE(second->rt->MarkedLine(), -1);
    }

    void whiteSpaceAcrossDocuments()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* first = documentWith(f, "a b");
        frmDoc* second = documentWith(f, "c d");
        f.frame().action("whitespace")->trigger();
        QVERIFY(f.frame().action("whitespace")->isChecked());
        QVERIFY(first->rt->WhitespaceVisible() && second->rt->WhitespaceVisible());
        // The menu switches the open editors; the stored setting is what new windows read.
        QVERIFY(!modApp::ShowWhitespace);

        QVERIFY(second->close());
        f.frame().action("whitespace")->trigger();
        QVERIFY(!f.frame().action("whitespace")->isChecked());
        QVERIFY(!first->rt->WhitespaceVisible());
    }

    // The editor's focus checks the menu item of its language, then the language becomes basic.
    void focusChecksTheLanguageItem()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        doc->rt->SetLanguageName("pascal");
        emit doc->rt->GotFocus();
        for (int i = 0; i < f.frame().lang().size(); ++i)
            QCOMPARE(f.frame().lang()[i]->isChecked(), i == 4);
        QCOMPARE(doc->rt->LanguageName(), QString("basic"));
        doc->rt->SetLanguageName(QString());
        emit doc->rt->GotFocus();
        QVERIFY(f.frame().lang()[0]->isChecked());
    }

    void rightClickShowsTheEditMenu()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        emit doc->rt->MouseButton(1, 0, 0, 0);
        QVERIFY(!f.frame().menu("edit")->isVisible());
        emit doc->rt->MouseButton(2, 0, 0, 0);
        QVERIFY(f.frame().menu("edit")->isVisible());
        f.frame().menu("edit")->hide();
    }

    void languageMenuForcesBasic()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmDoc* doc = documentWith(f, QString());
        doc->rt->SetLanguageName("semi");
        f.frame().lang()[3]->trigger();
        QCOMPARE(doc->rt->LanguageName(), QString("basic"));
        for (int i = 0; i < f.frame().lang().size(); ++i)
            QCOMPARE(f.frame().lang()[i]->isChecked(), i == 3);
    }
};

QTEST_MAIN(tst_editing)
#include "tst_editing.moc"
