/*
 * Builds the multisprite playfield editor window and runs it. A click on the editing grid colours
 * a cell, and the mirror passes copy colours to the mirror grid. The height options cover the rows
 * not in use and clear both grids. Generate Code samples every cell into characters, cuts them
 * into 44 row texts and appends the block for the chosen height to the code box. Widgets are
 * created in stacking order, so later ones lie above earlier ones. `m_cellChars` and `m_rowTexts`
 * carry the sampled text from `cmdCreate_Click` through `calc` to the block builder, so `calc`
 * must run after the sampling.
 */
#include "graphics/playfield_multisprite/frmPlayfield.h"

#include "graphics/common/CellColour.h"
#include "graphics/common/ClipboardCopy.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/FormFonts.h"
#include "graphics/common/FormParts.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/playfield_multisprite/MskPlayfieldBlock.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using graphics::addButton;
using graphics::addFrame;
using graphics::addOption;
using platform::placeInTwips;

namespace {

// The form's design size in twips; `sizeHint` passes it to `platform::twipsSize`, and the
// constructor resizes to that.
constexpr int kDesignWidth = 10692; // twips
constexpr int kDesignHeight = 10092;
// The mirror passes are cut in two at this cell (row 22, column 8); each half runs on its own.
constexpr int kLastOfFirstPass = 360;

} // namespace

frmPlayfield::frmPlayfield(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPlayfield"));
    setWindowTitle(QStringLiteral("Multisprite Kernel Playfield Editor"));
    setFont(graphics::formFont());
    resize(sizeHint());

    // Created bottom to top: the frames beneath everything, the covers above both grids.
    buildFrames();
    buildCodeBox();
    buildButtons();
    buildCells();
    buildHeightOptions();
    buildCovers();
    buildCodeButtons();
    orderTabs();
    // Must come last: selecting the 44-row option runs its handler, which clears both grids, so
    // `m_pf0`, `m_pfMirror` and both covers must already exist.
    Form_Load();
}

QSize frmPlayfield::sizeHint() const
{
    return platform::twipsSize(kDesignWidth, kDesignHeight);
}

void frmPlayfield::buildFrames()
{
    addFrame(this, QStringLiteral("Code"), 7920, 120, 2652, 9852)
        ->setObjectName(QStringLiteral("Frame4"));
    addFrame(this, QStringLiteral("Editor"), 120, 1680, 3852, 5652)
        ->setObjectName(QStringLiteral("Frame1"));
    addFrame(this, QStringLiteral("Mirror"), 3960, 1680, 3852, 5652)
        ->setObjectName(QStringLiteral("Frame2"));
}

void frmPlayfield::buildCodeBox()
{
    m_txtFrm = new CodeBox(this);
    m_txtFrm->setObjectName(QStringLiteral("txtFrm"));
    m_txtFrm->setFont(graphics::codeFont());
    placeInTwips(m_txtFrm, 8040, 360, 2412, 9492);
}

void frmPlayfield::buildButtons()
{
    const QFont font = graphics::commandFont();
    QPushButton* create = addButton(this, QStringLiteral("cmdCreate"),
                                    QStringLiteral("Generate Code"), font, 2400, 7440, 2892, 492);
    connect(create, &QPushButton::clicked, this, &frmPlayfield::cmdCreate_Click);
    QPushButton* clear = addButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clear Grid"),
                                   font, 120, 7440, 2172, 492);
    connect(clear, &QPushButton::clicked, this, &frmPlayfield::cmdClear_Click);
}

void frmPlayfield::buildCells()
{
    using graphics::msk::kColumns;
    using graphics::msk::kRows;
    // Column c, row r sits at 120 + 240c, 1920 + 120r twips, 252 x 132 in size, so neighbouring
    // cells overlap by 12 twips. For example, cell 17 (row 1, column 1) starts at 360, 2040.
    m_pf0 = new PixelGrid(graphics::cellRects({kColumns, kRows, 120, 1920, 240, 120, 252, 132}),
                          graphics::kWindowBackground, this);
    m_pf0->setObjectName(QStringLiteral("pf0"));
    connect(m_pf0, &PixelGrid::clicked, this, &frmPlayfield::pf0_Click);
    connect(m_pf0, &PixelGrid::doubleClicked, this, &frmPlayfield::pf0_DblClick);

    // Column 0 at the right end: side by side the two grids read as one symmetrical row of 32.
    m_pfMirror = new PixelGrid(
        graphics::cellRects({kColumns, kRows, 7560, 1920, -240, 120, 252, 132}),
        graphics::kWindowBackground, this);
    m_pfMirror->setObjectName(QStringLiteral("pfMirror"));
    // Disabled, so it takes no clicks and shows only what the mirror passes write into it.
    m_pfMirror->setEnabled(false);
}

void frmPlayfield::buildHeightOptions()
{
    addFrame(this, QStringLiteral("Playfield Height"), 120, 120, 7692, 1452)
        ->setObjectName(QStringLiteral("Frame3"));
    m_opt1 = addOption(this, QStringLiteral("opt1"), QStringLiteral("pfheight=1 (44 Pixels)"), 480,
                       480, 1932, 252);
    graphics::addLabel(this, QStringLiteral("Note:  Changing Playfield Height will clear the editor."),
                       480, 960, 6852, 372)
        ->setObjectName(QStringLiteral("Label1"));
    m_opt3 = addOption(this, QStringLiteral("opt3"), QStringLiteral("pfheight=3 (22 Pixels)"), 3000,
                       480, 2052, 252);
    m_opt7 = addOption(this, QStringLiteral("opt7"), QStringLiteral("pfheight=7 (11 Pixels)"), 5520,
                       480, 2052, 252);
    m_opt7->hide(); // the load shows it

    // One group keeps exactly one height selected. A handler runs when its option becomes
    // selected, by the user or by code; choosing the option already chosen keeps the drawing.
    m_heights = new QButtonGroup(this);
    m_heights->setExclusive(true);
    for (QRadioButton* option : {m_opt1, m_opt3, m_opt7})
        m_heights->addButton(option);
    graphics::onChosen(m_opt1, [this] { opt1_Click(); });
    graphics::onChosen(m_opt3, [this] { opt3_Click(); });
    graphics::onChosen(m_opt7, [this] { opt7_Click(); });
}

void frmPlayfield::buildCovers()
{
    // Laid over both grids below the chosen height. They take the clicks meant for the cells
    // beneath them and do nothing with them.
    m_txtHide3 = new ColourPanel(graphics::kInactiveCaption, true, this);
    m_txtHide3->setObjectName(QStringLiteral("txtHide3"));
    // Worked example: the top edge 4560 = 1920 + 22 x 120 is where row 22 begins, and 4560 + 2652
    // = 7212 is the bottom of row 43 (7080 + 132). So this cover hides exactly rows 22 to 43. Its
    // width runs from 120 to 7812, the right edge of mirror column 0, so it spans both grids.
    placeInTwips(m_txtHide3, 120, 4560, 7692, 2652);
    m_txtHide3->hide();
    m_txtHide7 = new ColourPanel(graphics::kInactiveCaption, true, this);
    m_txtHide7->setObjectName(QStringLiteral("txtHide7"));
    // The top edge 3240 = 1920 + 11 x 120 is row 11, and the cover reaches the same bottom, 7212.
    // It therefore hides rows 11 to 43, which includes everything the 22-row cover hides.
    placeInTwips(m_txtHide7, 120, 3240, 7692, 3972);
    m_txtHide7->hide();
}

void frmPlayfield::buildCodeButtons()
{
    QPushButton* copy = addButton(this, QStringLiteral("Command1"),
                                  QStringLiteral("Copy to Clipboard"), graphics::commandFont(),
                                  5400, 7440, 2412, 492);
    connect(copy, &QPushButton::clicked, this, &frmPlayfield::Command1_Click);
    QPushButton* clearCode = addButton(this, QStringLiteral("Command2"), QStringLiteral("Clear"),
                                       graphics::smallCommandFont(), 9960, 120, 492, 192);
    connect(clearCode, &QPushButton::clicked, this, &frmPlayfield::Command2_Click);
}

void frmPlayfield::orderTabs()
{
    // The buttons are found by the object names given when they were built, so those names must
    // match. The cells and covers are left out of the chain.
    const QList<QWidget*> order = {m_txtFrm,
                                   findChild<QWidget*>(QStringLiteral("cmdCreate")),
                                   findChild<QWidget*>(QStringLiteral("cmdClear")),
                                   m_opt1,
                                   m_opt3,
                                   m_opt7,
                                   findChild<QWidget*>(QStringLiteral("Command1")),
                                   findChild<QWidget*>(QStringLiteral("Command2"))};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_txtFrm->setFocus();
}

void frmPlayfield::Form_Load()
{
    // Selecting the 44-row height runs its handler here, which clears both grids to white.
    m_opt1->setChecked(true);
    m_opt7->show();
}

// --- the editing grid -----------------------------------------------------------------------

void frmPlayfield::pf0_Click(int index)
{
    // The click sets one cell, but both mirror passes then scan all 704 cells. An index outside
    // the array leaves the grid unchanged, and the passes still run.
    m_pf0->setColour(index, graphics::kRed);
    Mirror();
    Mirror2();
}

void frmPlayfield::pf0_DblClick(int index)
{
    // The first press of a double click has already raised `clicked` and made the cell red, so the
    // pair leaves it white. `MirrorClear` then whitens the matching mirror cell.
    m_pf0->setColour(index, graphics::kWhite);
    MirrorClear();
    MirrorClear2();
}

void frmPlayfield::Clear1() { m_pf0->setAllColours(graphics::kWhite); }

void frmPlayfield::clearBothGrids()
{
    // Clearing the editing grid first makes every cell white, so both clear passes then turn the
    // whole mirror grid white.
    Clear1();
    MirrorClear();
    MirrorClear2();
}

void frmPlayfield::cmdClear_Click() { clearBothGrids(); }

// --- the heights ----------------------------------------------------------------------------
// The button group has already made the chosen option the only one selected.

void frmPlayfield::opt1_Click()
{
    // With both covers hidden, all 44 rows are open for drawing.
    m_txtHide3->hide();
    m_txtHide7->hide();
    clearBothGrids();
}

void frmPlayfield::opt3_Click()
{
    m_txtHide3->show();
    m_txtHide7->hide();
    clearBothGrids();
}

void frmPlayfield::opt7_Click()
{
    // The 11-row cover already spans the 22-row cover's area, so only one cover is ever shown.
    m_txtHide7->show();
    m_txtHide3->hide();
    clearBothGrids();
}

// --- the mirror view ------------------------------------------------------------------------

void frmPlayfield::mirrorRange(int first, int last)
{
    // Copies index for index: mirror cell i shows editing cell i, and the reversed column pitch of
    // the mirror grid is what flips it on screen. Only red is copied, so this pass never clears a
    // mirror cell.
    for (int i = first; i <= last; ++i) {
        if (m_pf0->colour(i) == graphics::kRed)
            m_pfMirror->setColour(i, graphics::kRed);
    }
}

void frmPlayfield::mirrorClearRange(int first, int last)
{
    // Only white is copied. A red editing cell, or one still in the background colour, leaves its
    // mirror cell as it was.
    for (int i = first; i <= last; ++i) {
        if (m_pf0->colour(i) == graphics::kWhite)
            m_pfMirror->setColour(i, graphics::kWhite);
    }
}

// The two halves, 0..360 and 361..703, together cover all 704 cells exactly once.
void frmPlayfield::Mirror() { mirrorRange(0, kLastOfFirstPass); }
void frmPlayfield::Mirror2() { mirrorRange(kLastOfFirstPass + 1, graphics::msk::kCells - 1); }
void frmPlayfield::MirrorClear() { mirrorClearRange(0, kLastOfFirstPass); }
void frmPlayfield::MirrorClear2()
{
    mirrorClearRange(kLastOfFirstPass + 1, graphics::msk::kCells - 1);
}

// --- the code output ------------------------------------------------------------------------

void frmPlayfield::cmdCreate_Click()
{
    // Every cell is read and every row text built, also those below the chosen height.
    m_cellChars = graphics::msk::cellChars(m_pf0->colours());
    calc();
    // Each Generate Code appends one more block, for the height selected at that moment.
    const int rows = graphics::msk::blockRows(m_opt7->isChecked(), m_opt3->isChecked());
    m_txtFrm->append(graphics::msk::playfieldBlock(m_rowTexts, rows));
}

// Reads `m_cellChars` as Generate Code last left it. Before any sampling it is empty, which gives
// 44 empty row texts.
void frmPlayfield::calc() { m_rowTexts = graphics::msk::rowTexts(m_cellChars); }

void frmPlayfield::Command1_Click() { graphics::copyToClipboard(m_txtFrm->text()); }

// Empties only the code box; both grids keep their drawing.
void frmPlayfield::Command2_Click() { m_txtFrm->setText(QString()); }
