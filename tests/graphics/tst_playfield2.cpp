// The standard playfield editor window: its layout, drawing and clearing with real mouse events,
// the preview's colours, Create Code, the code boxes and the clipboard copy, and the Tools menu.
#include "app/ToolWindows.h"
#include "app/frmMain.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/playfield_standard/frmPlayfield2.h"
#include "platform/Twips.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace graphics;

namespace {

// The grid has 32 columns and 11 rows (32 × 11 = 352). Cells are numbered row by row, so index 31
// ends the top row, 320 starts the bottom row and 351 is the last cell.
constexpr int kCells = 352;

// Converts a rectangle given in twips, as in the designed form, with platform::twipsRect. Expected
// geometry is written in twips and compared against widget geometry in pixels.
QRect inPixels(const QRect& twips)
{
    return platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Holds one generated row for a grid with nothing lit: a leading space, one dot for each of the 32
// columns, and an LF. Eleven of these make an empty playfield.
const QString kDots = QStringLiteral(" ................................\n");

// The block Create Code appends, with the exact line ends it writes.
QString block(const QString& rows) { return "\r playfield:\r" + rows + "end\r"; }

// Gives each test its own fresh form. The four grid and code-box pointers come from object names,
// so a renamed child would leave its pointer null.
struct Editor {
    frmPlayfield2 form;
    PixelGrid* pf0;
    PixelGrid* mirror;
    CodeBox* left;
    CodeBox* right;

    Editor()
    {
        // The form is shown before the lookups and mouse events. The layout checks call isVisible,
        // which only holds for children of a shown window.
        form.show();
        pf0 = form.findChild<PixelGrid*>("pf0");
        mirror = form.findChild<PixelGrid*>("pfMirror");
        left = form.findChild<CodeBox*>("txtFrm");
        right = form.findChild<CodeBox*>("txtFrm2");
    }
    // Sends a real click at the centre of the named child, so the button's signal runs as it would
    // for a user. The name must exist, or w is null.
    void press(const char* name)
    {
        QWidget* w = form.findChild<QWidget*>(name);
        MouseHelpers::click(w, w->rect().center());
    }
    // Mouse actions on editor cells: "c5" clicks cell 5, "d5" double-clicks it, "all" clicks
    // every cell.
    void draw(const QString& actions)
    {
        // Empty tokens are skipped, so an empty string draws nothing. The "nothing drawn" row
        // relies on that. Every token except "all" is handed to MouseHelpers::drawCells unchanged.
        for (const QString& action : actions.split(' ', Qt::SkipEmptyParts)) {
            if (action == "all") {
                // Clicks indices 0 to 351 one at a time, which lights the whole grid for
                // fullGridThroughTheWindow.
                for (int i = 0; i < kCells; ++i)
                    MouseHelpers::clickCell(pf0, i);
            } else {
                MouseHelpers::drawCells(pf0, action);
            }
        }
    }
};

} // namespace

// Each slot builds its own Editor or main window, so no drawing or text carries over between
// tests. The fake platform is rebuilt around every test by init and cleanup.
class tst_Playfield2 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsInDesignState();
    void layout_data();
    void layout();
    void cellsAtTheirPlaces_data();
    void cellsAtTheirPlaces();
    void stackingAndTabOrder();

    void drawing_data();
    void drawing();
    void draggingLightsOneCell();
    void previewAndBarsTakeNoClicks();
    void clearGridAndPreview();
    void clearAllDoesNothing();

    void createAndCopy_data();
    void createAndCopy();
    void fullGridThroughTheWindow();
    void typedTextIsKeptAndCopied();
    void clearButtons_data();
    void clearButtons();
    void copyTakesOnlyTheLeftBox();

    void menuShowsOneWindow();

private:
    // Owns the fake platform for one test function. Its clipboard is where Copy to Clipboard
    // writes.
    std::unique_ptr<ScopedFakePlatform> m_fake;
};

void tst_Playfield2::init()
{
    m_fake = std::make_unique<ScopedFakePlatform>();
    // Preloads the clipboard with a known value. Tests for Clear All and the small Clear buttons
    // can then prove that those buttons never touch it.
    m_fake->clipboard().contents = QStringLiteral("held before");
}

// Destroys the fake after each test, so the next init starts from a new fake with the preloaded
// clipboard.
void tst_Playfield2::cleanup() { m_fake.reset(); }

void tst_Playfield2::startsInDesignState()
{
    Editor e;
    QCOMPARE(e.form.objectName(), QStringLiteral("frmPlayfield2"));
    QCOMPARE(e.form.windowTitle(), QStringLiteral("Standard Kernel Playfield Editor"));
    // The designed size is 12348 × 8628 twips. The check on the next line then shows the window
    // opens at exactly that size.
    QCOMPARE(e.form.sizeHint(), platform::twipsSize(12348, 8628));
    QCOMPARE(e.form.size(), e.form.sizeHint());
    // The design-state colours are kWindowBackground for editor cells and kWindowFrame for preview
    // cells. They differ from the cleared colours kWhite and kButtonText, so an untouched cell can
    // be told from a cleared one.
    QCOMPARE(e.pf0->colours(), QList<quint32>(kCells, kWindowBackground));
    QCOMPARE(e.mirror->colours(), QList<quint32>(kCells, kWindowFrame));
    for (const char* bar : {"Text1", "Text2"}) {
        auto* panel = e.form.findChild<ColourPanel*>(bar);
        QVERIFY(panel);
        QCOMPARE(panel->colour(), kWindowFrame);
        QVERIFY(panel->isEnabled());
    }
    QVERIFY(e.pf0->isEnabled());
    QVERIFY(e.pf0->isBordered());
    // The preview grid is disabled and unbordered. previewAndBarsTakeNoClicks relies on the
    // disabled state.
    QVERIFY(!e.mirror->isEnabled());
    QVERIFY(!e.mirror->isBordered());
    for (CodeBox* box : {e.left, e.right}) {
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->font().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(box->font().pointSizeF(), 7.8);
        QVERIFY(!box->font().bold());
    }
}

// Each row gives an object name, the expected frame title or button caption (empty for bars and
// code boxes), and the geometry in twips relative to the form.
void tst_Playfield2::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Frame1") << "Frame1" << "Editor" << QRect(120, 120, 7932, 3012);
    QTest::newRow("Frame2") << "Frame2" << "Preview" << QRect(8160, 120, 4092, 3732);
    QTest::newRow("Frame3") << "Frame3" << "Code" << QRect(120, 3240, 3972, 5292);
    QTest::newRow("Frame4") << "Frame4" << "Code" << QRect(4200, 3240, 3852, 5292);
    QTest::newRow("Text1") << "Text1" << "" << QRect(8280, 360, 3852, 372);
    QTest::newRow("Text2") << "Text2" << "" << QRect(8280, 3360, 3852, 372);
    QTest::newRow("txtFrm") << "txtFrm" << "" << QRect(240, 3480, 3732, 4932);
    QTest::newRow("txtFrm2") << "txtFrm2" << "" << QRect(4320, 3480, 3612, 4932);
    QTest::newRow("Command1") << "Command1" << "Clear" << QRect(3480, 3240, 492, 192);
    QTest::newRow("Command2") << "Command2" << "Clear" << QRect(7440, 3240, 492, 192);
    QTest::newRow("cmdClear") << "cmdClear" << "Clear Grid and Preview"
                              << QRect(8160, 3960, 4092, 492);
    QTest::newRow("cmdClearAll") << "cmdClearAll" << "Clear All" << QRect(8160, 4560, 4092, 492);
    QTest::newRow("cmdCreate") << "cmdCreate" << "Create Code" << QRect(8160, 5160, 4092, 492);
    QTest::newRow("Command4") << "Command4" << "Copy to Clipboard" << QRect(8160, 5760, 4092, 492);
}

// Every widget gets geometry and visibility checks. Only group boxes and push buttons also get
// their caption checked.
void tst_Playfield2::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    Editor e;
    QWidget* w = e.form.findChild<QWidget*>(name);
    QVERIFY(w);
    // Frames are checked to be siblings, not parents, of the controls drawn over them. That keeps
    // every geometry in form coordinates, matching the twips in the data.
    QCOMPARE(w->parentWidget(), &e.form);
    QCOMPARE(w->geometry(), inPixels(twips));
    QVERIFY(w->isVisible());
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        QCOMPARE(frame->title(), caption);
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(button->isEnabled());
        // The two small "Clear" buttons use a plain 6.6-point font. Every other button uses bold
        // 7.8-point.
        const bool small = caption == "Clear";
        QCOMPARE(button->font().bold(), !small);
        QCOMPARE(button->font().pointSizeF(), small ? 6.6 : 7.8);
        // The caption fits the button the form was designed with.
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= button->width(),
                 qPrintable(caption));
    }
}

// Worked pitch for the editor: cell 0 is at x 240 and cell 31 at x 7680, so the step is (7680 −
// 240) / 31 = 240 twips. Cells are 252 wide, so neighbours overlap by 12. Preview cells step 120
// twips across with width 132, and rows step 240 in both grids.
void tst_Playfield2::cellsAtTheirPlaces_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("editor 0, top left") << false << 0 << QRect(240, 360, 252, 252);
    QTest::newRow("editor 31, top right") << false << 31 << QRect(7680, 360, 252, 252);
    QTest::newRow("editor 320, bottom left") << false << 320 << QRect(240, 2760, 252, 252);
    QTest::newRow("editor 351, bottom right") << false << 351 << QRect(7680, 2760, 252, 252);
    QTest::newRow("preview 0, top left") << true << 0 << QRect(8280, 720, 132, 252);
    QTest::newRow("preview 31, top right") << true << 31 << QRect(12000, 720, 132, 252);
    QTest::newRow("preview 320, bottom left") << true << 320 << QRect(8280, 3120, 132, 252);
    QTest::newRow("preview 351, bottom right") << true << 351 << QRect(12000, 3120, 132, 252);
}

void tst_Playfield2::cellsAtTheirPlaces()
{
    QFETCH(bool, preview);
    QFETCH(int, index);
    QFETCH(QRect, twips);
    Editor e;
    PixelGrid* grid = preview ? e.mirror : e.pf0;
    QCOMPARE(grid->count(), kCells);
    // cellRect is local to the grid, so it is shifted by the grid's position before comparing with
    // form-level twips.
    QCOMPARE(grid->cellRect(index).translated(grid->pos()), inPixels(twips));
}

void tst_Playfield2::stackingAndTabOrder()
{
    Editor e;
    auto onForm = [](PixelGrid* g, int i) { return g->cellRect(i).translated(g->pos()); };
    // Where neighbours overlap, the higher index is on top and takes the click.
    const QPoint overlap = onForm(e.pf0, 0).bottomRight();
    QCOMPARE(e.form.childAt(overlap), e.pf0);
    // The point is turned back into grid-local coordinates, because cellAt works inside the grid.
    QCOMPARE(e.pf0->cellAt(overlap - e.pf0->pos()), 33);
    // The bars lie above the preview's outer rows, the small buttons above their frames' edges.
    QCOMPARE(e.form.childAt(onForm(e.mirror, 0).topLeft()), e.form.findChild<QWidget*>("Text1"));
    QCOMPARE(e.form.childAt(onForm(e.mirror, 351).bottomRight()),
             e.form.findChild<QWidget*>("Text2"));
    // Cell 40 is row 1, column 8, between the two bars, so that point hits the preview grid
    // itself.
    QCOMPARE(e.form.childAt(onForm(e.mirror, 40).center()), e.mirror);
    // Command1 and Command2 sit at y 3240, on the top edge of Frame3 and Frame4. They must still
    // be the widget found at their own centres.
    for (const char* button : {"Command1", "Command2"}) {
        QWidget* w = e.form.findChild<QWidget*>(button);
        QCOMPARE(e.form.childAt(w->geometry().center()), w);
    }

    // Cells and bars take no focus; the rest go in the designed order.
    QStringList order;
    // Walks the focus chain from Command4 until it comes back round. Only direct children of the
    // form that accept Tab focus are recorded.
    QWidget* w = e.form.findChild<QWidget*>("Command4");
    // The step == 0 test lets the loop start on Command4 itself. The 100-step cap stops a chain
    // that never returns to Command4.
    for (int step = 0; step < 100 && (step == 0 || w->objectName() != "Command4"); ++step) {
        if (w->parentWidget() == &e.form && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(order, QStringList({"Command4", "cmdClear", "cmdCreate", "txtFrm", "txtFrm2",
                                 "Command2", "Command1", "cmdClearAll"}));
    for (const char* name : {"pf0", "pfMirror", "Text1", "Text2"})
        QCOMPARE(e.form.findChild<QWidget*>(name)->focusPolicy(), Qt::NoFocus);
    // Tab leaves a code box for the next control instead of typing a tab into it.
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    e.left->setFocus();
    QTest::keyClick(e.left, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e.right);
    QCOMPARE(e.left->text(), QString());
}

// Each row gives the mouse actions, the cell to check, its expected editor colour and its expected
// preview colour. The rows show that clicking lights a cell (red) and double-clicking clears it
// (kWhite in the editor, kButtonText in the preview), whatever state the cell was in before.
void tst_Playfield2::drawing_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("cell");
    QTest::addColumn<quint32>("cellColour");
    QTest::addColumn<quint32>("previewColour");
    QTest::newRow("click top left") << "c0" << 0 << kRed << kRed;
    QTest::newRow("click top right") << "c31" << 31 << kRed << kRed;
    QTest::newRow("click bottom left") << "c320" << 320 << kRed << kRed;
    QTest::newRow("click bottom right") << "c351" << 351 << kRed << kRed;
    // A second click leaves the cell red, so a click sets the cell rather than toggling it.
    QTest::newRow("second click keeps it lit") << "c9 c9" << 9 << kRed << kRed;
    QTest::newRow("double click on an untouched cell") << "d64" << 64 << kWhite << kButtonText;
    QTest::newRow("double click on a lit cell") << "c9 d9" << 9 << kWhite << kButtonText;
    QTest::newRow("double click on a cleared cell") << "d9 d9" << 9 << kWhite << kButtonText;
    QTest::newRow("click on a cleared cell") << "d5 c5" << 5 << kRed << kRed;
    QTest::newRow("cleared again after lit again") << "d5 c5 d5" << 5 << kWhite << kButtonText;
}

void tst_Playfield2::drawing()
{
    QFETCH(QString, actions);
    QFETCH(int, cell);
    QFETCH(quint32, cellColour);
    QFETCH(quint32, previewColour);
    Editor e;
    // The boxes are given different line ends beforehand. The end of the test then shows that
    // drawing never rewrites either box.
    e.left->setText(QStringLiteral("left\r"));
    e.right->setText(QStringLiteral("right\n"));
    e.draw(actions);
    QCOMPARE(e.pf0->colour(cell), cellColour);
    QCOMPARE(e.mirror->colour(cell), previewColour);
    // Only that cell and its preview cell changed: an untouched neighbour keeps its own colours,
    // so the preview shows untouched and cleared cells apart.
    QCOMPARE(e.pf0->colours().count(kWindowBackground), kCells - 1);
    QCOMPARE(e.mirror->colours().count(kWindowFrame), kCells - 1);
    QCOMPARE(e.left->text(), QStringLiteral("left\r"));
    QCOMPARE(e.right->text(), QStringLiteral("right\n"));
}

// Presses on cell 0, moves through cell 1 to cell 37, and releases there. Only cell 0 turns red in
// either grid, so the press alone lights a cell and neither the move nor the release does.
void tst_Playfield2::draggingLightsOneCell()
{
    Editor e;
    const QPoint from = e.pf0->cellRect(0).center();
    const QPoint to = e.pf0->cellRect(37).center();
    QTest::mousePress(e.pf0, Qt::LeftButton, {}, from);
    QTest::mouseMove(e.pf0, e.pf0->cellRect(1).center());
    QTest::mouseMove(e.pf0, to);
    QTest::mouseRelease(e.pf0, Qt::LeftButton, {}, to);
    QCOMPARE(e.pf0->colours().count(kRed), 1);
    QCOMPARE(e.pf0->colour(0), kRed);
    QCOMPARE(e.mirror->colours().count(kRed), 1);
}

// Sends clicks and double-clicks to the form at preview cell 40, and to the Text1 bar, after some
// drawing. Neither grid may change.
void tst_Playfield2::previewAndBarsTakeNoClicks()
{
    Editor e;
    e.draw("c3 d4");
    const QList<quint32> cells = e.pf0->colours();
    const QList<quint32> preview = e.mirror->colours();
    const QPoint inPreview = e.mirror->cellRect(40).center() + e.mirror->pos();
    // The static_cast gives the initializer list one element type, QWidget*.
    for (QWidget* target : {static_cast<QWidget*>(&e.form), e.form.findChild<QWidget*>("Text1")}) {
        // For the form the point is preview cell 40 in form coordinates. For Text1 it is the bar's
        // own centre.
        const QPoint at = target == &e.form ? inPreview : target->rect().center();
        MouseHelpers::click(target, at);
        MouseHelpers::doubleClick(target, at);
    }
    QCOMPARE(e.pf0->colours(), cells);
    QCOMPARE(e.mirror->colours(), preview);
}

void tst_Playfield2::clearGridAndPreview()
{
    Editor e;
    // Mixes lit, cleared and lit-after-cleared cells, so the clear has to reset every kind of
    // state.
    e.draw("c0 c100 d200 d351 c351");
    e.left->setText(QStringLiteral("\r playfield:\r"));
    e.right->setText(QStringLiteral(" pfpixel 0 0 on\n"));
    // A fresh clipboard value is set so the loop can show that clearing leaves the clipboard
    // untouched.
    m_fake->clipboard().contents = QStringLiteral("clip");

    for (int pass = 0; pass < 2; ++pass) { // clearing twice gives what clearing once gives
        e.press("cmdClear");
        // Clearing sets the cleared colours, not the design-state colours checked in
        // startsInDesignState.
        QCOMPARE(e.pf0->colours(), QList<quint32>(kCells, kWhite));
        QCOMPARE(e.mirror->colours(), QList<quint32>(kCells, kButtonText));
        QCOMPARE(e.form.findChild<ColourPanel*>("Text1")->colour(), kWindowFrame);
        QCOMPARE(e.form.findChild<ColourPanel*>("Text2")->colour(), kWindowFrame);
        QCOMPARE(e.left->text(), QStringLiteral("\r playfield:\r"));
        QCOMPARE(e.right->text(), QStringLiteral(" pfpixel 0 0 on\n"));
        QCOMPARE(m_fake->clipboard().contents, QStringLiteral("clip"));
    }

    // Lighting one cell afterwards lights it alone, in the grid and in the preview.
    e.draw("c77");
    QCOMPARE(e.pf0->colour(77), kRed);
    QCOMPARE(e.mirror->colour(77), kRed);
    // One lit cell leaves 351 cells still kWhite in the editor and 351 still kButtonText in the
    // preview.
    QCOMPARE(e.pf0->colours().count(kWhite), kCells - 1);
    QCOMPARE(e.mirror->colours().count(kButtonText), kCells - 1);
}

void tst_Playfield2::clearAllDoesNothing()
{
    Editor e;
    e.draw("c1 d2");
    e.left->setText(QStringLiteral("a"));
    e.right->setText(QStringLiteral("b"));
    const QList<quint32> cells = e.pf0->colours();
    const QList<quint32> preview = e.mirror->colours();
    // Pressing Clear All changes no cell, no box and not the clipboard. The clipboard still holds
    // the value set in init.
    e.press("cmdClearAll");
    QCOMPARE(e.pf0->colours(), cells);
    QCOMPARE(e.mirror->colours(), preview);
    QCOMPARE(e.left->text(), QStringLiteral("a"));
    QCOMPARE(e.right->text(), QStringLiteral("b"));
    QCOMPARE(m_fake->clipboard().contents, QStringLiteral("held before"));
}

// Each row gives the drawing actions, the number of Create Code presses, each box's text
// beforehand, each box's expected text afterwards, and the clipboard after one Copy.
void tst_Playfield2::createAndCopy_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("leftBefore");
    QTest::addColumn<QString>("rightBefore");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("clipboard");

    // Eleven dot rows are an empty grid. In the rows that use them the right box stays empty.
    const QString emptyRows = kDots.repeated(11);
    QTest::newRow("nothing drawn")
        << "" << 1 << "" << "" << block(emptyRows) << ""
        << "\n playfield:\n" + emptyRows + "end\n";
    // Cleared cells generate the same output as untouched ones, so both count as off.
    QTest::newRow("cleared grid")
        << "d0 d351" << 1 << "" << "" << block(emptyRows) << ""
        << "\n playfield:\n" + emptyRows + "end\n";
    // Cell 351 maps to column 351 % 32 = 31 and row 351 / 32 = 10, giving "pfpixel 31 10". It is
    // drawn before cell 0 but listed after it, so statements follow cell order, not click order.
    const QString cornerRows = " X...............................\n" + kDots.repeated(9)
                               + " ...............................X\n";
    QTest::newRow("top left and bottom right")
        << "c351 c0" << 1 << "" << "" << block(cornerRows)
        << " pfpixel 0 0 on\n pfpixel 31 10 on\n" << "\n playfield:\n" + cornerRows + "end\n";
    // Cell 31 lights (31, 0) and cell 32 lights (0, 1). Cell 33 is clicked and then
    // double-clicked, so it is off and has neither an X nor a statement.
    const QString edgeRows = QStringLiteral(" ...............................X\n")
                             + " X...............................\n" + kDots.repeated(9);
    QTest::newRow("a double-clicked cell is off")
        << "c31 c32 c33 d33" << 1 << "" << "" << block(edgeRows)
        << " pfpixel 31 0 on\n pfpixel 0 1 on\n" << "\n playfield:\n" + edgeRows + "end\n";
    // The second block's CR follows the first's: an empty line between "end" and the header.
    QTest::newRow("two presses")
        << "c0 c351" << 2 << "" << "" << block(cornerRows) + block(cornerRows)
        << QString(" pfpixel 0 0 on\n pfpixel 31 10 on\n").repeated(2)
        << "\n playfield:\n" + cornerRows + "end\n\n playfield:\n" + cornerRows + "end\n";
    // Earlier text stays in front; the first CR ends its last line.
    QTest::newRow("after earlier text")
        << "c0" << 1 << "rem top" << "rem pixels\n"
        << "rem top" + block(" X...............................\n" + kDots.repeated(10))
        << "rem pixels\n pfpixel 0 0 on\n"
        << "rem top\n playfield:\n X...............................\n" + kDots.repeated(10)
               + "end\n";
}

// Draws, presses Create Code the given number of times, checks both boxes and that the grids are
// unchanged, then presses Copy once and checks the clipboard.
void tst_Playfield2::createAndCopy()
{
    QFETCH(QString, actions);
    QFETCH(int, presses);
    QFETCH(QString, leftBefore);
    QFETCH(QString, rightBefore);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, clipboard);
    Editor e;
    e.left->setText(leftBefore);
    e.right->setText(rightBefore);
    e.draw(actions);
    // Grid colours are captured before Create Code, to show that generating code leaves both grids
    // as they were.
    const QList<quint32> cells = e.pf0->colours();
    const QList<quint32> preview = e.mirror->colours();
    for (int i = 0; i < presses; ++i)
        e.press("cmdCreate");
    // The boxes keep the generated text byte for byte, lone CRs and all.
    QCOMPARE(e.left->text().toUtf8(), left.toUtf8());
    QCOMPARE(e.right->text().toUtf8(), right.toUtf8());
    QCOMPARE(e.pf0->colours(), cells);
    QCOMPARE(e.mirror->colours(), preview);

    // What reaches the clipboard has one LF per line end, so a pasted block compiles.
    e.press("Command4");
    QCOMPARE(m_fake->clipboard().contents.toUtf8(), clipboard.toUtf8());
    // Copying converts line ends only in what goes to the clipboard; the left box keeps its lone
    // CRs.
    QCOMPARE(e.left->text().toUtf8(), left.toUtf8());
}

void tst_Playfield2::fullGridThroughTheWindow()
{
    Editor e;
    // With every cell lit the whole preview must be red. The generated block is then eleven rows
    // of 32 X's.
    e.draw("all");
    QCOMPARE(e.mirror->colours(), QList<quint32>(kCells, kRed));
    e.press("cmdCreate");
    const QString fullRows = QStringLiteral(" XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n").repeated(11);
    QCOMPARE(e.left->text(), block(fullRows));
    // Splitting on LF and skipping empties gives one statement per lit cell: 352. The first is
    // cell 0 at (0, 0) and the last is cell 351 at (31, 10).
    const QStringList statements = e.right->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(statements.size(), 352);
    QCOMPARE(statements.first(), QStringLiteral(" pfpixel 0 0 on"));
    QCOMPARE(statements.last(), QStringLiteral(" pfpixel 31 10 on"));
    e.press("Command4");
    QCOMPARE(m_fake->clipboard().contents, "\n playfield:\n" + fullRows + "end\n");
}

void tst_Playfield2::typedTextIsKeptAndCopied()
{
    Editor e;
    e.left->setFocus();
    QTest::keyClicks(e.left, "rem screen");
    // Return typed in the left box leaves an LF, and the block's leading CR follows it. On the
    // clipboard both become line ends, so a blank line appears before the header.
    QTest::keyClick(e.left, Qt::Key_Return);
    e.press("cmdCreate");
    const QString rows = kDots.repeated(11);
    QCOMPARE(e.left->text(), "rem screen\n" + block(rows));
    e.press("Command4");
    QCOMPARE(m_fake->clipboard().contents, "rem screen\n\n playfield:\n" + rows + "end\n");

    // With nothing lit the right box is left as the user typed it.
    e.right->setFocus();
    QTest::keyClicks(e.right, "rem mine");
    e.press("cmdCreate");
    QCOMPARE(e.right->text(), QStringLiteral("rem mine"));
    // A caret at 8, the length of "rem mine", shows the box was not rewritten.
    QCOMPARE(e.right->textCursor().position(), 8); // not rewritten, so the caret stays put
}

// Command1 belongs to the left box and Command2 to the right. leftEmptied picks which box each one
// is expected to empty.
void tst_Playfield2::clearButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("leftEmptied");
    QTest::newRow("left Clear") << "Command1" << true;
    QTest::newRow("right Clear") << "Command2" << false;
}

void tst_Playfield2::clearButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, leftEmptied);
    Editor e;
    // One lit and one cleared cell give Create Code non-empty text in both boxes, so the Clear
    // buttons have something to remove.
    e.draw("c5 d6");
    e.press("cmdCreate");
    const QString left = e.left->text();
    const QString right = e.right->text();
    const QList<quint32> cells = e.pf0->colours();
    const QList<quint32> preview = e.mirror->colours();
    for (int pass = 0; pass < 2; ++pass) { // the second press finds its box empty
        e.press(qPrintable(button));
        // Only the matching box is emptied. The other box, both grids and the preloaded clipboard
        // stay as they were on both passes.
        QCOMPARE(e.left->text(), leftEmptied ? QString() : left);
        QCOMPARE(e.right->text(), leftEmptied ? right : QString());
        QCOMPARE(e.pf0->colours(), cells);
        QCOMPARE(e.mirror->colours(), preview);
        QCOMPARE(m_fake->clipboard().contents, QStringLiteral("held before"));
    }
}

void tst_Playfield2::copyTakesOnlyTheLeftBox()
{
    Editor e;
    e.draw("c7");
    e.press("cmdCreate");
    e.press("Command1");
    // Cell 7 is column 7, row 0. The statement survives because Command1 emptied only the left
    // box.
    QCOMPARE(e.right->text(), QStringLiteral(" pfpixel 7 0 on\n"));
    // An empty left box empties the clipboard; the statements never reach it.
    e.press("Command4");
    QCOMPARE(m_fake->clipboard().contents, QString());

    // Each lone CR becomes one LF on the clipboard, so "\rend\r" gives "\nend\n". Copying twice
    // gives the same text with no extra line ends.
    e.left->setText(QStringLiteral("\rend\r"));
    e.press("Command4");
    e.press("Command4");
    QCOMPARE(m_fake->clipboard().contents, QStringLiteral("\nend\n"));
}

void tst_Playfield2::menuShowsOneWindow()
{
    // Builds the main window through the fixture and looks up the Standard Playfield Editor menu
    // action. The test checks that it opens one maximized MDI window, reuses it while open, and
    // rebuilds it after closing.
    MainWindowFixture f;
    f.load();
    QAction* item = f.frame().action("mnuStdPlayfield");
    QCOMPARE(item->text(), QStringLiteral("Standard Playfield Editor"));
    QVERIFY(!ToolWindows::find<frmPlayfield2>());

    item->trigger();
    // QPointer becomes null once the form is destroyed, which the check after closing relies on.
    QPointer<frmPlayfield2> first = ToolWindows::find<frmPlayfield2>();
    QVERIFY(first);
    QMdiSubWindow* sub = ToolWindows::subWindowOf(first);
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowTitle(), QStringLiteral("Standard Kernel Playfield Editor"));

    auto* pf0 = first->findChild<PixelGrid*>("pf0");
    // Lighting a cell and setting text before the second trigger lets the test show that the same
    // form, state and all, is brought back.
    MouseHelpers::clickCell(pf0, 12);
    first->findChild<CodeBox*>("txtFrm")->setText(QStringLiteral("kept"));
    item->trigger();
    QCOMPARE(ToolWindows::find<frmPlayfield2>(), first.data());
    QCOMPARE(f.frame().findChildren<frmPlayfield2*>().size(), 1);
    QCOMPARE(pf0->colour(12), kRed);
    QCOMPARE(first->findChild<CodeBox*>("txtFrm")->text(), QStringLiteral("kept"));

    // Closing discards everything: the next showing starts from the design state.
    QVERIFY(sub->close());
    MainWindowFixture::settle();
    // The null QPointer shows the form was destroyed, not just hidden.
    QVERIFY(!first);
    QVERIFY(!ToolWindows::find<frmPlayfield2>());
    item->trigger();
    frmPlayfield2* second = ToolWindows::find<frmPlayfield2>();
    QVERIFY(second);
    // The new form starts in design-state colours and with an empty left box, and it is again the
    // only editor under the main window.
    QCOMPARE(second->findChild<PixelGrid*>("pf0")->colours(),
             QList<quint32>(kCells, kWindowBackground));
    QCOMPARE(second->findChild<PixelGrid*>("pfMirror")->colours(),
             QList<quint32>(kCells, kWindowFrame));
    QCOMPARE(second->findChild<CodeBox*>("txtFrm")->text(), QString());
    QCOMPARE(f.frame().findChildren<frmPlayfield2*>().size(), 1);
}

QTEST_MAIN(tst_Playfield2)
#include "tst_playfield2.moc"
