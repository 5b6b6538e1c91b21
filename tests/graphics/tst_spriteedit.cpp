// The sprite editor window: drawing with real mouse events, the size options, Create Code and
// the clipboard copy.
#include "app/ToolWindows.h"
#include "platform/LineEnds.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/sprite/frmSpriteEdit.h"
#include "platform/Twips.h"
#include "support/FakePlatform.h"
#include "support/MouseHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace graphics;

namespace {

// Unpacks a rectangle given in twips for platform::twipsRect, which takes its four numbers
// separately.
QRect twipsRect(const QRect& r) { return platform::twipsRect(r.x(), r.y(), r.width(), r.height()); }

// A row with no lit cell, as the generated block writes it.
QString zeroLines(int count) { return QStringLiteral("  %00000000\n").repeated(count); }

// A sprite editor shown on its own, with the drawing grid, preview grid and code box looked up by
// object name. The pointers are the form's children and live as long as it does.
struct Editor {
    frmSpriteEdit form;
    PixelGrid* pf0;
    PixelGrid* mirror;
    CodeBox* code;

    Editor()
    {
        form.show();
        pf0 = form.findChild<PixelGrid*>("pf0");
        mirror = form.findChild<PixelGrid*>("txtMirror");
        code = form.findChild<CodeBox*>("txtFrm");
    }
    // Clicks 5 pixels in from the top-left corner; in these tests it is used only for the small
    // Command2 button.
    void press(const char* name) { MouseHelpers::click(form.findChild<QWidget*>(name), QPoint(5, 5)); }
    // Clicks the middle of the named widget, for buttons and options of any size.
    void pressCentre(const char* name)
    {
        QWidget* w = form.findChild<QWidget*>(name);
        MouseHelpers::click(w, w->rect().center());
    }
};

} // namespace

class tst_SpriteEdit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsAsCreated();
    void layout_data();
    void layout();
    void cellsAndPreviewAtTheirPlaces();

    void drawing_data();
    void drawing();
    void clearEditorKeepsCode();
    void eightPixelsHidesLowerRowsAndClears();
    void sixteenPixelsShowsRowsAgain();

    void createAndCopy_data();
    void createAndCopy();
    void typedTextIsKeptAndCopied();
    void clearEmptiesOnlyTheCodeBox();

    void oneWindowNothingKeptAfterClose();

private:
    // Replaces the platform services, the clipboard among them, for one test function at a time:
    // made in init and dropped in cleanup.
    std::unique_ptr<ScopedFakePlatform> m_fake;
};

void tst_SpriteEdit::init()
{
    m_fake = std::make_unique<ScopedFakePlatform>();
    // A known clipboard text lets a test see that a copy replaced it, even when the box is empty.
    m_fake->clipboard().contents = QStringLiteral("held before");
}

void tst_SpriteEdit::cleanup() { m_fake.reset(); }

void tst_SpriteEdit::startsAsCreated()
{
    Editor e;
    QCOMPARE(e.form.objectName(), QStringLiteral("frmSpriteEdit"));
    QCOMPARE(e.form.windowTitle(), QStringLiteral("Sprite Editor"));
    // A new grid holds kWindowBackground everywhere, which differs from the kWhite that Clear
    // Editor and the size options leave. The preview starts as kWindowFrame.
    QCOMPARE(e.pf0->colours(), QList<quint32>(128, kWindowBackground));
    QCOMPARE(e.mirror->colours(), QList<quint32>(128, kWindowFrame));
    QVERIFY(e.form.findChild<QRadioButton*>("opt16")->isChecked());
    QVERIFY(!e.form.findChild<QRadioButton*>("opt8")->isChecked());
    QCOMPARE(e.code->text(), QString());
    auto* placeHolder = e.form.findChild<ColourPanel*>("frmPlaceHolder");
    // The placeholder shows kInactiveCaption and is disabled, so clicks on it do nothing.
    QCOMPARE(placeHolder->colour(), kInactiveCaption);
    QVERIFY(!placeHolder->isEnabled());
    for (int i = 0; i < 128; ++i)
        QVERIFY(e.pf0->isCellVisible(i));
    // The form's size is set in twips, 5616 by 7896, and converted the same way as every position
    // checked below.
    QCOMPARE(e.form.size(), platform::twipsSize(5616, 7896));
}

void tst_SpriteEdit::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("opt8") << "opt8" << "8 Pixels" << QRect(720, 360, 852, 252);
    QTest::newRow("opt16") << "opt16" << "16 Pixels" << QRect(2040, 360, 972, 252);
    QTest::newRow("cmdClear") << "cmdClear" << "Clear Editor" << QRect(120, 7440, 1692, 372);
    QTest::newRow("cmdProcess") << "cmdProcess" << "Create Code" << QRect(1800, 7440, 1692, 372);
    QTest::newRow("Command2") << "Command2" << "Clear" << QRect(4920, 120, 492, 192);
    QTest::newRow("Command1") << "Command1" << "Copy to Clipboard" << QRect(3720, 4680, 1692, 372);
    QTest::newRow("txtFrm") << "txtFrm" << "" << QRect(3720, 360, 1692, 4212);
    QTest::newRow("frmPlaceHolder") << "frmPlaceHolder" << "" << QRect(360, 4320, 2892, 2892);
    QTest::newRow("frame Size") << "Size" << "Size" << QRect(120, 120, 3372, 972);
    QTest::newRow("frame Editor") << "Editor" << "Editor" << QRect(120, 1200, 3372, 6132);
    QTest::newRow("frame Code") << "Code" << "Code" << QRect(3600, 120, 1932, 5052);
    QTest::newRow("frame Preview") << "Preview" << "Preview" << QRect(3600, 5280, 1932, 2532);
    QTest::newRow("note") << "note" << "Note:  Changing size clears editor"
                          << QRect(600, 720, 2532, 252);
}

void tst_SpriteEdit::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    Editor e;
    QWidget* w = e.form.findChild<QWidget*>(name);
    if (!w) { // the frames and the note carry no name: find them by their caption
        // When several group boxes or labels carry the caption, the last one found is taken.
        for (auto* box : e.form.findChildren<QGroupBox*>())
            if (box->title() == caption)
                w = box;
        for (auto* label : e.form.findChildren<QLabel*>())
            if (label->text() == caption)
                w = label;
    }
    QVERIFY(w);
    // Each checked widget sits directly on the form, so its position is in form coordinates, like
    // the converted twips.
    QCOMPARE(w->parentWidget(), &e.form);
    const QRect designed = twipsRect(twips);
    QCOMPARE(w->pos(), designed.topLeft());
    QCOMPARE(w->height(), designed.height());
    // Options and the note may run wider than designed so that their captions show whole.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QLabel*>(w)) {
        QVERIFY(w->width() >= designed.width());
        QVERIFY(w->width() >= w->sizeHint().width());
    } else {
        QCOMPARE(w->width(), designed.width());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Command2 is the one push button with a small plain font of 6.6 points; every other push
        // button is bold at 7.8 points.
        const bool small = name == "Command2";
        QCOMPARE(b->font().bold(), !small);
        QCOMPARE(b->font().pointSizeF(), small ? 6.6 : 7.8);
    }
}

void tst_SpriteEdit::cellsAndPreviewAtTheirPlaces()
{
    Editor e;
    // Maps a cell's rectangle from its grid into the grid's parent, which the comparisons take to
    // be the form.
    auto onForm = [](PixelGrid* g, int i) { return g->cellRect(i).translated(g->pos()); };
    // Drawing cells step 360 twips across and down, though each is 372 wide. Column 7 starts at
    // 360 + 7×360 = 2880, and row 15 at 1440 + 15×360 = 6840.
    QCOMPARE(onForm(e.pf0, 0), platform::twipsRect(360, 1440, 372, 372));
    QCOMPARE(onForm(e.pf0, 7), platform::twipsRect(2880, 1440, 372, 372));
    QCOMPARE(onForm(e.pf0, 127), platform::twipsRect(2880, 6840, 372, 372));
    // Preview cells step 120 twips and are 132 wide. Cell 127, column 7 of row 15, starts at 4080
    // + 7×120 = 4920 and 5640 + 15×120 = 7440.
    QCOMPARE(onForm(e.mirror, 0), platform::twipsRect(4080, 5640, 132, 132));
    QCOMPARE(onForm(e.mirror, 127), platform::twipsRect(4920, 7440, 132, 132));
    QVERIFY(e.pf0->isBordered());
    QVERIFY(!e.mirror->isBordered());
    // The placeholder lies beneath the cells: the lower rows are what the user sees and clicks.
    const QPoint cell100 = onForm(e.pf0, 100).center();
    // childAt returns the topmost widget at a point, so this holds only while the grid is stacked
    // above the placeholder.
    QCOMPARE(e.form.childAt(cell100), e.pf0);
}

void tst_SpriteEdit::drawing_data()
{
    QTest::addColumn<QString>("actions"); // c = click, d = double click, each with a cell
    QTest::addColumn<int>("cell");
    QTest::addColumn<quint32>("cellColour");
    QTest::addColumn<quint32>("previewColour");
    // A click sets a cell red in both grids. A double click sets it white in the grid and back to
    // kWindowFrame in the preview, lit or not, and a later click lights it again.
    QTest::newRow("click top left") << "c0" << 0 << kRed << kRed;
    QTest::newRow("click bottom right") << "c127" << 127 << kRed << kRed;
    QTest::newRow("second click keeps it on") << "c9 c9" << 9 << kRed << kRed;
    QTest::newRow("double click on a set cell") << "c9 d9" << 9 << kWhite << kWindowFrame;
    QTest::newRow("double click on an untouched cell") << "d64" << 64 << kWhite << kWindowFrame;
    QTest::newRow("click after double click") << "d5 c5" << 5 << kRed << kRed;
}

void tst_SpriteEdit::drawing()
{
    QFETCH(QString, actions);
    QFETCH(int, cell);
    QFETCH(quint32, cellColour);
    QFETCH(quint32, previewColour);
    Editor e;
    MouseHelpers::drawCells(e.pf0, actions);
    QCOMPARE(e.pf0->colour(cell), cellColour);
    QCOMPARE(e.mirror->colour(cell), previewColour);
    // Nothing but that one cell and its preview cell changed.
    QCOMPARE(e.pf0->colours().count(kWindowBackground), 127);
    // After a double click the preview is all kWindowFrame; after a click, exactly one preview
    // cell differs.
    QCOMPARE(e.mirror->colours().count(kWindowFrame), previewColour == kWindowFrame ? 128 : 127);
}

void tst_SpriteEdit::clearEditorKeepsCode()
{
    Editor e;
    MouseHelpers::clickCell(e.pf0, 0);
    MouseHelpers::clickCell(e.pf0, 127);
    // The text ends in a lone CR to show that Clear Editor leaves the box's text exactly as it
    // was.
    e.code->setText(QStringLiteral("kept\r"));
    e.pressCentre("cmdClear");
    QCOMPARE(e.pf0->colours(), QList<quint32>(128, kWhite));
    QCOMPARE(e.mirror->colours(), QList<quint32>(128, kWindowFrame));
    QCOMPARE(e.code->text(), QStringLiteral("kept\r"));

    // Hidden cells are cleared too.
    e.pressCentre("opt8");
    // Under the 8-pixel option cell 100 is hidden and cannot be clicked, so it is set directly to
    // check that Clear Editor reaches it.
    e.pf0->setColour(100, kRed);
    e.pressCentre("cmdClear");
    QCOMPARE(e.pf0->colour(100), kWhite);
}

void tst_SpriteEdit::eightPixelsHidesLowerRowsAndClears()
{
    Editor e;
    MouseHelpers::clickCell(e.pf0, 3);
    MouseHelpers::clickCell(e.pf0, 100);
    e.code->setText(QStringLiteral("code"));
    // Taken while the cell is still shown; the same form position is clicked once the rows are
    // hidden.
    const QPoint cell100 = e.pf0->cellRect(100).center() + e.pf0->pos();

    // Switching to 8 pixels shows only cells 0 to 63 and clears the drawing to white, but leaves
    // the code box alone.
    e.pressCentre("opt8");
    QVERIFY(e.form.findChild<QRadioButton*>("opt8")->isChecked());
    QVERIFY(!e.form.findChild<QRadioButton*>("opt16")->isChecked());
    for (int i = 0; i < 128; ++i)
        QCOMPARE(e.pf0->isCellVisible(i), i < 64);
    QCOMPARE(e.pf0->colours(), QList<quint32>(128, kWhite));
    QCOMPARE(e.mirror->colours(), QList<quint32>(128, kWindowFrame));
    QCOMPARE(e.code->text(), QStringLiteral("code"));
    // The preview keeps all sixteen rows.
    QCOMPARE(e.mirror->count(), 128);
    for (int i = 0; i < 128; ++i)
        QVERIFY(e.mirror->isCellVisible(i));

    // Where rows 8 to 15 were, the placeholder shows and a click changes nothing.
    QCOMPARE(e.form.childAt(cell100), e.form.findChild<QWidget*>("frmPlaceHolder"));
    // The clicks go to the form at that point, so they reach whatever lies on top there: the
    // disabled placeholder.
    MouseHelpers::click(&e.form, cell100);
    MouseHelpers::doubleClick(&e.form, cell100);
    QCOMPARE(e.pf0->colours(), QList<quint32>(128, kWhite));
    QCOMPARE(e.mirror->colours(), QList<quint32>(128, kWindowFrame));

    // Choosing the chosen option again keeps the drawing.
    MouseHelpers::clickCell(e.pf0, 1);
    e.pressCentre("opt8");
    QCOMPARE(e.pf0->colour(1), kRed);
}

void tst_SpriteEdit::sixteenPixelsShowsRowsAgain()
{
    Editor e;
    e.pressCentre("opt8");
    MouseHelpers::clickCell(e.pf0, 2);
    // Going back to 16 pixels clears as well. Cell 2, drawn under 8 pixels, ends white, and the
    // lower rows take clicks again.
    e.pressCentre("opt16");
    QVERIFY(e.form.findChild<QRadioButton*>("opt16")->isChecked());
    QVERIFY(!e.form.findChild<QRadioButton*>("opt8")->isChecked());
    for (int i = 0; i < 128; ++i)
        QVERIFY(e.pf0->isCellVisible(i));
    QCOMPARE(e.pf0->colours(), QList<quint32>(128, kWhite));
    QCOMPARE(e.mirror->colours(), QList<quint32>(128, kWindowFrame));
    MouseHelpers::clickCell(e.pf0, 100);
    QCOMPARE(e.pf0->colour(100), kRed);
}

void tst_SpriteEdit::createAndCopy_data()
{
    QTest::addColumn<bool>("eightPixels");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("expected");

    // Every block opens with a header set off by lone CRs and ends with end and two line feeds.
    const QString empty16 = "\r player0:\r" + zeroLines(16) + "end\n\n";
    QTest::newRow("nothing drawn, 16 rows") << false << QList<int>() << 1 << empty16;
    // Cells 0 and 7 are both ends of the top row, which the block writes last, as %10000001.
    QTest::newRow("top corners, 16 rows")
        << false << QList<int>({0, 7}) << 1
        << QString("\r player0:\r" + zeroLines(15) + "  %10000001\nend\n\n");
    QTest::newRow("bottom left, 16 rows")
        << false << QList<int>({120}) << 1
        << QString("\r player0:\r  %10000000\n" + zeroLines(15) + "end\n\n");
    QTest::newRow("top left, 8 rows")
        << true << QList<int>({0}) << 1
        << QStringLiteral("\r player0:\r"
                          "  %00000000\n  %00000000\n  %00000000\n  %00000000\n"
                          "  %00000000\n  %00000000\n  %00000000\n  %10000000\n"
                          "end\n\n");
    // Each press appends a new block after the box's text, so two presses give the empty block
    // twice.
    QTest::newRow("two presses") << false << QList<int>() << 2 << empty16 + empty16;
}

void tst_SpriteEdit::createAndCopy()
{
    QFETCH(bool, eightPixels);
    QFETCH(QList<int>, cells);
    QFETCH(int, presses);
    QFETCH(QString, expected);
    Editor e;
    if (eightPixels)
        e.pressCentre("opt8");
    // The cells in the data are distinct, so the red count afterwards equals their number.
    for (int cell : cells)
        MouseHelpers::clickCell(e.pf0, cell);
    for (int i = 0; i < presses; ++i)
        e.pressCentre("cmdProcess");
    QCOMPARE(e.code->text(), expected);
    e.pressCentre("Command1");
    // The box keeps the generated lone CRs; the clipboard gets one LF per line, which a file
    // pasted from it needs for batari Basic to read the block.
    QCOMPARE(m_fake->clipboard().contents.toUtf8(), platform::toLineFeeds(expected).toUtf8());
    // Creating code reads the cells and changes none of them.
    QCOMPARE(e.pf0->colours().count(kRed), cells.size());
}

void tst_SpriteEdit::typedTextIsKeptAndCopied()
{
    Editor e;
    e.code->setFocus();
    // Typed text stays in the box, where Return becomes a line feed. Create Code then appends the
    // block after it.
    QTest::keyClicks(e.code, "rem sprite");
    QTest::keyClick(e.code, Qt::Key_Return);
    e.pressCentre("cmdProcess");
    const QString expected = "rem sprite\n\r player0:\r" + zeroLines(16) + "end\n\n";
    QCOMPARE(e.code->text(), expected);
    e.pressCentre("Command1");
    QCOMPARE(m_fake->clipboard().contents, platform::toLineFeeds(expected));
}

void tst_SpriteEdit::clearEmptiesOnlyTheCodeBox()
{
    Editor e;
    MouseHelpers::clickCell(e.pf0, 4);
    e.pressCentre("cmdProcess");
    // Two presses fill the box with two blocks before Command2 empties it.
    e.pressCentre("cmdProcess");
    e.press("Command2");
    QCOMPARE(e.code->text(), QString());
    // Clearing the code leaves the drawing alone: cell 4 is still red.
    QCOMPARE(e.pf0->colour(4), kRed);
    e.pressCentre("cmdProcess");
    // With the box empty, one press gives one block. Cell 4 is bit 4 of the top row, written last
    // as %00001000.
    QCOMPARE(e.code->text(),
             QString("\r player0:\r" + zeroLines(15) + "  %00001000\nend\n\n"));
    // Copying an empty box leaves the clipboard empty, not as it was.
    e.press("Command2");
    e.pressCentre("Command1");
    QCOMPARE(m_fake->clipboard().contents, QString());
}

void tst_SpriteEdit::oneWindowNothingKeptAfterClose()
{
    QMdiArea area;
    area.resize(800, 700);
    area.show();
    // The tool windows open as subwindows of this area. The area is local, so it is unset before
    // the function returns.
    ToolWindows::setMdiArea(&area);

    QPointer<frmSpriteEdit> first = ToolWindows::show<frmSpriteEdit>();
    QVERIFY(first);
    QMdiSubWindow* sub = ToolWindows::subWindowOf(first);
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowTitle(), QStringLiteral("Sprite Editor"));
    QVERIFY(ToolWindows::isOpenAndVisible<frmSpriteEdit>());

    auto* pf0 = first->findChild<PixelGrid*>("pf0");
    MouseHelpers::clickCell(pf0, 10);
    first->findChild<CodeBox*>("txtFrm")->setText(QStringLiteral("x"));
    // A second show returns the same form with its drawing and text, and adds no subwindow.
    QCOMPARE(ToolWindows::show<frmSpriteEdit>(), first.data());
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(pf0->colour(10), kRed);

    sub->close();
    // Closing only schedules the deletion; flushing DeferredDelete carries it out now, so the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!ToolWindows::isOpenAndVisible<frmSpriteEdit>());

    // A window shown after the close is a new one, with the untouched grid and an empty box.
    frmSpriteEdit* second = ToolWindows::show<frmSpriteEdit>();
    QCOMPARE(second->findChild<PixelGrid*>("pf0")->colours(), QList<quint32>(128, kWindowBackground));
    QCOMPARE(second->findChild<CodeBox*>("txtFrm")->text(), QString());
    ToolWindows::setMdiArea(nullptr);
}

QTEST_MAIN(tst_SpriteEdit)
#include "tst_spriteedit.moc"
