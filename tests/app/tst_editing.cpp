// Text insertion, comment blocks and the view options across open documents.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/ProcessSetUp.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorProbe.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

class tst_editing : public QObject {
    Q_OBJECT

    static frmDoc* documentWith(MainWindowFixture& f, const QString& text)
    {
        modApp::NewDocument(QString());
        frmDoc* doc = f.doc(modApp::CurrentDoc);
        doc->rt->SetText(text);
        return doc;
    }

    // Pastes the clipboard into the document as the user does it: Ctrl+V, Shift+Insert, Edit >
    // Paste, or the text dragged from another program and dropped at the start of the text.
    // rectangle: the text is on the clipboard as another editor puts a block copied from a
    // rectangular selection, marked as a rectangle.
    static void paste(MainWindowFixture& f, frmDoc* doc, const QString& how, const QString& text,
                      bool rectangle = false)
    {
        f.fake().clipboard().contents = text;
        auto* data = new QMimeData;
        data->setText(text);
        if (rectangle)
            data->setData("text/x-qscintilla-rectangular", QByteArray());
        QGuiApplication::clipboard()->setMimeData(data);
        QWidget* keys = platform::editorprobe::keyTarget(*doc->rt);
        if (how == "Ctrl+V") {
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "Shift+Insert") {
            QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == "Edit > Paste") {
            f.frame().action("paste")->trigger();
        } else {
            QMimeData data;
            data.setText(text);
            QWidget* area = platform::editorprobe::textArea(*doc->rt);
            QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area, &enter);
            QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area, &move);
            QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area, &drop);
        }
        MainWindowFixture::settle();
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

    // A paste the memory left cannot hold, under an address-space limit (prlimit --as) as on a
    // machine short of memory, is not done, and the user is told so: the document keeps its
    // text, selection, undo history and changed state, the other document its unsaved edit,
    // and a paste that fits goes in as before. Where the memory check is told of more memory
    // than there is, the memory runs out on the way instead. A text of many short lines takes
    // the editor far more than its bytes on its way in (copies, and an index entry a line):
    // counted short, it ran out inside the editor, half pasted or with the program ending.
    void pasteShortOfMemory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("pastedMib");
        QTest::addColumn<int>("roomMib");
        QTest::addColumn<bool>("pastTheCheck");
        QTest::addColumn<bool>("rectangle");
        const QString programLine = QStringLiteral("10 rem a line of the program\n");
        for (const char* how : {"Ctrl+V", "Shift+Insert", "Edit > Paste", "drop"})
            QTest::newRow(how) << QString(how) << programLine << 48 << 64 << false << false;
        QTest::newRow("Ctrl+V, past the check") << "Ctrl+V" << programLine << 48 << 64 << true << false;
        QTest::newRow("Ctrl+V, 8 MiB of short lines") << "Ctrl+V" << programLine << 8 << 64 << false << false;
        QTest::newRow("Ctrl+V, 8 MiB of short lines, 80 MiB left")
            << "Ctrl+V" << programLine << 8 << 80 << false << false;
        QTest::newRow("Ctrl+V, 4 MiB of 2-byte lines") << "Ctrl+V" << "1\n" << 4 << 64 << false << false;
        // A block copied as a rectangle goes in a character at a time.
        QTest::newRow("Ctrl+V, 1 MiB copied as a rectangle") << "Ctrl+V" << programLine << 1 << 64 << false << true;
    }

    void pasteShortOfMemory()
    {
        QFETCH(QString, how);
        QFETCH(QString, line);
        QFETCH(int, pastedMib);
        QFETCH(int, roomMib);
        QFETCH(bool, pastTheCheck);
        QFETCH(bool, rectangle);
        if (TestSupport::rerunInChild({.environment = {{"MALLOC_ARENA_MAX", "1"}}}))
            return;
        platform::setUpProcess();
        if (pastTheCheck)
            platform::editorprobe::setAvailableMemory(qint64(1) << 40);
        MainWindowFixture f;
        const QString path = f.writeFile("game.bas", "10 rem saved\r\n20 goto 10\r\n");
        f.load();
        frmDoc* other = f.doc(1);
        modApp::OpenDocument(path);
        frmDoc* doc = f.doc(2);
        QVERIFY(doc);
        MainWindowFixture::edit(other, "unsaved work");
        MainWindowFixture::edit(doc, "x");
        doc->rt->SetSelectionText("10");   // "x10" with the second "10" selected
        const QString text = "x1010 rem saved\r\n20 goto 10\r\n";
        QCOMPARE(doc->rt->Text(), text);

        constexpr qint64 MiB = 1024 * 1024;
        const QString large = line.repeated(pastedMib * MiB / line.size());
        f.fake().prompter().answer(platform::MsgAnswer::Ok);
        {
            const TestSupport::AddressSpaceLimit limit(roomMib * MiB);
            paste(f, doc, how, large, rectangle);
        }
        QCOMPARE(f.fake().prompter().messages.size(), 1);
        QCOMPARE(f.fake().prompter().messages[0].text,
                 QString("There was not enough memory to finish the last action: some of it was not done."));
        QCOMPARE(doc->rt->Text(), text);
        QCOMPARE(doc->rt->SelectionText(), QString("10"));
        QVERIFY(doc->Changed);
        QCOMPARE(other->rt->Text(), QString("unsaved work"));
        QVERIFY(other->Changed);

        // A small paste goes in with the document's line ends, and undoes as one edit; the edits
        // before it are in the undo history still.
        paste(f, doc, how, "a\nb");
        QCOMPARE(doc->rt->Text(), how == "drop" ? "a\r\nbx1010 rem saved\r\n20 goto 10\r\n"
                                               : "xa\r\nb10 rem saved\r\n20 goto 10\r\n");
        doc->rt->UndoEdit();
        QCOMPARE(doc->rt->Text(), text);
        while (doc->rt->UndoAvailable())
            doc->rt->UndoEdit();
        QCOMPARE(doc->rt->Text(), QString("10 rem saved\r\n20 goto 10\r\n"));
        QCOMPARE(f.fake().prompter().messages.size(), 1);
    }

    // A paste of many short lines that the memory left holds goes in whole, under the same limit.
    void pasteThatFitsGoesInWhole_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"Ctrl+V", "Edit > Paste"})
            QTest::newRow(how) << QString(how);
    }

    void pasteThatFitsGoesInWhole()
    {
        QFETCH(QString, how);
        if (TestSupport::rerunInChild({.environment = {{"MALLOC_ARENA_MAX", "1"}}}))
            return;
        platform::setUpProcess();
        MainWindowFixture f;
        const QString path = f.writeFile("game.bas", "10 rem saved\r\n20 goto 10\r\n");
        f.load();
        modApp::OpenDocument(path);
        frmDoc* doc = f.doc(2);
        QVERIFY(doc);

        // 1 MiB of text where 64 MiB are left.
        constexpr qint64 MiB = 1024 * 1024;
        const QString line = QStringLiteral("10 rem a line of the program\n");
        const QString large = line.repeated(MiB / line.size());
        {
            const TestSupport::AddressSpaceLimit limit(64 * MiB);
            paste(f, doc, how, large);
        }
        QCOMPARE(f.fake().prompter().messages.size(), 0);
        QString pasted = large;
        pasted.replace("\n", "\r\n");
        QCOMPARE(doc->rt->Text(), pasted + "10 rem saved\r\n20 goto 10\r\n");
        doc->rt->UndoEdit();
        QCOMPARE(doc->rt->Text(), QString("10 rem saved\r\n20 goto 10\r\n"));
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
