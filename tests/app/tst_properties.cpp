// The Document Properties dialog: the label texts for a document, and the window itself.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/frmProperties.h"

// Exercises the properties code on two levels: DocumentProperties alone, which turns a document's
// text, line count and caption into label texts under a given locale, and the frmProperties dialog
// that shows them through Fill, with its fixed layout, its Ok button and its eliding of long
// paths.
class TestProperties : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void sizeInKFollowsLocale();
    void windowShowsDocument();
    void layout();
    void okCloses();
    void longPathLosesItsMiddle();
};

void TestProperties::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");  // char, line, word, file, K, B

    // A null text counts as no characters and no words, while the line count comes from the lines
    // argument alone, so an empty document still shows one line.
    QTest::newRow("empty document")
        << QString() << 1 << "Untitled 1"
        << QStringList{"Characters: 0", "Total Lines: 1", "Word Count: 0", "File Name: Untitled 1",
                       "File Size(K): 0 KBytes", "File Size(B): 0 Bytes"};
    // Three blanks give four words, the double blank included, so words are counted by blanks and
    // not by runs of letters; the K size is 14 / 1024 = 0.013671875.
    QTest::newRow("one and two blanks")
        << "one two  three" << 1 << "/home/u/game.bas"
        << QStringList{"Characters: 14", "Total Lines: 1", "Word Count: 4",
                       "File Name: /home/u/game.bas", "File Size(K): 0.013671875 KBytes",
                       "File Size(B): 14 Bytes"};
    // The CR and LF count as two characters, so the text is 8 long; with no blank in it the line
    // break does not split words and the count stays 1.
    QTest::newRow("words on two lines")
        << "one\r\ntwo" << 2 << "Untitled 2"
        << QStringList{"Characters: 8", "Total Lines: 2", "Word Count: 1", "File Name: Untitled 2",
                       "File Size(K): 0.0078125 KBytes", "File Size(B): 8 Bytes"};
    // A caption that begins with "New Document" shows in the file label as "New Document" alone,
    // while the heading keeps the whole caption (see texts); 1536 / 1024 gives 1.5.
    QTest::newRow("one and a half K")
        << QString(1536, QLatin1Char('x')) << 1 << "New Document 7"
        << QStringList{"Characters: 1536", "Total Lines: 1", "Word Count: 1",
                       "File Name: New Document", "File Size(K): 1.5 KBytes",
                       "File Size(B): 1536 Bytes"};
    // 2048 * 1024 characters give exactly 2048 K, which the US English locale would write as
    // "2,048" if grouping were on.
    QTest::newRow("large document, no group separator")
        << QString(2048 * 1024, QLatin1Char('x')) << 1 << "New Documents.txt"
        << QStringList{"Characters: 2097152", "Total Lines: 1", "Word Count: 1",
                       "File Name: New Document", "File Size(K): 2048 KBytes",
                       "File Size(B): 2097152 Bytes"};
}

void TestProperties::texts()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    // The locale is fixed so that the decimal point and the lack of digit grouping do not depend
    // on the machine running the test.
    const DocumentPropertyTexts t = DocumentProperties(text, lines, caption, QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QStringList({t.lblChar, t.lblLine, t.lblWord, t.lblFile, t.lblSizeK, t.lblSizeB}), labels);
    QCOMPARE(t.heading, caption);
}

void TestProperties::sizeInKFollowsLocale()
{
    // The German locale writes 1536 / 1024 with a decimal comma, so the K size is formatted by the
    // locale passed in.
    const auto t = DocumentProperties(QString(1536, QLatin1Char('x')), 1, "a", QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(t.lblSizeK, QStringLiteral("File Size(K): 1,5 KBytes"));
}

void TestProperties::windowShowsDocument()
{
    frmProperties dlg;
    // The C locale writes a decimal point; "a b" is 3 characters and 2 words, and 3 / 1024 =
    // 0.0029296875.
    dlg.Fill(DocumentProperties("a b", 1, "/tmp/x.bas", QLocale::c()));
    auto text = [&dlg](const char* name) { return dlg.findChild<QLabel*>(name)->text(); };
    QCOMPARE(dlg.objectName(), QStringLiteral("frmProperties"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Properties"));
    QCOMPARE(text("lblChar"), QStringLiteral("Characters: 3"));
    QCOMPARE(text("lblWord"), QStringLiteral("Word Count: 2"));
    QCOMPARE(text("lblLine"), QStringLiteral("Total Lines: 1"));
    QCOMPARE(text("lblFile"), QStringLiteral("File Name: /tmp/x.bas"));
    QCOMPARE(text("lblSizeK"), QStringLiteral("File Size(K): 0.0029296875 KBytes"));
    QCOMPARE(text("lblSizeB"), QStringLiteral("File Size(B): 3 Bytes"));
    // The top heading shows the caption; the second keeps its design text.
    QCOMPARE(text("lblData_0"), QStringLiteral("/tmp/x.bas"));
    QCOMPARE(text("lblData_1"), QStringLiteral("Document: Untitled1"));
}

// A path wider than its label keeps its start and its file name; the whole path is the tooltip.
void TestProperties::longPathLosesItsMiddle()
{
    frmProperties dlg;
    // The path is 20 + 12 * 15 + 8 = 208 characters, wider than either label can show.
    const QString path = "/home/user/projects/" + QString("atari2600games/").repeated(12) + "game.bas";
    dlg.Fill(DocumentProperties("a", 1, path, QLocale::c()));
    for (const char* name : {"lblFile", "lblData_0"}) {
        auto* label = dlg.findChild<QLabel*>(name);
        const QString shown = label->text();
        // U+2026 is the ellipsis that replaces the dropped middle of the path.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.endsWith("game.bas"), qPrintable(shown));
        // The shown text must fit the label's own width as measured in the label's own font.
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        QVERIFY(label->toolTip().endsWith(path));
    }
    // The file label keeps its "File Name: " prefix and the start of the path ahead of the
    // ellipsis.
    QVERIFY(dlg.findChild<QLabel*>("lblFile")->text().startsWith("File Name: /home"));
}

void TestProperties::layout()
{
    frmProperties dlg;
    // Sizes and positions are in pixels, and each label's geometry is relative to the group box
    // that holds it, which the parentWidget checks confirm.
    QCOMPARE(dlg.size(), QSize(287, 265));
    QCOMPARE(dlg.findChild<QWidget*>("picTop")->geometry(), QRect(0, 0, 287, 49));
    auto* frame1 = dlg.findChild<QGroupBox*>("Frame1");
    auto* frame2 = dlg.findChild<QGroupBox*>("Frame2");
    QCOMPARE(frame1->title(), QStringLiteral("Char/Word Data"));
    QCOMPARE(frame2->title(), QStringLiteral("File/Size Data"));
    QCOMPARE(frame1->geometry(), QRect(9, 56, 271, 83));
    QCOMPARE(frame2->geometry(), QRect(8, 144, 271, 83));
    QCOMPARE(dlg.lblWord->parentWidget(), frame1);
    QCOMPARE(dlg.lblWord->geometry(), QRect(8, 39, 220, 14));
    QCOMPARE(dlg.lblSizeB->parentWidget(), frame2);
    QCOMPARE(dlg.lblSizeB->geometry(), QRect(8, 59, 220, 14));
    QCOMPARE(dlg.cmdOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(dlg.cmdOk->geometry(), QRect(206, 232, 73, 25));
    // As the default button, Ok is the one that Enter presses.
    QVERIFY(dlg.cmdOk->isDefault());
}

void TestProperties::okCloses()
{
    frmProperties dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.cmdOk, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
