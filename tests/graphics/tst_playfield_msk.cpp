// The multisprite playfield editor window: drawing with real mouse events, the mirror view, the
// heights and their covers, Generate Code, the clipboard copy and the Tools menu item.
#include "app/ToolWindows.h"
#include "app/frmMain.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/playfield_multisprite/frmPlayfield.h"
#include "platform/LineEnds.h"
#include "platform/Twips.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace graphics;

namespace {

// Drives the multisprite playfield editor form through real mouse and key events and checks its
// widgets, the 704-cell editing grid (44 rows of 16) and its mirror, the height options with their
// covers, the code box and the clipboard copy. Editor shows a fresh form and looks its parts up by
// object name, so every test starts from the loaded state. init installs a fake platform whose
// clipboard already holds text, so a copy that leaves it alone can be told apart from one that
// empties it; cleanup drops the fake after each test. The last test reaches the editor through the
// main window's menu action instead of building the form directly.
constexpr int kCells = 704;

// One empty block row: a space, 16 dots and a line feed.
QString emptyRows(int count) { return QStringLiteral(" ................\n").repeated(count); }

QList<quint32> allOf(quint32 colour) { return QList<quint32>(kCells, colour); }

struct Editor {
    frmPlayfield form;
    PixelGrid* pf0;
    PixelGrid* mirror;
    CodeBox* code;

    // Showing the form first gives visibility checks and clicks a laid-out window; a pointer is
    // null if no child carries that name.
    Editor()
    {
        form.show();
        pf0 = form.findChild<PixelGrid*>("pf0");
        mirror = form.findChild<PixelGrid*>("pfMirror");
        code = form.findChild<CodeBox*>("txtFrm");
    }
    QWidget* child(const char* name) const { return form.findChild<QWidget*>(name); }
    QRadioButton* option(const char* name) const { return form.findChild<QRadioButton*>(name); }
    // Clicks the named child at the centre of its own rectangle.
    void press(const char* name)
    {
        QWidget* w = child(name);
        MouseHelpers::click(w, w->rect().center());
    }
    // Draw actions always go to the editing grid, never the mirror.
    void draw(const QString& actions) { MouseHelpers::drawCells(pf0, actions); }
    // Joins the names of every checked height option: one checked option gives its own name, none
    // gives an empty string, and two give a joined name that no expected value matches.
    QString selectedHeight() const
    {
        QString selected;
        for (const char* name : {"opt1", "opt3", "opt7"})
            if (option(name)->isChecked())
                selected += name;
        return selected;
    }
    // Adds the grid's position to the cell centre to get form coordinates, which holds only while
    // the grid is a direct child of the form.
    QPoint onForm(PixelGrid* grid, int index) const
    {
        return grid->cellRect(index).center() + grid->pos();
    }
};

} // namespace

class tst_PlayfieldMsk : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensLoaded();
    void layout_data();
    void layout();
    void gridsFormOneBand_data();
    void gridsFormOneBand();

    void drawing_data();
    void drawing();
    void mirrorTakesNoClicks();
    void clearGridKeepsHeightAndCode_data();
    void clearGridKeepsHeightAndCode();
    void mirrorPassesEachCoverTheirHalf_data();
    void mirrorPassesEachCoverTheirHalf();

    void heights_data();
    void heights();
    void chosenHeightAgainKeepsDrawing();

    void generateAndCopy_data();
    void generateAndCopy();
    void typedTextIsKeptAndCopied();
    void clearEmptiesOnlyTheCodeBox();

    void menuShowsOneWindowNothingKeptAfterClose();

private:
    std::unique_ptr<ScopedFakePlatform> m_fake;
};

void tst_PlayfieldMsk::init()
{
    // A new fake for each test; its clipboard is seeded so each test can see whether Copy to
    // Clipboard wrote to it.
    m_fake = std::make_unique<ScopedFakePlatform>();
    m_fake->clipboard().contents = QStringLiteral("held before");
}

void tst_PlayfieldMsk::cleanup() { m_fake.reset(); }

void tst_PlayfieldMsk::opensLoaded()
{
    Editor e;
    QCOMPARE(e.form.objectName(), QStringLiteral("frmPlayfield"));
    QCOMPARE(e.form.windowTitle(), QStringLiteral("Multisprite Kernel Playfield Editor"));
    // The designed size, 10692 by 10092 twips, is also the size the form opens at.
    QCOMPARE(e.form.sizeHint(), platform::twipsSize(10692, 10092));
    QCOMPARE(e.form.size(), e.form.sizeHint());
    QCOMPARE(e.selectedHeight(), QStringLiteral("opt1"));
    for (const char* name : {"opt1", "opt3", "opt7"})
        QVERIFY(e.option(name)->isVisible());
    QVERIFY(e.child("txtHide3")->isHidden());
    QVERIFY(e.child("txtHide7")->isHidden());
    QCOMPARE(e.pf0->colours(), allOf(kWhite));
    QCOMPARE(e.mirror->colours(), allOf(kWhite));
    QCOMPARE(e.code->text(), QString());
    // Focus starts in the code box rather than on a grid.
    QCOMPARE(e.form.focusWidget(), e.code);
    QVERIFY(!e.mirror->isEnabled());
    // Both covers carry the inactive caption colour even while hidden.
    QCOMPARE(qobject_cast<ColourPanel*>(e.child("txtHide3"))->colour(), kInactiveCaption);
    QCOMPARE(qobject_cast<ColourPanel*>(e.child("txtHide7"))->colour(), kInactiveCaption);
    // A first Generate Code writes all 44 rows.
    e.press("cmdCreate");
    // At 44 rows the block ends with end and two line feeds, one more than at 22 or 11 rows.
    QCOMPARE(e.code->text(), "\r playfield:\r" + emptyRows(44) + "end\n\n");
}

void tst_PlayfieldMsk::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Command2") << "Command2" << "Clear" << QRect(9960, 120, 492, 192);
    QTest::newRow("Command1") << "Command1" << "Copy to Clipboard" << QRect(5400, 7440, 2412, 492);
    QTest::newRow("txtHide7") << "txtHide7" << "" << QRect(120, 3240, 7692, 3972);
    QTest::newRow("txtHide3") << "txtHide3" << "" << QRect(120, 4560, 7692, 2652);
    QTest::newRow("opt7") << "opt7" << "pfheight=7 (11 Pixels)" << QRect(5520, 480, 2052, 252);
    QTest::newRow("opt3") << "opt3" << "pfheight=3 (22 Pixels)" << QRect(3000, 480, 2052, 252);
    QTest::newRow("Frame3") << "Frame3" << "Playfield Height" << QRect(120, 120, 7692, 1452);
    QTest::newRow("opt1") << "opt1" << "pfheight=1 (44 Pixels)" << QRect(480, 480, 1932, 252);
    QTest::newRow("Label1") << "Label1" << "Note:  Changing Playfield Height will clear the editor."
                            << QRect(480, 960, 6852, 372);
    QTest::newRow("cmdClear") << "cmdClear" << "Clear Grid" << QRect(120, 7440, 2172, 492);
    QTest::newRow("cmdCreate") << "cmdCreate" << "Generate Code" << QRect(2400, 7440, 2892, 492);
    QTest::newRow("txtFrm") << "txtFrm" << "" << QRect(8040, 360, 2412, 9492);
    QTest::newRow("Frame2") << "Frame2" << "Mirror" << QRect(3960, 1680, 3852, 5652);
    QTest::newRow("Frame1") << "Frame1" << "Editor" << QRect(120, 1680, 3852, 5652);
    QTest::newRow("Frame4") << "Frame4" << "Code" << QRect(7920, 120, 2652, 9852);
}

void tst_PlayfieldMsk::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    Editor e;
    QWidget* w = e.form.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), &e.form);
    // Designed rectangles are given in twips and converted with the same helper, so position and
    // height must match exactly.
    const QRect designed = platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    QCOMPARE(w->pos(), designed.topLeft());
    QCOMPARE(w->height(), designed.height());
    // Options and the note may run wider than designed so that their captions show whole.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QLabel*>(w)) {
        QVERIFY(w->width() >= designed.width());
        QVERIFY(w->width() >= w->sizeHint().width());
    } else {
        QCOMPARE(w->width(), designed.width());
    }
    // QAbstractButton covers both the options and the push buttons, so each has its caption
    // checked here; frames check their title and the note its text.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        QCOMPARE(frame->title(), caption);
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), caption);
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Only Command2 is non-bold at 6.6 points; every other push button is bold at 7.8.
        const bool small = name == "Command2";
        QCOMPARE(b->font().bold(), !small);
        QCOMPARE(b->font().pointSizeF(), small ? 6.6 : 7.8);
    }
}

void tst_PlayfieldMsk::gridsFormOneBand_data()
{
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("twips");
    // Editing cells step 240 twips across from x 120 and 120 twips down from y 1920, while each
    // cell is 252 by 132, so neighbours overlap by 12: column 15 starts at 120 + 15 × 240 = 3720
    // and row 43 at 1920 + 43 × 120 = 7080.
    QTest::newRow("editing 0") << false << 0 << QPoint(120, 1920);
    QTest::newRow("editing 15") << false << 15 << QPoint(3720, 1920);
    QTest::newRow("editing 688") << false << 688 << QPoint(120, 7080);
    QTest::newRow("editing 703") << false << 703 << QPoint(3720, 7080);
    // Mirror columns run right to left, column c starting at 7560 − 240 × c, so column 15 sits at
    // 3960, inside editing column 15, which ends at 3972.
    QTest::newRow("mirror 0, right end") << true << 0 << QPoint(7560, 1920);
    QTest::newRow("mirror 15, beside editing 15") << true << 15 << QPoint(3960, 1920);
    QTest::newRow("mirror 703, bottom left") << true << 703 << QPoint(3960, 7080);
}

void tst_PlayfieldMsk::gridsFormOneBand()
{
    QFETCH(bool, mirror);
    QFETCH(int, index);
    QFETCH(QPoint, twips);
    Editor e;
    PixelGrid* grid = mirror ? e.mirror : e.pf0;
    QCOMPARE(grid->cellRect(index).translated(grid->pos()),
             platform::twipsRect(twips.x(), twips.y(), 252, 132));
    // Mirror column 15 shares its left border line with editing column 15's right one.
    const int row = index / 16;
    QCOMPARE(e.pf0->cellRect(row * 16 + 15).translated(e.pf0->pos()).right(),
             e.mirror->cellRect(row * 16 + 15).translated(e.mirror->pos()).left());
    // The mirror lies above the editing grid where they overlap.
    QCOMPARE(e.form.childAt(e.onForm(grid, index)), grid);
}

void tst_PlayfieldMsk::drawing_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QList<int>>("red");
    // c entries click and d entries double-click the numbered editing cell: a click turns a cell
    // red, a repeat click keeps it red, and a double click leaves it white whatever it was.
    QTest::newRow("click top left") << "c0" << QList<int>({0});
    QTest::newRow("click top right") << "c15" << QList<int>({15});
    QTest::newRow("click bottom right") << "c703" << QList<int>({703});
    // Cells 360 and 361 are the last of the Mirror pass and the first of Mirror2, so both halves
    // of the mirror copy must reach them.
    QTest::newRow("the cells where the passes meet") << "c360 c361" << QList<int>({360, 361});
    QTest::newRow("a second click keeps it on") << "c9 c9" << QList<int>({9});
    QTest::newRow("a further cell keeps the first") << "c9 c100" << QList<int>({9, 100});
    QTest::newRow("double click on a set cell") << "c9 c100 d9" << QList<int>({100});
    QTest::newRow("double click on a white cell") << "c361 d360" << QList<int>({361});
    QTest::newRow("double click where the passes meet") << "c360 c361 d361 d360" << QList<int>();
    QTest::newRow("click after double click") << "d5 c5" << QList<int>({5});
}

void tst_PlayfieldMsk::drawing()
{
    QFETCH(QString, actions);
    QFETCH(QList<int>, red);
    Editor e;
    e.draw(actions);
    // The mirror holds the same colour at the same index as the editing grid; only its placement
    // on screen is reversed.
    QList<quint32> expected = allOf(kWhite);
    for (int cell : red)
        expected[cell] = kRed;
    QCOMPARE(e.pf0->colours(), expected);
    QCOMPARE(e.mirror->colours(), expected);
}

void tst_PlayfieldMsk::mirrorTakesNoClicks()
{
    Editor e;
    // Code text is set so that a click reaching a button or option would show up as a changed box.
    e.code->setText(QStringLiteral("kept"));
    // Two mirror cells, the note and a corner just inside the mirror frame; none of them may
    // change anything.
    const QList<QPoint> places = {
        e.onForm(e.mirror, 0),
        e.onForm(e.mirror, 700),
        e.child("Label1")->geometry().center(),
        e.child("Frame2")->geometry().topLeft() + QPoint(3, 3),
    };
    for (const QPoint& p : places) {
        MouseHelpers::click(&e.form, p);
        MouseHelpers::doubleClick(&e.form, p);
    }
    QCOMPARE(e.pf0->colours(), allOf(kWhite));
    QCOMPARE(e.mirror->colours(), allOf(kWhite));
    QCOMPARE(e.selectedHeight(), QStringLiteral("opt1"));
    QCOMPARE(e.code->text(), QStringLiteral("kept"));
}

void tst_PlayfieldMsk::clearGridKeepsHeightAndCode_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("cover");
    QTest::newRow("44 rows") << "opt1" << "";
    QTest::newRow("22 rows") << "opt3" << "txtHide3";
    QTest::newRow("11 rows") << "opt7" << "txtHide7";
}

void tst_PlayfieldMsk::clearGridKeepsHeightAndCode()
{
    QFETCH(QString, height);
    QFETCH(QString, cover);
    Editor e;
    e.press(height.toLatin1());
    e.draw("c0 c15 c170");
    // A cell under the cover can't be clicked; one set from code is cleared all the same.
    e.pf0->setColour(703, kRed);
    e.mirror->setColour(703, kRed);
    e.code->setText(QStringLiteral("kept\r"));
    e.press("cmdClear");
    QCOMPARE(e.pf0->colours(), allOf(kWhite));
    QCOMPARE(e.mirror->colours(), allOf(kWhite));
    QCOMPARE(e.selectedHeight(), height);
    if (!cover.isEmpty())
        QVERIFY(e.child(cover.toLatin1())->isVisible());
    // Clear Grid leaves the code box exactly as it was, lone CR included.
    QCOMPARE(e.code->text(), QStringLiteral("kept\r"));
}

void tst_PlayfieldMsk::mirrorPassesEachCoverTheirHalf_data()
{
    QTest::addColumn<QString>("pass");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("Mirror") << "Mirror" << 0 << 360;
    QTest::newRow("Mirror2") << "Mirror2" << 361 << 703;
    QTest::newRow("MirrorClear") << "MirrorClear" << 0 << 360;
    QTest::newRow("MirrorClear2") << "MirrorClear2" << 361 << 703;
}

void tst_PlayfieldMsk::mirrorPassesEachCoverTheirHalf()
{
    QFETCH(QString, pass);
    QFETCH(int, first);
    QFETCH(int, last);
    Editor e;
    const bool clearing = pass.startsWith("MirrorClear");
    // Every editing cell in the pass's colour but one in each half that is not, and that one
    // untouched: an untouched cell is neither red nor white to the mirror.
    const quint32 colour = clearing ? kWhite : kRed;
    const quint32 before = clearing ? kRed : kWhite;
    e.pf0->setAllColours(colour);
    e.pf0->setColour(100, kWindowBackground);
    e.pf0->setColour(500, kWindowBackground);
    // The mirror starts in the opposite colour so every cell a pass writes shows up.
    e.mirror->setAllColours(before);
    if (pass == "Mirror")
        e.form.Mirror();
    else if (pass == "Mirror2")
        e.form.Mirror2();
    else if (pass == "MirrorClear")
        e.form.MirrorClear();
    else
        e.form.MirrorClear2();
    // Inside the pass's range every cell except 100 and 500 takes the pass's colour, and outside
    // it the mirror keeps its starting colour; 100 falls in the first half and 500 in the second.
    for (int i = 0; i < kCells; ++i) {
        const bool written = i >= first && i <= last && i != 100 && i != 500;
        QCOMPARE(e.mirror->colour(i), written ? colour : before);
    }
    QCOMPARE(e.pf0->colour(100), kWindowBackground); // the passes never write an editing cell
}

void tst_PlayfieldMsk::heights_data()
{
    // Options clicked in turn, after drawing before each; then what shows.
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("cover");   // the visible cover, if any
    QTest::addColumn<int>("firstCovered"); // first covered row, 44 when none
    QTest::newRow("22 rows") << QStringList({"opt3"}) << "txtHide3" << 22;
    QTest::newRow("11 rows") << QStringList({"opt7"}) << "txtHide7" << 11;
    QTest::newRow("11 rows after 22") << QStringList({"opt3", "opt7"}) << "txtHide7" << 11;
    QTest::newRow("22 rows after 11") << QStringList({"opt7", "opt3"}) << "txtHide3" << 22;
    QTest::newRow("44 rows after 11") << QStringList({"opt7", "opt1"}) << "" << 44;
    QTest::newRow("44 rows after 22") << QStringList({"opt3", "opt1"}) << "" << 44;
}

void tst_PlayfieldMsk::heights()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, cover);
    QFETCH(int, firstCovered);
    Editor e;
    e.code->setText(QStringLiteral("kept\r"));
    for (const QString& choice : choices) {
        // Drawing before each choice shows that choosing clears the grid, including the cells on
        // both sides of the 360/361 boundary.
        e.draw("c0 c170 c360 c361");
        e.press(choice.toLatin1());
    }
    QCOMPARE(e.selectedHeight(), choices.last());
    for (const char* name : {"txtHide3", "txtHide7"})
        QCOMPARE(e.child(name)->isVisible(), cover == name);
    QCOMPARE(e.pf0->colours(), allOf(kWhite));
    QCOMPARE(e.mirror->colours(), allOf(kWhite));
    QCOMPARE(e.code->text(), QStringLiteral("kept\r"));

    // A click and a double click on a covered row of either grid do nothing.
    if (firstCovered < 44) {
        // Column 4 of the first covered row: cell 356 at 22 rows, cell 180 at 11 rows.
        const int covered = firstCovered * 16 + 4;
        // At that point the cover, not the grid, is the widget under the mouse.
        QCOMPARE(e.form.childAt(e.onForm(e.pf0, covered)), e.child(cover.toLatin1()));
        for (PixelGrid* grid : {e.pf0, e.mirror}) {
            MouseHelpers::click(&e.form, e.onForm(grid, covered));
            MouseHelpers::doubleClick(&e.form, e.onForm(grid, covered));
            // Cell 703 is in a covered row at either height, so this click must not draw either.
            MouseHelpers::click(&e.form, e.onForm(grid, 703));
        }
        QCOMPARE(e.pf0->colours(), allOf(kWhite));
        QCOMPARE(e.mirror->colours(), allOf(kWhite));
    }

    // The last uncovered row draws, and the mirror follows.
    const int lastShown = (firstCovered - 1) * 16 + 15;
    // lastShown is the last cell of the last uncovered row and lastShown − 15 its first: 351 and
    // 336 at 22 rows, 175 and 160 at 11, 703 and 688 at 44. The trailing double click turns cell 0
    // back to white.
    e.draw(QStringLiteral("c0 c%1 c%2 d0").arg(lastShown).arg(lastShown - 15));
    QList<quint32> expected = allOf(kWhite);
    expected[lastShown] = kRed;
    expected[lastShown - 15] = kRed;
    QCOMPARE(e.pf0->colours(), expected);
    QCOMPARE(e.mirror->colours(), expected);
}

void tst_PlayfieldMsk::chosenHeightAgainKeepsDrawing()
{
    Editor e;
    e.press("opt3");
    e.draw("c5");
    // Pressing the already chosen option again keeps the drawing, unlike choosing a different
    // height.
    e.press("opt3");
    QCOMPARE(e.selectedHeight(), QStringLiteral("opt3"));
    QCOMPARE(e.pf0->colour(5), kRed);
    QCOMPARE(e.mirror->colour(5), kRed);
}

void tst_PlayfieldMsk::generateAndCopy_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("\r playfield:\r");
    // 44 rows end with end and two line feeds, 22 and 11 rows with one; the header's two lone CRs
    // stay in the box.
    QTest::newRow("44 rows")
        << "opt1" << QList<int>({0, 703}) << 1
        << head + " X...............\n" + emptyRows(42) + " ...............X\nend\n\n";
    // Cells 15, 16 and 351 are row 0's last, row 1's first and row 21's last, so 2 + 19 + 1 rows
    // make 22.
    QTest::newRow("22 rows")
        << "opt3" << QList<int>({15, 16, 351}) << 1
        << head + " ...............X\n X...............\n" + emptyRows(19)
               + " ...............X\nend\n";
    // Cell 175 is row 10 column 15, the last cell of the last row kept at 11 rows.
    QTest::newRow("11 rows") << "opt7" << QList<int>({175}) << 1
                             << head + emptyRows(10) + " ...............X\nend\n";
    // A second press appends another whole block after the first instead of replacing it.
    QTest::newRow("two presses, 44 rows")
        << "opt1" << QList<int>() << 2
        << QString(head + emptyRows(44) + "end\n\n").repeated(2);
    QTest::newRow("two presses, 11 rows")
        << "opt7" << QList<int>() << 2 << QString(head + emptyRows(11) + "end\n").repeated(2);
}

void tst_PlayfieldMsk::generateAndCopy()
{
    QFETCH(QString, height);
    QFETCH(QList<int>, cells);
    QFETCH(int, presses);
    QFETCH(QString, expected);
    Editor e;
    e.press(height.toLatin1());
    for (int cell : cells)
        MouseHelpers::clickCell(e.pf0, cell);
    for (int i = 0; i < presses; ++i)
        e.press("cmdCreate");
    QCOMPARE(e.code->text(), expected);
    e.press("Command1");
    // The box keeps the lone CRs it was given; the clipboard gets one LF per line end.
    QCOMPARE(m_fake->clipboard().contents, platform::toLineFeeds(expected));
    QVERIFY(!m_fake->clipboard().contents.contains('\r'));
    // Generating code reads the cells and changes none.
    QCOMPARE(e.pf0->colours().count(kRed), cells.size());
    QCOMPARE(e.mirror->colours(), e.pf0->colours());
}

void tst_PlayfieldMsk::typedTextIsKeptAndCopied()
{
    Editor e;
    // Typed keys go to the focused code box, leaving text with no line end before the generated
    // block.
    e.code->setFocus();
    QTest::keyClicks(e.code, "rem playfield");
    e.press("opt7");
    e.press("cmdCreate");
    // The block's leading CR is the only separator after text without a line break.
    const QString expected = "rem playfield\r playfield:\r" + emptyRows(11) + "end\n";
    QCOMPARE(e.code->text(), expected);
    e.press("Command1");
    QCOMPARE(m_fake->clipboard().contents, "rem playfield\n playfield:\n" + emptyRows(11) + "end\n");
}

void tst_PlayfieldMsk::clearEmptiesOnlyTheCodeBox()
{
    Editor e;
    e.draw("c4");
    e.press("cmdCreate");
    // Command2 is the small Clear button; it empties the box and leaves both grids as drawn.
    e.press("Command2");
    QCOMPARE(e.code->text(), QString());
    QCOMPARE(e.pf0->colour(4), kRed);
    QCOMPARE(e.mirror->colour(4), kRed);
    e.press("Command2");
    QCOMPARE(e.code->text(), QString());
    // Copying the empty box leaves the clipboard empty, not as it was.
    e.press("Command1");
    QCOMPARE(m_fake->clipboard().contents, QString());
}

void tst_PlayfieldMsk::menuShowsOneWindowNothingKeptAfterClose()
{
    m_fake.reset(); // the main window brings its own
    MainWindowFixture f;
    f.load();
    QAction* item = f.frame().action("mnuPlayfieldEditor");
    // The mnemonic ampersand is dropped before the caption is compared.
    QCOMPARE(item->text().remove('&'), QStringLiteral("MSK Playfield Editor"));
    item->trigger();
    // The guarded pointer turns null once the window is destroyed, which the close step relies on.
    QPointer<frmPlayfield> first = ToolWindows::find<frmPlayfield>();
    QVERIFY(first);
    QMdiSubWindow* sub = ToolWindows::subWindowOf(first);
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowTitle(), QStringLiteral("Multisprite Kernel Playfield Editor"));

    // Height, a drawn cell and code text are changed so the second trigger can be seen to keep
    // them.
    first->findChild<QRadioButton*>("opt7")->click();
    auto* pf0 = first->findChild<PixelGrid*>("pf0");
    // The window opens scrolled to its focused control, away from the cell.
    MouseHelpers::scrollTo(pf0, pf0->cellRect(3).center());
    MouseHelpers::clickCell(pf0, 3);
    first->findChild<CodeBox*>("txtFrm")->setText(QStringLiteral("kept"));
    // Another subwindow is made active first, so the second trigger has to bring the editor back
    // to the front.
    f.frame().mdiArea()->activatePreviousSubWindow();
    item->trigger();
    QCOMPARE(ToolWindows::find<frmPlayfield>(), first.data());
    QCOMPARE(f.frame().mdiArea()->activeSubWindow(), sub);
    int editors = 0;
    for (QMdiSubWindow* s : f.frame().mdiArea()->subWindowList())
        editors += s->findChild<frmPlayfield*>() != nullptr;
    QCOMPARE(editors, 1);
    QVERIFY(first->findChild<QRadioButton*>("opt7")->isChecked());
    QCOMPARE(first->findChild<PixelGrid*>("pf0")->colour(3), kRed);
    QCOMPARE(first->findChild<CodeBox*>("txtFrm")->text(), QStringLiteral("kept"));

    sub->close();
    // Once settled, the closed editor is gone, so the next trigger has to build a fresh one with
    // the default height, white grids and an empty box.
    MainWindowFixture::settle();
    QVERIFY(!first);
    item->trigger();
    frmPlayfield* second = ToolWindows::find<frmPlayfield>();
    QVERIFY(second);
    QVERIFY(second->findChild<QRadioButton*>("opt1")->isChecked());
    QVERIFY(second->findChild<QWidget*>("txtHide7")->isHidden());
    QCOMPARE(second->findChild<PixelGrid*>("pf0")->colours(), allOf(kWhite));
    QCOMPARE(second->findChild<PixelGrid*>("pfMirror")->colours(), allOf(kWhite));
    QCOMPARE(second->findChild<CodeBox*>("txtFrm")->text(), QString());
}

QTEST_MAIN(tst_PlayfieldMsk)
#include "tst_playfield_msk.moc"
