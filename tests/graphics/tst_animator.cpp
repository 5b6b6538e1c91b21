// The sprite animator window: its layout and lists, drawing with real mouse events, the covers
// of the 8-pixel size, clearing, Create Code and Clear Code, and its menu item.
#include "app/ToolWindows.h"
#include "app/frmMain.h"
#include "graphics/animator/frmAnimator.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/PixelGrid.h"
#include "platform/Twips.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/MouseHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

using namespace graphics;

namespace {

// Exercises the sprite animator form through Qt Test: each test function builds an Animator
// helper, which shows a fresh frmAnimator and finds its editor grid, preview grid and three code
// boxes by object name. A ScopedFakePlatform is created before every test function and destroyed
// after it. Geometry is written in twips and turned into pixels with the platform twips helpers
// before comparing. Expected code blocks are built from zeroLines and block16. The menu tests
// instead open the form through MainWindowFixture and ToolWindows, as the user would.
QString zeroLines(int count) { return QStringLiteral("  %00000000\n").repeated(count); }
// A 16-row block: the header line ends in carriage returns while each row ends in a line feed, so
// the rows must already carry their own "\n". Rows appear bottom row first and the leftmost column
// is the highest bit; for example cell 383, the bottom-right cell of frame 3, yields "%00000001"
// as the first row.
QString block16(const QString& rows) { return "\r player0:\r" + rows + "end\n\n"; }

// The item list both editable combo boxes must hold at all times, whatever is typed or cleared.
const QStringList kNine{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Collects item texts in list order, so a test can see whether typing or clearing added or removed
// items.
QStringList items(const QComboBox* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

// Owns the form by value, so every test starts from a newly loaded window that is destroyed when
// the helper goes out of scope. The pointers are whatever findChild returns, so a renamed child
// makes them null.
struct Animator {
    frmAnimator form;
    PixelGrid* pf0;
    PixelGrid* mirror;
    QList<CodeBox*> boxes;

    // The form is shown before the children are looked up, so visibility checks and grabs in the
    // tests see a laid-out window.
    Animator()
    {
        form.show();
        pf0 = form.findChild<PixelGrid*>("pf0");
        mirror = form.findChild<PixelGrid*>("txtMirror");
        // Order matters: codes() and boxes[i] index sprites 1, 2 and 3 in this order.
        for (const char* name : {"txtFrm", "txtFrm2", "txtFrm3"})
            boxes << form.findChild<CodeBox*>(name);
    }
    template <class T = QWidget> T* get(const char* name) { return form.findChild<T*>(name); }
    // Clicks the widget's centre with real mouse press and release events rather than calling
    // click(), so the form's own event handling is exercised.
    void press(const char* name)
    {
        QWidget* w = get(name);
        MouseHelpers::click(w, w->rect().center());
    }
    // A point of a frame cell on the form, where the user would click it.
    QPoint cellCentre(int index) const { return pf0->cellRect(index).center() + pf0->pos(); }
    // Uses CodeBox::text(), the raw content with carriage returns, not what the box displays.
    QStringList codes() const
    {
        QStringList all;
        for (CodeBox* box : boxes)
            all << box->text();
        return all;
    }
    // Reports, in sprite order, whether each of the three covers used in the 8-pixel size is
    // visible.
    QList<bool> coversShown()
    {
        QList<bool> shown;
        for (const char* name : {"txtPlaceHolder", "txtPlaceHolder2", "txtPlaceHolder3"})
            shown << get<ColourPanel>(name)->isVisible();
        return shown;
    }
};

} // namespace

class tst_Animator : public QObject {
    Q_OBJECT
private slots:
    // A new fake platform for every test function; cleanup() releases it before the next init()
    // makes another.
    void init() { m_fake = std::make_unique<ScopedFakePlatform>(); }
    void cleanup() { m_fake.reset(); }

    void opensAsLoaded();
    void layout_data();
    void layout();
    void cellPlaces();
    void barsAndCovers();
    void whatLiesOnTop();
    void typedTextIsNeverAnItem();

    void drawing_data();
    void drawing();
    void clearing();
    void sizeOption_data();
    void sizeOption();
    void coverLetsClicksThrough();

    void createCode_data();
    void createCode();
    void codeBoxesKeepWhatTheyHold();
    void clearCodeEmptiesTheThreeBoxes();

    void menuShowsOneWindowNothingKeptAfterClose();
    void frameCaptionColours_data();
    void frameCaptionColours();

private:
    std::unique_ptr<ScopedFakePlatform> m_fake;
};

void tst_Animator::opensAsLoaded()
{
    Animator a;
    // The 12600 by 9108 twips form size must also be the size hint, so a hosting window neither
    // grows nor shrinks it.
    QCOMPARE(a.form.objectName(), QStringLiteral("frmAnimator"));
    QCOMPARE(a.form.windowTitle(), QStringLiteral("Sprite Animator"));
    QCOMPARE(a.form.size(), platform::twipsSize(12600, 9108));
    QCOMPARE(a.form.sizeHint(), a.form.size());
    // Untouched editor cells start in the window background colour; all 512 preview cells,
    // including the Animation preview, start in the window frame colour.
    QCOMPARE(a.pf0->colours(), QList<quint32>(384, kWindowBackground));
    QCOMPARE(a.mirror->colours(), QList<quint32>(512, kWindowFrame));
    QVERIFY(a.get<QRadioButton>("opt16")->isChecked());
    QVERIFY(!a.get<QRadioButton>("opt8")->isChecked());
    QCOMPARE(a.coversShown(), QList<bool>(3, false));
    QCOMPARE(a.codes(), QStringList(3, QString()));
    for (const char* name : {"cmbSpeed", "cmbFrame"}) {
        auto* list = a.get<QComboBox>(name);
        QVERIFY(list->isEditable());
        QCOMPARE(items(list), kNine);
        QCOMPARE(list->currentText(), QStringLiteral("1"));
    }
    // Focus starts on Create Code; the menu test relies on the window opening scrolled to this
    // control.
    QCOMPARE(a.form.focusWidget(), a.get("cmdProcess"));
}

void tst_Animator::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    // Every rectangle is x, y, width and height in twips relative to the form, since layout()
    // requires each widget to be a direct child of the form.
    QTest::newRow("Frame1") << "Frame1" << "Sprite 1 Editor" << QRect(120, 120, 3372, 6132);
    QTest::newRow("Frame2") << "Frame2" << "Sprite 2 Editor" << QRect(3600, 120, 3372, 6132);
    QTest::newRow("Frame3") << "Frame3" << "Sprite 3 Editor" << QRect(7080, 120, 3372, 6132);
    QTest::newRow("Frame5") << "Frame5" << "Sprite 1 Preview" << QRect(2400, 6360, 1932, 2652);
    QTest::newRow("Frame6") << "Frame6" << "Sprite 2 Preview" << QRect(4440, 6360, 1932, 2652);
    QTest::newRow("Frame7") << "Frame7" << "Sprite 3 Preview" << QRect(6480, 6360, 1932, 2652);
    QTest::newRow("Frame8") << "Frame8" << "Animation" << QRect(8520, 6360, 1932, 2652);
    QTest::newRow("Frame4") << "Frame4" << "Size Change (clears editor)"
                            << QRect(120, 6360, 2172, 612);
    QTest::newRow("Frame10") << "Frame10" << "Animation Options" << QRect(120, 7080, 2172, 972);
    QTest::newRow("Frame9") << "Frame9" << "Code" << QRect(10560, 120, 1932, 8892);
    QTest::newRow("opt8") << "opt8" << "8 Pixels" << QRect(240, 6600, 852, 252);
    QTest::newRow("opt16") << "opt16" << "16 Pixels" << QRect(1200, 6600, 972, 252);
    QTest::newRow("cmdClear") << "cmdClear" << "Clear Editors/Previews"
                              << QRect(120, 8160, 2172, 372);
    QTest::newRow("cmdProcess") << "cmdProcess" << "Create Code" << QRect(120, 8640, 1212, 372);
    QTest::newRow("cmdStart") << "cmdStart" << "Animate" << QRect(1440, 8640, 852, 372);
    QTest::newRow("Command2") << "Command2" << "Clear Code" << QRect(10680, 8400, 1692, 432);
    QTest::newRow("Label1") << "Label1" << "Cycles" << QRect(480, 7320, 612, 252);
    QTest::newRow("Label15") << "Label15" << "Speed" << QRect(480, 7680, 612, 252);
    // Combo boxes have no caption to compare; the empty string is never checked for them because
    // they match none of the casts in layout().
    QTest::newRow("cmbFrame") << "cmbFrame" << "" << QRect(1080, 7320, 852, 288);
    QTest::newRow("cmbSpeed") << "cmbSpeed" << "" << QRect(1080, 7680, 852, 288);
    QTest::newRow("Label2") << "Label2" << "Sprite 1" << QRect(10680, 420, 732, 636);
    QTest::newRow("Label4") << "Label4" << "Sprite 2" << QRect(10680, 3060, 852, 852);
    QTest::newRow("Label5") << "Label5" << "Sprite 3" << QRect(10680, 5700, 732, 612);
    QTest::newRow("txtFrm") << "txtFrm" << "" << QRect(10680, 600, 1692, 2412);
    QTest::newRow("txtFrm2") << "txtFrm2" << "" << QRect(10680, 3240, 1692, 2412);
    QTest::newRow("txtFrm3") << "txtFrm3" << "" << QRect(10680, 5880, 1692, 2412);
}

void tst_Animator::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    Animator a;
    QWidget* w = a.form.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), &a.form);
    // Only position and height are exact for every widget; width is checked below depending on the
    // widget type.
    const QRect designed = platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    QCOMPARE(w->pos(), designed.topLeft());
    QCOMPARE(w->height(), designed.height());
    // Options and labels may run wider than designed so that their captions show whole.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QLabel*>(w))
        QVERIFY(w->width() >= qMax(designed.width(), w->sizeHint().width()));
    else
        QCOMPARE(w->width(), designed.width());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
    if (auto* box = qobject_cast<QGroupBox*>(w))
        QCOMPARE(box->title(), caption);
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), caption);
    // Push buttons carry a bold 7.8-point font.
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pointSizeF(), 7.8);
    }
}

void tst_Animator::cellPlaces()
{
    Animator a;
    // Cell rectangles are in grid coordinates; shifting by the grid's position puts them in form
    // coordinates, like the twips figures below.
    auto onForm = [](PixelGrid* g, int i) { return g->cellRect(i).translated(g->pos()); };
    const struct {
        int index;
        int left, top;
    } cells[] = {{0, 360, 360},      {7, 2880, 360},     {8, 360, 720},     {127, 2880, 5760},
                 {128, 3840, 360},   {255, 6360, 5760},  {256, 7320, 360},  {383, 9840, 5760}};
    QCOMPARE(a.pf0->count(), 384);
    for (const auto& c : cells)
        QCOMPARE(onForm(a.pf0, c.index), platform::twipsRect(c.left, c.top, 372, 372));
    const struct {
        int index;
        int left, top;
    } previews[] = {{0, 2880, 6720},   {127, 3720, 8520}, {128, 4920, 6720},
                    {383, 7800, 8520}, {384, 9000, 6720}, {511, 9840, 8520}};
    QCOMPARE(a.mirror->count(), 512);
    for (const auto& c : previews)
        QCOMPARE(onForm(a.mirror, c.index), platform::twipsRect(c.left, c.top, 132, 132));
    // Only the editor grid draws cell borders; the previews are borderless.
    QVERIFY(a.pf0->isBordered());
    QVERIFY(!a.mirror->isBordered());
}

void tst_Animator::barsAndCovers()
{
    Animator a;
    const struct {
        const char* name;
        quint32 colour;
        QRect twips;
    } panels[] = {
        {"Text4", kBlack, {2520, 6720, 372, 1932}},   {"Text3", kBlack, {3840, 6720, 372, 1932}},
        {"Label6", kButtonText, {2520, 6600, 1692, 132}},
        {"Label11", kButtonText, {2520, 8640, 1692, 252}},
        {"Text10", kBlack, {8640, 6720, 372, 1932}},  {"Text9", kBlack, {9960, 6720, 372, 1932}},
        {"Label10", kButtonText, {8640, 6600, 1692, 132}},
        {"Label14", kButtonText, {8640, 8640, 1692, 252}},
        {"txtPlaceHolder", kInactiveCaption, {360, 3240, 2892, 2892}},
        {"txtPlaceHolder2", kInactiveCaption, {3840, 3240, 2892, 2892}},
        {"txtPlaceHolder3", kInactiveCaption, {7320, 3240, 2892, 2892}},
    };
    for (const auto& p : panels) {
        auto* panel = a.get<ColourPanel>(p.name);
        QVERIFY2(panel, p.name);
        QCOMPARE(panel->colour(), p.colour);
        QCOMPARE(panel->geometry(), platform::twipsRect(p.twips.x(), p.twips.y(),
                                                        p.twips.width(), p.twips.height()));
    }
    // The covers are disabled, which lets clicks reach the cells beneath them, as
    // coverLetsClicksThrough checks.
    for (const char* name : {"txtPlaceHolder", "txtPlaceHolder2", "txtPlaceHolder3"})
        QVERIFY(!a.get(name)->isEnabled());
    // Each cover spans exactly rows 8 to 15 of its frame.
    const QRect cover2 = a.get("txtPlaceHolder2")->geometry();
    QRect rows8To15;
    // Cells 192 to 255 are rows 8 to 15 of frame 2, the rows under txtPlaceHolder2.
    for (int i = 192; i <= 255; ++i)
        rows8To15 |= a.pf0->cellRect(i).translated(a.pf0->pos());
    QCOMPARE(cover2, rows8To15);
    // Of rows 0 to 7 it covers no more than the line that row 7 shares with row 8.
    for (int i = 128; i < 192; ++i) {
        const QRect cell = a.pf0->cellRect(i).translated(a.pf0->pos());
        // Dropping each cell's bottom pixel line leaves out the strip row 7 shares with row 8
        // through the 12-twip overlap, which the cover may touch.
        QVERIFY(!cover2.intersects(cell.adjusted(0, 0, 0, -1)));
    }
}

void tst_Animator::whatLiesOnTop()
{
    Animator a;
    // In the 8-pixel size cell 100 (frame 1, row 12, column 4) lies under a cover, while cells 0
    // and 7 light the first and last columns of the first preview row.
    a.press("opt8");
    MouseHelpers::clickCell(a.pf0, 100);
    MouseHelpers::clickCell(a.pf0, 7);
    MouseHelpers::clickCell(a.pf0, 0);
    const QImage shown = a.form.grab().toImage();
    const QPalette& pal = a.form.palette();
    // Reads the form as it was painted, so stacking order decides each colour, not the cells'
    // stored values.
    auto colourAt = [&](const QPoint& p) { return shown.pixelColor(p).rgb(); };

    // A shown cover hides the cell beneath it, which the click set all the same.
    QCOMPARE(a.pf0->colour(100), kRed);
    QCOMPARE(colourAt(a.cellCentre(100)), displayColour(kInactiveCaption, pal).rgb());
    // Preview cells lie above the left bar, and the right bar above the last column.
    const QRect first = a.mirror->cellRect(0).translated(a.mirror->pos());
    // Preview cell 0 spans 2880 to 3012 twips and the left bar 2520 to 2892, so its left edge lies
    // over the bar; red there means the preview is drawn on top.
    QCOMPARE(colourAt(QPoint(first.left(), first.center().y())), QColor(Qt::red).rgb());
    const QRect last = a.mirror->cellRect(7).translated(a.mirror->pos());
    // Preview cell 7 spans 3720 to 3852 and the right bar starts at 3840, so the cell's centre is
    // red but its right edge is black, the bar being on top there.
    QCOMPARE(colourAt(last.center()), QColor(Qt::red).rgb());
    QCOMPARE(colourAt(QPoint(last.right(), last.center().y())), QColor(Qt::black).rgb());
}

void tst_Animator::typedTextIsNeverAnItem()
{
    Animator a;
    auto* speed = a.get<QComboBox>("cmbSpeed");
    speed->setFocus();
    speed->lineEdit()->selectAll();
    // Return in an editable combo box can insert the typed text as an item; here the text must
    // become current while the list stays the nine items.
    QTest::keyClicks(speed, "12");
    QTest::keyClick(speed, Qt::Key_Return);
    QCOMPARE(speed->currentText(), QStringLiteral("12"));
    QCOMPARE(items(speed), kNine);
    // Picking an item afterwards still works: index 4 is "5".
    speed->setCurrentIndex(4);
    QCOMPARE(speed->currentText(), QStringLiteral("5"));
    QCOMPARE(items(a.get<QComboBox>("cmbFrame")), kNine);
}

void tst_Animator::drawing_data()
{
    // Actions are space-separated, such as "c200 c200" or "d5 c5", and are sent as real mouse
    // events in turn.
    QTest::addColumn<QString>("actions"); // c = click, d = double click, each with a cell
    QTest::addColumn<int>("cell");
    QTest::addColumn<quint32>("cellColour");
    QTest::addColumn<quint32>("previewColour");
    QTest::newRow("click frame 1 top left") << "c0" << 0 << kRed << kRed;
    QTest::newRow("click frame 1 bottom right") << "c127" << 127 << kRed << kRed;
    QTest::newRow("click frame 2 top left") << "c128" << 128 << kRed << kRed;
    QTest::newRow("click frame 3 top left") << "c256" << 256 << kRed << kRed;
    QTest::newRow("click frame 3 bottom right") << "c383" << 383 << kRed << kRed;
    QTest::newRow("second click keeps it on") << "c200 c200" << 200 << kRed << kRed;
    // A double click clears a cell to white, not to the untouched background colour, and sets its
    // preview cell back to the window frame colour.
    QTest::newRow("double click on a set cell") << "c300 d300" << 300 << kWhite << kWindowFrame;
    QTest::newRow("double click on an untouched cell") << "d64" << 64 << kWhite << kWindowFrame;
    QTest::newRow("click after double click") << "d5 c5" << 5 << kRed << kRed;
}

void tst_Animator::drawing()
{
    QFETCH(QString, actions);
    QFETCH(int, cell);
    QFETCH(quint32, cellColour);
    QFETCH(quint32, previewColour);
    Animator a;
    MouseHelpers::drawCells(a.pf0, actions);
    QCOMPARE(a.pf0->colour(cell), cellColour);
    QCOMPARE(a.mirror->colour(cell), previewColour);
    // Nothing but that cell and its own preview cell changed; the Animation preview never does.
    QList<quint32> cells(384, kWindowBackground);
    cells[cell] = cellColour;
    QCOMPARE(a.pf0->colours(), cells);
    QList<quint32> previews(512, kWindowFrame);
    previews[cell] = previewColour;
    QCOMPARE(a.mirror->colours(), previews);
}

void tst_Animator::clearing()
{
    Animator a;
    for (int cell : {0, 128, 383})
        MouseHelpers::clickCell(a.pf0, cell);
    // Sets an Animation preview cell directly so the test can show that clearing resets that
    // preview as well.
    a.mirror->setColour(400, kRed); // as a run leaves the Animation preview
    a.boxes[1]->setText(QStringLiteral("kept\r"));
    a.get<QComboBox>("cmbSpeed")->setEditText(QStringLiteral("7"));

    a.press("cmdClear");
    // Clearing paints every cell white, not the background colour it opened with. It leaves code
    // boxes, speed text, combo items and the size option as they were.
    QCOMPARE(a.pf0->colours(), QList<quint32>(384, kWhite));
    QCOMPARE(a.mirror->colours(), QList<quint32>(512, kWindowFrame));
    QCOMPARE(a.codes(), QStringList({QString(), QStringLiteral("kept\r"), QString()}));
    QCOMPARE(a.get<QComboBox>("cmbSpeed")->currentText(), QStringLiteral("7"));
    QCOMPARE(items(a.get<QComboBox>("cmbSpeed")), kNine);
    QVERIFY(a.get<QRadioButton>("opt16")->isChecked());

    // In the 8-pixel size the covered rows are cleared too, and the covers stay.
    a.press("opt8");
    // The click goes to the form at the cell's place, so it passes through the cover to cell 100.
    MouseHelpers::click(&a.form, a.cellCentre(100));
    a.press("cmdClear");
    QCOMPARE(a.pf0->colours(), QList<quint32>(384, kWhite));
    QCOMPARE(a.mirror->colours(), QList<quint32>(512, kWindowFrame));
    QVERIFY(a.get<QRadioButton>("opt8")->isChecked());
    QCOMPARE(a.coversShown(), QList<bool>(3, true));
}

void tst_Animator::sizeOption_data()
{
    // Before each press, cell 130 (frame 2, row 0, column 2, never covered) is set, so a kept
    // drawing shows as that cell still red.
    QTest::addColumn<QStringList>("choices"); // option buttons pressed in turn
    QTest::addColumn<bool>("eight");
    QTest::addColumn<bool>("drawingKept"); // a cell set before the last choice
    QTest::newRow("8") << QStringList{"opt8"} << true << false;
    QTest::newRow("8 then 16") << QStringList{"opt8", "opt16"} << false << false;
    // Pressing the option that is already checked keeps the drawing; only a real change of size
    // clears it.
    QTest::newRow("16 again") << QStringList{"opt16"} << false << true;
    QTest::newRow("8 again") << QStringList{"opt8", "opt8"} << true << true;
}

void tst_Animator::sizeOption()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, eight);
    QFETCH(bool, drawingKept);
    Animator a;
    a.boxes[2]->setText(QStringLiteral("code"));
    a.get<QComboBox>("cmbFrame")->setEditText(QStringLiteral("4"));
    for (const QString& choice : choices) {
        MouseHelpers::clickCell(a.pf0, 130);
        // press() takes an object name as a C string, so the QString is converted to Latin-1
        // first.
        a.press(choice.toLatin1().constData());
    }
    QCOMPARE(a.get<QRadioButton>("opt8")->isChecked(), eight);
    QCOMPARE(a.get<QRadioButton>("opt16")->isChecked(), !eight);
    QCOMPARE(a.coversShown(), QList<bool>(3, eight));
    // After a real size change the drawing is cleared; the previous branch covers presses that
    // changed nothing.
    if (drawingKept) {
        QCOMPARE(a.pf0->colour(130), kRed);
    } else {
        // Cleared: white, not the colour of cells never touched, in every row of every frame.
        QCOMPARE(a.pf0->colours(), QList<quint32>(384, kWhite));
        QCOMPARE(a.mirror->colours(), QList<quint32>(512, kWindowFrame));
    }
    // The cells stay where they are in both sizes; the previews show all sixteen rows.
    for (int i = 0; i < 384; ++i)
        QVERIFY(a.pf0->isCellVisible(i));
    for (int i = 0; i < 512; ++i)
        QVERIFY(a.mirror->isCellVisible(i));
    // A size change leaves the code boxes and the Cycles text untouched.
    QCOMPARE(a.boxes[2]->text(), QStringLiteral("code"));
    QCOMPARE(a.get<QComboBox>("cmbFrame")->currentText(), QStringLiteral("4"));
    QCOMPARE(items(a.get<QComboBox>("cmbFrame")), kNine);
}

void tst_Animator::coverLetsClicksThrough()
{
    Animator a;
    a.press("opt8");
    MouseHelpers::click(&a.form, a.cellCentre(100));
    QCOMPARE(a.pf0->colour(100), kRed);
    QCOMPARE(a.mirror->colour(100), kRed);
    // Cell 383 is row 15 of frame 3, also under a cover, yet its preview cell turns red.
    MouseHelpers::click(&a.form, a.cellCentre(383));
    QCOMPARE(a.mirror->colour(383), kRed);

    // The 8-row blocks leave the covered rows out.
    a.press("cmdProcess");
    // Although cells 100 and 383 are set, both lie in rows 8 to 15, so every 8-row block stays all
    // zeros.
    const QString blank8 = "\r player0:\r" + zeroLines(8) + "end\n\n";
    QCOMPARE(a.codes(), QStringList(3, blank8));

    // Double clicks pass through the cover the same way, clearing cell 100 to white.
    MouseHelpers::doubleClick(&a.form, a.cellCentre(100));
    QCOMPARE(a.pf0->colour(100), kWhite);
    QCOMPARE(a.mirror->colour(100), kWindowFrame);
}

void tst_Animator::createCode_data()
{
    QTest::addColumn<bool>("eightPixels");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("expected");

    const QString blank16 = block16(zeroLines(16));
    const QString blank8 = "\r player0:\r" + zeroLines(8) + "end\n\n";
    QTest::newRow("nothing drawn") << false << QList<int>() << 1 << QStringList(3, blank16);
    // In 8 rows cell 0 (row 0, column 0) is the last line and the highest bit, since rows run
    // bottom first.
    QTest::newRow("frame 1 top left, 8 rows")
        << true << QList<int>{0} << 1
        << QStringList{"\r player0:\r" + zeroLines(7) + "  %10000000\nend\n\n", blank8, blank8};
    QTest::newRow("frame 3 bottom right")
        << false << QList<int>{383} << 1
        << QStringList{blank16, blank16, block16("  %00000001\n" + zeroLines(15))};
    // Cell 135 is frame 2 row 0 column 7 and cell 136 is row 1 column 0: row 1 gives the
    // second-to-last line "%10000000" and row 0 the last line "%00000001".
    QTest::newRow("frame 2 top right and row 1")
        << false << QList<int>{135, 136} << 1
        << QStringList{blank16, block16(zeroLines(14) + "  %10000000\n  %00000001\n"), blank16};
    // Cell 9 is row 1 column 1 of frame 1, and cell 265 is the same place in frame 3, so both
    // blocks match and frame 2 stays blank.
    QTest::newRow("same drawing in frames 1 and 3")
        << false << QList<int>{9, 265} << 1
        << QStringList{block16(zeroLines(14) + "  %01000000\n" + zeroLines(1)), blank16,
                       block16(zeroLines(14) + "  %01000000\n" + zeroLines(1))};
    // Each Create Code press appends a new block to every box rather than replacing its text.
    QTest::newRow("two presses") << false << QList<int>() << 2
                                 << QStringList(3, blank16 + blank16);
}

void tst_Animator::createCode()
{
    QFETCH(bool, eightPixels);
    QFETCH(QList<int>, cells);
    QFETCH(int, presses);
    QFETCH(QStringList, expected);
    Animator a;
    if (eightPixels)
        a.press("opt8");
    for (int cell : cells)
        MouseHelpers::clickCell(a.pf0, cell);
    // The colours are taken after drawing and before Create Code, so the comparisons below show
    // that generating code writes nothing to the grids.
    const QList<quint32> drawn = a.pf0->colours();
    const QList<quint32> previews = a.mirror->colours();
    for (int i = 0; i < presses; ++i)
        a.press("cmdProcess");
    QCOMPARE(a.codes(), expected);
    // Creating code reads the cells and changes nothing else.
    QCOMPARE(a.pf0->colours(), drawn);
    QCOMPARE(a.mirror->colours(), previews);
    QCOMPARE(a.get<QRadioButton>("opt8")->isChecked(), eightPixels);
}

void tst_Animator::codeBoxesKeepWhatTheyHold()
{
    Animator a;
    a.boxes[0]->setFocus();
    QTest::keyClicks(a.boxes[0], "rem walk");
    // The typed Return becomes a line feed in text(), while the blocks added after it carry
    // carriage returns in their header.
    QTest::keyClick(a.boxes[0], Qt::Key_Return);
    a.press("cmdProcess");
    // A size change clears the drawing but not the boxes: blocks of both heights stand in one.
    a.press("opt8");
    a.press("cmdProcess");
    const QString blank16 = block16(zeroLines(16));
    const QString blank8 = "\r player0:\r" + zeroLines(8) + "end\n\n";
    QCOMPARE(a.codes(), QStringList({"rem walk\n" + blank16 + blank8, blank16 + blank8,
                                     blank16 + blank8}));
    // What the user sees and copies from a box has one line feed per line.
    QCOMPARE(a.boxes[1]->toPlainText(), QString(blank16 + blank8).replace('\r', '\n'));
}

void tst_Animator::clearCodeEmptiesTheThreeBoxes()
{
    Animator a;
    // Clear Code on boxes that are already empty leaves them empty.
    a.press("Command2");
    QCOMPARE(a.codes(), QStringList(3, QString()));
    MouseHelpers::clickCell(a.pf0, 4);
    a.press("cmdProcess");
    a.press("cmdProcess");
    a.press("Command2");
    // Clear Code touches only the boxes; cell 4 and its preview cell stay red.
    QCOMPARE(a.codes(), QStringList(3, QString()));
    QCOMPARE(a.pf0->colour(4), kRed);
    QCOMPARE(a.mirror->colour(4), kRed);
    a.press("cmdProcess");
    const QString blank16 = block16(zeroLines(16));
    // Cell 4 is row 0, column 4, so it is the last of the 16 lines, with bit 4 from the left set.
    QCOMPARE(a.codes(),
             QStringList({block16(zeroLines(15) + "  %00001000\n"), blank16, blank16}));
}

void tst_Animator::menuShowsOneWindowNothingKeptAfterClose()
{
    MainWindowFixture f;
    f.load();
    QAction* item = f.frame().action("mnuAnimate");
    QCOMPARE(item->text().remove('&'), QStringLiteral("Sprite Animator"));
    // Triggering the menu item opens the form in a maximized MDI subwindow titled like the form.
    item->trigger();
    QPointer<frmAnimator> first = ToolWindows::find<frmAnimator>();
    QVERIFY(first);
    QMdiSubWindow* sub = ToolWindows::subWindowOf(first);
    QVERIFY(sub);
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowTitle(), QStringLiteral("Sprite Animator"));

    auto* pf0 = first->findChild<PixelGrid*>("pf0");
    // The window opens scrolled to its focused control, away from the cell.
    MouseHelpers::scrollTo(pf0, pf0->cellRect(10).center());
    MouseHelpers::clickCell(pf0, 10);
    first->findChild<QComboBox*>("cmbSpeed")->setEditText(QStringLiteral("4"));
    // A second trigger brings back the same window with its drawing and text intact instead of
    // opening another.
    item->trigger();
    QCOMPARE(ToolWindows::find<frmAnimator>(), first.data());
    QCOMPARE(pf0->colour(10), kRed);
    QCOMPARE(items(first->findChild<QComboBox*>("cmbSpeed")), kNine);
    // Counts the subwindows holding an animator, so a second hidden copy would also fail the test.
    int animators = 0;
    for (QMdiSubWindow* s : f.frame().mdiArea()->subWindowList())
        animators += s->findChild<frmAnimator*>() != nullptr;
    QCOMPARE(animators, 1);

    QVERIFY(sub->close());
    // Closing schedules the form's deletion; after settling, the QPointer must be null, showing
    // the window was destroyed and not just hidden.
    MainWindowFixture::settle();
    QVERIFY(!first);

    // The window opened after a close starts from its loaded state, with nothing carried over from
    // the first.
    item->trigger();
    auto* second = ToolWindows::find<frmAnimator>();
    QVERIFY(second);
    QCOMPARE(second->findChild<PixelGrid*>("pf0")->colours(),
             QList<quint32>(384, kWindowBackground));
    for (const char* name : {"cmbSpeed", "cmbFrame"}) {
        QCOMPARE(items(second->findChild<QComboBox*>(name)), kNine);
        QCOMPARE(second->findChild<QComboBox*>(name)->currentText(), QStringLiteral("1"));
    }
    QVERIFY(second->findChild<QRadioButton*>("opt16")->isChecked());
}

// The darkest colour drawn in a frame's caption: the caption's own colour, or a blend of it with
// the background near it where no pixel lies wholly inside a letter of the small font.
QColor captionInk(QGroupBox* frame)
{
    // Asks the style for the rectangle of the group box's caption, then grabs only that area as
    // painted.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, frame);
    const QImage drawn = frame->grab(caption).toImage();
    // Starting from white, the pixel with the lowest lightness wins, so a caption with no darker
    // pixel returns white.
    QColor darkest = Qt::white;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    }
    return darkest;
}

void tst_Animator::frameCaptionColours_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("Sprite 1 Editor") << "Frame1" << kWindowText;
    QTest::newRow("Sprite 3 Editor") << "Frame3" << kWindowText;
    // The preview and Animation frames draw their captions in the window frame colour; the other
    // frames use window text.
    QTest::newRow("Sprite 1 Preview") << "Frame5" << kWindowFrame;
    QTest::newRow("Sprite 2 Preview") << "Frame6" << kWindowFrame;
    QTest::newRow("Sprite 3 Preview") << "Frame7" << kWindowFrame;
    QTest::newRow("Animation") << "Frame8" << kWindowFrame;
    QTest::newRow("Size Change") << "Frame4" << kWindowText;
    QTest::newRow("Animation Options") << "Frame10" << kWindowText;
    QTest::newRow("Code") << "Frame9" << kWindowText;
}

void tst_Animator::frameCaptionColours()
{
    QFETCH(QString, frame);
    QFETCH(quint32, colour);
    MainWindowFixture f;
    f.load();
    f.frame().action("mnuAnimate")->trigger();
    frmAnimator* window = ToolWindows::find<frmAnimator>();
    auto* box = window->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    const QPalette& scheme = window->palette();
    // Lightness is compared, not exact colour, because the small font's edges blend the ink with
    // the background.
    const int wanted = displayColour(colour, scheme).lightness();
    const int other =
        displayColour(colour == kWindowText ? kWindowFrame : kWindowText, scheme).lightness();
    // The scheme draws window text and the window frame apart, or the test would tell nothing.
    QVERIFY(qAbs(wanted - other) > 80);
    const QColor ink = captionInk(box);
    // A tolerance of 40 accepts that blending, while the check above keeps the other colour more
    // than 80 away, so the two can't be confused.
    QVERIFY2(qAbs(ink.lightness() - wanted) < 40, qPrintable(ink.name()));
}

QTEST_MAIN(tst_Animator)
#include "tst_animator.moc"
