/*
 * The sprite editor window: it lays out its frames, an 8 by 16 grid of cells over a grey
 * placeholder, a smaller preview grid, two size options, buttons and a code box, all placed in
 * twips. A click paints a cell red in the grid and the preview, and a double-click resets it.
 * Picking a size hides or shows rows 8 to 15 and clears both grids. Create Code turns the grid's
 * colours into sixteen row texts in m_rowTexts, then appends an 8-row or 16-row block to the code
 * box according to the checked option.
 */
#include "graphics/sprite/frmSpriteEdit.h"

#include "graphics/common/CellColour.h"
#include "graphics/common/ClipboardCopy.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/FormFonts.h"
#include "graphics/common/FormParts.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/common/SpriteBlock.h"
#include "platform/Twips.h"

#include <QPushButton>
#include <QRadioButton>

using graphics::addButton;
using graphics::addFrame;
using graphics::addOption;
using platform::placeInTwips;

namespace {

// 8 columns by 16 rows; with 8 cells per row, row 8 begins at cell 8 * 8 = 64.
constexpr int kCells = 128;
constexpr int kFirstLowerCell = 64; // rows 8 to 15 go in 8-pixel mode
constexpr int kDesignWidth = 5616;  // twips
constexpr int kDesignHeight = 7896;

} // namespace

// Sixteen empty row texts from the start, so se8 and se16 find a text for every row even before
// Create Code has run.
frmSpriteEdit::frmSpriteEdit(QWidget* parent) : QWidget(parent), m_rowTexts(16)
{
    setObjectName(QStringLiteral("frmSpriteEdit"));
    setWindowTitle(QStringLiteral("Sprite Editor"));
    setFont(graphics::formFont());
    // The window starts at its design size, 5616 by 7896 twips, converted by sizeHint.
    resize(sizeHint());

    // Created bottom to top: the frames beneath everything, the placeholder beneath the cells.
    buildFrames();
    buildCells();
    buildSizeOptions();
    buildButtons();
    buildCodeArea();
}

QSize frmSpriteEdit::sizeHint() const
{
    return platform::twipsSize(kDesignWidth, kDesignHeight);
}

void frmSpriteEdit::buildFrames()
{
    addFrame(this, QStringLiteral("Size"), 120, 120, 3372, 972);
    addFrame(this, QStringLiteral("Editor"), 120, 1200, 3372, 6132);
    addFrame(this, QStringLiteral("Code"), 3600, 120, 1932, 5052);
    addFrame(this, QStringLiteral("Preview"), 3600, 5280, 1932, 2532);
}

void frmSpriteEdit::buildCells()
{
    // Beneath the cells of rows 8 to 15: seen only while they are hidden.
    auto* placeHolder = new ColourPanel(graphics::kInactiveCaption, false, this);
    placeHolder->setObjectName(QStringLiteral("frmPlaceHolder"));
    // Disabled so it takes no clicks while it shows through the hidden rows.
    placeHolder->setEnabled(false);
    placeInTwips(placeHolder, 360, 4320, 2892, 2892);

    m_pf0 = new PixelGrid(graphics::cellRects({8, 16, 360, 1440, 360, 360, 372, 372}),
                          graphics::kWindowBackground, this);
    m_pf0->setObjectName(QStringLiteral("pf0"));
    connect(m_pf0, &PixelGrid::clicked, this, &frmSpriteEdit::pf0_Click);
    connect(m_pf0, &PixelGrid::doubleClicked, this, &frmSpriteEdit::pf0_DblClick);

    // Widgets created later lie above earlier siblings, so the preview built next is drawn over
    // these bars where they meet.
    for (int left : {3840, 5040}) {
        auto* bar = new ColourPanel(graphics::kBlack, false, this);
        placeInTwips(bar, left, 5640, 252, 1932);
    }
    m_txtMirror = new PixelGrid(graphics::cellRects({8, 16, 4080, 5640, 120, 120, 132, 132}),
                                graphics::kWindowFrame, this);
    m_txtMirror->setObjectName(QStringLiteral("txtMirror"));
    m_txtMirror->setBordered(false);
}

void frmSpriteEdit::buildSizeOptions()
{
    m_opt8 = addOption(this, QStringLiteral("opt8"), QStringLiteral("8 Pixels"), 720, 360, 852, 252);
    m_opt16 = addOption(this, QStringLiteral("opt16"), QStringLiteral("16 Pixels"), 2040, 360, 972,
                        252);
    // Sixteen rows is the starting size, matching the grid, which is built with all rows shown.
    m_opt16->setChecked(true);
    // Choosing the option already chosen changes nothing, so a stray click keeps the drawing.
    graphics::onChosen(m_opt8, [this] { opt8_Click(); });
    graphics::onChosen(m_opt16, [this] { opt16_Click(); });
    graphics::addLabel(this, QStringLiteral("Note:  Changing size clears editor"), 600, 720, 2532,
                       252);
}

void frmSpriteEdit::buildButtons()
{
    const QFont font = graphics::commandFont();
    QPushButton* clear = addButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clear Editor"),
                                   font, 120, 7440, 1692, 372);
    connect(clear, &QPushButton::clicked, this, &frmSpriteEdit::cmdClear_Click);
    QPushButton* create = addButton(this, QStringLiteral("cmdProcess"),
                                    QStringLiteral("Create Code"), font, 1800, 7440, 1692, 372);
    connect(create, &QPushButton::clicked, this, &frmSpriteEdit::cmdProcess_Click);
}

void frmSpriteEdit::buildCodeArea()
{
    m_txtFrm = new CodeBox(this);
    m_txtFrm->setObjectName(QStringLiteral("txtFrm"));
    placeInTwips(m_txtFrm, 3720, 360, 1692, 4212);

    QPushButton* clearCode = addButton(this, QStringLiteral("Command2"), QStringLiteral("Clear"),
                                       graphics::smallCommandFont(), 4920, 120, 492, 192);
    connect(clearCode, &QPushButton::clicked, this, &frmSpriteEdit::Command2_Click);
    QPushButton* copy = addButton(this, QStringLiteral("Command1"),
                                  QStringLiteral("Copy to Clipboard"), graphics::commandFont(),
                                  3720, 4680, 1692, 372);
    connect(copy, &QPushButton::clicked, this, &frmSpriteEdit::Command1_Click);
}

void frmSpriteEdit::pf0_Click(int index)
{
    // The grid and the preview are both built 8 by 16, so one index names the same cell in each.
    m_pf0->setColour(index, graphics::kRed);
    m_txtMirror->setColour(index, graphics::kRed);
}

void frmSpriteEdit::pf0_DblClick(int index)
{
    // The same colours clearit gives, so a cell undone by double-click matches a cleared one.
    m_pf0->setColour(index, graphics::kWhite);
    m_txtMirror->setColour(index, graphics::kWindowFrame);
}

void frmSpriteEdit::clearit()
{
    m_pf0->setAllColours(graphics::kWhite);
    m_txtMirror->setAllColours(graphics::kWindowFrame);
}

void frmSpriteEdit::cmdClear_Click() { clearit(); }

void frmSpriteEdit::opt8_Click()
{
    // Cells 64 to 127 are rows 8 to 15. Clearing afterwards blanks them too: Create Code still
    // reads hidden rows, so a drawing left there would otherwise survive unseen.
    m_pf0->setCellsVisible(kFirstLowerCell, kCells - 1, false);
    clearit();
}

void frmSpriteEdit::opt16_Click()
{
    // Rows 8 to 15 come back blank, because clearit follows.
    m_pf0->setCellsVisible(kFirstLowerCell, kCells - 1, true);
    clearit();
}

void frmSpriteEdit::SelectSize8()
{
    // Both buttons are set explicitly rather than relying on the radio group to uncheck opt16.
    m_opt8->setChecked(true);
    m_opt16->setChecked(false);
}

void frmSpriteEdit::cmdProcess_Click()
{
    // Every row is worked out, the hidden ones too; 8-pixel mode writes only rows 7 to 0.
    m_rowTexts = graphics::spriteRowTexts(m_pf0->colours());
    // The grid is read in full either way; only the number of rows passed on depends on the
    // option.
    if (m_opt8->isChecked())
        se8();
    else
        se16();
}

// Each call appends, so repeated Create Code clicks stack blocks in the code box until Clear
// empties it.
void frmSpriteEdit::se8() { m_txtFrm->append(graphics::spriteDataBlock(m_rowTexts, 8)); }

void frmSpriteEdit::se16() { m_txtFrm->append(graphics::spriteDataBlock(m_rowTexts, 16)); }

// Only the code box is emptied; the drawing stays.
void frmSpriteEdit::Command2_Click() { m_txtFrm->setText(QString()); }

// The whole text of the code box is copied, every block appended so far.
void frmSpriteEdit::Command1_Click() { graphics::copyToClipboard(m_txtFrm->text()); }
