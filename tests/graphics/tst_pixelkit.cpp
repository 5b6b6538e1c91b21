// The pixel-editor kit shared by the graphics tools: the cell grid and its mouse events, the
// code box and the clipboard copy.
#include "graphics/common/CellColour.h"
#include "graphics/common/ClipboardCopy.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/PixelGrid.h"
#include "platform/Clipboard.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "support/MouseHelpers.h"

#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <stdexcept>

using namespace graphics;

namespace {

// A form with a recorder beneath an 8 x 16 grid laid out like the sprite editor's.
struct GridForm {
    QWidget form;
    QWidget* beneath;
    PixelGrid* grid;
    int pressesBeneath = 0;

    GridForm()
    {
        form.resize(400, 600);
        beneath = new QWidget(&form);
        // This is exactly the grid's extent: 8 columns on a 360 pitch with 372-wide cells give 7 *
        // 360 + 372 = 2892 twips, and 16 rows give 15 * 360 + 372 = 5772.
        platform::placeInTwips(beneath, 360, 1440, 2892, 5772);
        // The filter counts the presses that reach this widget, which happens only when the grid
        // lets them through.
        beneath->installEventFilter(&counter);
        counter.owner = this;
        // The values are columns, rows, left, top, horizontal pitch, vertical pitch, cell width
        // and cell height, all in twips. Because the grid is created after the widget beneath, it
        // lies on top of it.
        grid = new PixelGrid(cellRects({8, 16, 360, 1440, 360, 360, 372, 372}), kWindowBackground,
                             &form);
        // The form is shown so the grid gets real geometry and mouse events are delivered.
        form.show();
    }

    struct Counter : QObject {
        GridForm* owner = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++owner->pressesBeneath;
            // Returning false lets the press go on to the widget, so the filter only watches.
            return false;
        }
    } counter;
};

// A clipboard whose steps can fail, recording the steps that ran.
class FailingClipboard : public platform::Clipboard {
public:
    // Each flag makes its step throw after the step has been recorded in steps.
    bool failClear = false;
    bool failSet = false;
    // It starts non-empty so a run that wrote nothing can be told from one that wrote an empty
    // text.
    QString contents = QStringLiteral("old");
    QStringList steps;
    void clear() override
    {
        steps << "clear";
        if (failClear)
            throw std::runtime_error("clipboard busy");
        contents.clear();
    }
    void setText(const QString& text) override
    {
        steps << "set";
        if (failSet)
            throw std::runtime_error("clipboard busy");
        contents = text;
    }
    QString text() const override { return contents; }
};

} // namespace

class tst_PixelKit : public QObject {
    Q_OBJECT
private slots:
    void cellGeometry_data();
    void cellGeometry();
    void neighboursShareOneLine();

    void clickRaisesClickOnPress();
    void doubleClickRaisesClickThenDoubleClick();
    void doubleClickAcrossTwoCellsIsTwoClicks();
    void rightButtonDoesNothing();
    void overlapBelongsToHigherIndex();
    void hiddenCellsLetClicksThrough();
    void coloursAreKeptByNumber();
    void cellsTakeNoFocus();

    void codeBoxKeepsExactText();
    void codeBoxShowsLineBreaks();
    void codeBoxTypedTextBecomesContent();
    void codeBoxAppendLeavesTheViewAlone();

    void copyToClipboard_data();
    void copyToClipboard();
};

void tst_PixelKit::cellGeometry_data()
{
    QTest::addColumn<int>("pitchX");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("twips");
    // The multisprite mirror view counts its columns from the right.
    QTest::newRow("grid, first") << 240 << 120 << 0 << QRect(120, 1920, 252, 132);
    QTest::newRow("grid, row 0 last") << 240 << 120 << 15 << QRect(3720, 1920, 252, 132);
    QTest::newRow("grid, last") << 240 << 120 << 703 << QRect(3720, 7080, 252, 132);
    QTest::newRow("mirror, first") << -240 << 7560 << 0 << QRect(7560, 1920, 252, 132);
    QTest::newRow("mirror, row 0 last") << -240 << 7560 << 15 << QRect(3960, 1920, 252, 132);
    QTest::newRow("mirror, bottom left") << -240 << 7560 << 703 << QRect(3960, 7080, 252, 132);
}

void tst_PixelKit::cellGeometry()
{
    QFETCH(int, pitchX);
    QFETCH(int, left);
    QFETCH(int, index);
    QFETCH(QRect, twips);
    // Index 703 is column 703 % 16 = 15 and row 703 / 16 = 43, giving left 120 + 15 * 240 = 3720
    // and top 1920 + 43 * 120 = 7080. With pitch -240 and left 7560, the same column lands at 7560
    // - 3600 = 3960.
    const QList<QRect> rects = cellRects({16, 44, left, 1920, pitchX, 120, 252, 132});
    QCOMPARE(rects.size(), 704);
    QCOMPARE(rects[index], twips);

    QWidget form;
    PixelGrid grid(rects, kWindowBackground, &form);
    // cellRect is in the grid's own coordinates, so shifting it by the grid's position must give
    // the twip rectangle converted to form pixels.
    QCOMPARE(grid.cellRect(index).translated(grid.pos()),
             platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void tst_PixelKit::neighboursShareOneLine()
{
    GridForm f;
    // 372-twip cells on a 360 pitch overlap by one pixel: the border lines coincide.
    QCOMPARE(f.grid->cellRect(0).right(), f.grid->cellRect(1).left());
    QCOMPARE(f.grid->cellRect(0).bottom(), f.grid->cellRect(8).top());
    // Cells 7 and 15 end the first two rows, one above the other, so their right edges match.
    QCOMPARE(f.grid->cellRect(7).right(), f.grid->cellRect(15).right());
}

void tst_PixelKit::clickRaisesClickOnPress()
{
    GridForm f;
    QSignalSpy clicked(f.grid, &PixelGrid::clicked);
    QSignalSpy doubled(f.grid, &PixelGrid::doubleClicked);
    // The click is raised on the press. The release adds nothing, and nothing reaches the widget
    // beneath.
    QTest::mousePress(f.grid, Qt::LeftButton, {}, f.grid->cellRect(9).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toInt(), 9);
    QTest::mouseRelease(f.grid, Qt::LeftButton, {}, f.grid->cellRect(9).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(doubled.size(), 0);
    QCOMPARE(f.pressesBeneath, 0);
}

void tst_PixelKit::doubleClickRaisesClickThenDoubleClick()
{
    GridForm f;
    QList<QString> events;
    connect(f.grid, &PixelGrid::clicked, [&](int i) { events << QString("click %1").arg(i); });
    connect(f.grid, &PixelGrid::doubleClicked, [&](int i) { events << QString("double %1").arg(i); });
    // The first press raises clicked, and the second press of the pair on the same cell raises
    // doubleClicked instead of a second click.
    MouseHelpers::doubleClickCell(f.grid, 127);
    QCOMPARE(events, QList<QString>({"click 127", "double 127"}));
}

void tst_PixelKit::doubleClickAcrossTwoCellsIsTwoClicks()
{
    GridForm f;
    QList<QString> events;
    connect(f.grid, &PixelGrid::clicked, [&](int i) { events << QString("click %1").arg(i); });
    connect(f.grid, &PixelGrid::doubleClicked, [&](int i) { events << QString("double %1").arg(i); });
    // The second press of a quick pair lands on the neighbouring cell.
    const QPoint first = f.grid->cellRect(0).bottomRight() - QPoint(2, 2);
    const QPoint second = f.grid->cellRect(1).bottomLeft() + QPoint(2, -2);
    QTest::mousePress(f.grid, Qt::LeftButton, {}, first);
    QTest::mouseRelease(f.grid, Qt::LeftButton, {}, first);
    // Qt reports this second press as a double-click, yet because the cell differs it must count
    // as a plain click on cell 1.
    QTest::mouseDClick(f.grid, Qt::LeftButton, {}, second);
    QTest::mouseRelease(f.grid, Qt::LeftButton, {}, second);
    QCOMPARE(events, QList<QString>({"click 0", "click 1"}));
}

void tst_PixelKit::rightButtonDoesNothing()
{
    GridForm f;
    QSignalSpy clicked(f.grid, &PixelGrid::clicked);
    QSignalSpy doubled(f.grid, &PixelGrid::doubleClicked);
    const QPoint p = f.grid->cellRect(5).center();
    QTest::mousePress(f.grid, Qt::RightButton, {}, p);
    QTest::mouseRelease(f.grid, Qt::RightButton, {}, p);
    // A press, a release and a double-click with the right button together raise nothing.
    QTest::mouseDClick(f.grid, Qt::RightButton, {}, p);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(doubled.size(), 0);
}

void tst_PixelKit::overlapBelongsToHigherIndex()
{
    GridForm f;
    // Cell 0's bottom-right pixel is shared with cells 1, 8 and 9, and the highest index wins. A
    // point outside every cell gives -1.
    QCOMPARE(f.grid->cellAt(f.grid->cellRect(0).bottomRight()), 9);
    QCOMPARE(f.grid->cellAt(f.grid->cellRect(0).topLeft()), 0);
    QCOMPARE(f.grid->cellAt(QPoint(-1, -1)), -1);
}

void tst_PixelKit::hiddenCellsLetClicksThrough()
{
    GridForm f;
    QSignalSpy clicked(f.grid, &PixelGrid::clicked);
    // The range is inclusive at both ends: 64 and 127 are hidden, while 63 stays visible.
    f.grid->setCellsVisible(64, 127, false);
    QVERIFY(!f.grid->isCellVisible(100));
    QVERIFY(f.grid->isCellVisible(63));

    // A press on a hidden cell goes to the widget beneath instead of raising clicked.
    MouseHelpers::clickCell(f.grid, 100);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(f.pressesBeneath, 1);
    MouseHelpers::clickCell(f.grid, 63);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toInt(), 63);

    // With every cell hidden, even cell 0 passes its press through.
    f.grid->setCellsVisible(0, 127, false);
    MouseHelpers::clickCell(f.grid, 0);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(f.pressesBeneath, 2);

    // Showing 64 to 127 again makes cell 100 clickable, while 0 to 63 stay hidden.
    f.grid->setCellsVisible(64, 127, true);
    MouseHelpers::clickCell(f.grid, 100);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked[1][0].toInt(), 100);
}

void tst_PixelKit::coloursAreKeptByNumber()
{
    GridForm f;
    // The grid has 8 columns by 16 rows.
    QCOMPARE(f.grid->count(), 128);
    QCOMPARE(f.grid->colour(0), kWindowBackground);
    f.grid->setColour(3, kRed);
    f.grid->setColour(4, 0xFFFFFF);
    f.grid->setColour(128, kRed); // outside the array: nothing happens
    f.grid->setColour(-1, kRed);
    QCOMPARE(f.grid->colour(3), kRed);
    QCOMPARE(f.grid->colour(4), kWhite);
    // Reading outside the array gives 0.
    QCOMPARE(f.grid->colour(128), 0u);
    QCOMPARE(f.grid->colours().count(kRed), 1);
    // A hidden cell keeps its colour and takes writes.
    f.grid->setCellsVisible(0, 7, false);
    f.grid->setColour(5, kRed);
    QCOMPARE(f.grid->colour(3), kRed);
    QCOMPARE(f.grid->colour(5), kRed);
    // setAllColours writes every cell, hidden ones included.
    f.grid->setAllColours(kWhite);
    QCOMPARE(f.grid->colours(), QList<quint32>(128, kWhite));
}

void tst_PixelKit::cellsTakeNoFocus()
{
    GridForm f;
    QCOMPARE(f.grid->focusPolicy(), Qt::NoFocus);
    MouseHelpers::clickCell(f.grid, 0);
    QVERIFY(!f.grid->hasFocus());
}

void tst_PixelKit::codeBoxKeepsExactText()
{
    CodeBox box;
    // A box with nothing set yet reads as an empty text.
    QCOMPARE(box.text(), QString());
    box.append(QStringLiteral("\r player0:\r"));
    box.append(QStringLiteral("  %00000000\nend\n\n"));
    box.append(QStringLiteral("\r player0:\r"));
    // Appends are kept exactly, lone CRs included, rather than turned into the LFs shown on
    // screen.
    QCOMPARE(box.text(), QStringLiteral("\r player0:\r  %00000000\nend\n\n\r player0:\r"));
    box.setText(QString());
    QCOMPARE(box.text(), QString());
    QCOMPARE(box.toPlainText(), QString());
}

void tst_PixelKit::codeBoxShowsLineBreaks()
{
    CodeBox box;
    box.setText(QStringLiteral("\r player0:\r  %1\nend\r\nx"));
    QCOMPARE(box.toPlainText(), QStringLiteral("\n player0:\n  %1\nend\nx"));
    // CR, CRLF and LF each show as one line break. The five blocks are the empty first line, the
    // header, the row, end and x.
    QCOMPARE(box.document()->blockCount(), 5);
}

void tst_PixelKit::codeBoxTypedTextBecomesContent()
{
    CodeBox box;
    box.show();
    box.setText(QStringLiteral("\r player0:\r"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "ab");
    // Once the user types, text() is what is shown, so the CRs have become LFs. A later append
    // still adds its own raw text.
    QCOMPARE(box.text(), QStringLiteral("\n player0:\nab"));
    box.append(QStringLiteral("\rend\n"));
    QCOMPARE(box.text(), QStringLiteral("\n player0:\nab\rend\n"));
    box.setText(QString());
    QTest::keyClicks(&box, "typed");
    // Return becomes a single LF in the content.
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "line");
    QCOMPARE(box.text(), QStringLiteral("typed\nline"));
}

// Writing code adds it at the end; the part of the box the user scrolled to stays in view and the
// caret stays where it was.
void tst_PixelKit::codeBoxAppendLeavesTheViewAlone()
{
    CodeBox box;
    box.resize(200, 120);
    box.show();
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("  %00000000\n");
    box.setText(lines);
    QTextCursor caret = box.textCursor();
    caret.setPosition(30);
    box.setTextCursor(caret);
    box.verticalScrollBar()->setValue(40);

    box.append(QStringLiteral("\r player0:\r  %00000000\nend\n\n"));
    QCOMPARE(box.verticalScrollBar()->value(), 40);
    QCOMPARE(box.textCursor().position(), 30);
    QVERIFY(box.text().endsWith(QStringLiteral("end\n\n")));
}

void tst_PixelKit::copyToClipboard_data()
{
    QTest::addColumn<bool>("failClear");
    QTest::addColumn<bool>("failSet");
    QTest::addColumn<QString>("result");
    // What leaves the program has one LF per line end, lone CRs included.
    const QString text = QStringLiteral("\n player0:\n  %00000000\nend\n\n");
    // Copying first empties the clipboard and then sets the text. A failure in either step is
    // caught, and the other step still runs.
    QTest::newRow("both steps work") << false << false << text;
    QTest::newRow("emptying fails, the text still goes on") << true << false << text;
    // The emptying went through, so the clipboard is left empty.
    QTest::newRow("putting fails after emptying") << false << true << QString();
    // Neither step changed the clipboard, so its old contents stay.
    QTest::newRow("both fail") << true << true << QStringLiteral("old");
}

void tst_PixelKit::copyToClipboard()
{
    QFETCH(bool, failClear);
    QFETCH(bool, failSet);
    QFETCH(QString, result);
    auto owned = std::make_unique<FailingClipboard>();
    FailingClipboard* clipboard = owned.get();
    clipboard->failClear = failClear;
    clipboard->failSet = failSet;
    // The platform takes ownership, and the raw pointer is kept only to inspect the steps and
    // contents afterwards.
    platform::setClipboard(std::move(owned));

    // A lone CR and a CRLF in the input both come out as single LFs.
    graphics::copyToClipboard(QStringLiteral("\r player0:\r\n  %00000000\nend\n\n"));
    // Both steps run in every case, even after the first one throws.
    QCOMPARE(clipboard->steps, QStringList({"clear", "set"}));
    QCOMPARE(clipboard->contents, result);
    // The fake is removed so no later test copies into it.
    platform::setClipboard(nullptr);
}

// The grid and the code box are widgets, so a full application is needed.
QTEST_MAIN(tst_PixelKit)
#include "tst_pixelkit.moc"
