/*
 * Builds the standard kernel playfield editor and runs it. A click on the 32 x 11 editing grid
 * sets a cell red, a double click sets it white, and the preview copies the result cell by cell.
 * Create Code appends pfpixel statements to the right code box and the `playfield:` block to the
 * left one. The sampled text passes through `m_cellCharacters` and `m_rowTexts`, so `calc` must
 * follow the sampling. Widgets are created bottom to top, so creation order decides what overlaps
 * what.
 */
#include "graphics/playfield_standard/frmPlayfield2.h"

#include "graphics/common/CellColour.h"
#include "graphics/common/ClipboardCopy.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/FormFonts.h"
#include "graphics/common/FormParts.h"
#include "graphics/common/PixelGrid.h"
#include "graphics/playfield_standard/StandardPlayfieldCode.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QPushButton>

#include <utility>

using graphics::addButton;
using graphics::addFrame;
using platform::placeInTwips;
namespace code = graphics::standard_playfield;

namespace {

constexpr int kDesignWidth = 12348; // twips
constexpr int kDesignHeight = 8628;

// Creates a code box, names it, gives it the code font and places it. The caller keeps the
// returned pointer.
CodeBox* addCodeBox(QWidget* form, const QString& name, int left, int top, int width, int height)
{
    auto* box = new CodeBox(form);
    box->setObjectName(name);
    box->setFont(graphics::codeFont());
    placeInTwips(box, left, top, width, height);
    return box;
}

void addNamedFrame(QWidget* form, const QString& name, const QString& caption, int left, int top,
                   int width, int height)
{
    addFrame(form, caption, left, top, width, height)->setObjectName(name);
}

} // namespace

frmPlayfield2::frmPlayfield2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPlayfield2"));
    setWindowTitle(QStringLiteral("Standard Kernel Playfield Editor"));
    setFont(graphics::formFont());
    resize(sizeHint());

    // Created bottom to top: the frames beneath everything, the bars above the preview's outer
    // rows, the buttons above the frames' edges.
    buildFramesAndRightBox();
    buildCells();
    buildCommands();
    buildLeftCodeArea();
    setTabOrder();
}

QSize frmPlayfield2::sizeHint() const
{
    return platform::twipsSize(kDesignWidth, kDesignHeight);
}

void frmPlayfield2::buildFramesAndRightBox()
{
    addNamedFrame(this, QStringLiteral("Frame4"), QStringLiteral("Code"), 4200, 3240, 3852, 5292);
    addNamedFrame(this, QStringLiteral("Frame3"), QStringLiteral("Code"), 120, 3240, 3972, 5292);
    addNamedFrame(this, QStringLiteral("Frame2"), QStringLiteral("Preview"), 8160, 120, 4092, 3732);
    // This right-hand box receives the pfpixel statements; `txtFrm`, made later, receives the
    // `playfield:` block.
    m_txtFrm2 = addCodeBox(this, QStringLiteral("txtFrm2"), 4320, 3480, 3612, 4932);
    addNamedFrame(this, QStringLiteral("Frame1"), QStringLiteral("Editor"), 120, 120, 7932, 3012);
}

void frmPlayfield2::buildCells()
{
    using graphics::cellRects;
    // Column c, row r sits at 240 + 240c, 360 + 240r twips, 252 twips square, so neighbouring
    // cells overlap by 12 twips. For example, cell 33 (row 1, column 1) starts at 480, 600.
    const graphics::CellBlock editor{code::kColumns, code::kRows, 240, 360, 240, 240, 252, 252};
    m_pf0 = new PixelGrid(cellRects(editor), graphics::kWindowBackground, this);
    m_pf0->setObjectName(QStringLiteral("pf0"));
    connect(m_pf0, &PixelGrid::clicked, this, &frmPlayfield2::pf0_Click);
    connect(m_pf0, &PixelGrid::doubleClicked, this, &frmPlayfield2::pf0_DblClick);

    // The preview shows the grid at half its width, row for row and column for column.
    const graphics::CellBlock preview{code::kColumns, code::kRows, 8280, 720, 120, 240, 132, 252};
    // Column c sits at 8280 + 120c, so the 32 columns span 8280 to 12132 twips. The rows span 720
    // to 3372.
    m_pfMirror = new PixelGrid(cellRects(preview), graphics::kWindowFrame, this);
    m_pfMirror->setObjectName(QStringLiteral("pfMirror"));
    m_pfMirror->setBordered(false);
    // Disabled, so it takes no clicks and shows only what `Mirror` and `MirrorClear` write into
    // it.
    m_pfMirror->setEnabled(false);

    for (const auto& [name, top] : {std::pair{"Text1", 360}, std::pair{"Text2", 3360}}) {
        auto* bar = new ColourPanel(graphics::kWindowFrame, false, this);
        bar->setObjectName(QLatin1String(name));
        // Text1 spans 360 to 732 twips and Text2 spans 3360 to 3732. Each overlaps the preview's
        // first row (from 720) or last row (to 3372) by 12 twips, and being created after the
        // preview, each lies over it.
        placeInTwips(bar, 8280, top, 3852, 372);
    }
}

void frmPlayfield2::buildCommands()
{
    const QFont font = graphics::commandFont();
    QPushButton* copy = addButton(this, QStringLiteral("Command4"),
                                  QStringLiteral("Copy to Clipboard"), font, 8160, 5760, 4092, 492);
    connect(copy, &QPushButton::clicked, this, &frmPlayfield2::Command4_Click);
    QPushButton* clear = addButton(this, QStringLiteral("cmdClear"),
                                   QStringLiteral("Clear Grid and Preview"), font, 8160, 3960, 4092,
                                   492);
    connect(clear, &QPushButton::clicked, this, &frmPlayfield2::cmdClear_Click);
    QPushButton* create = addButton(this, QStringLiteral("cmdCreate"),
                                    QStringLiteral("Create Code"), font, 8160, 5160, 4092, 492);
    connect(create, &QPushButton::clicked, this, &frmPlayfield2::cmdCreate_Click);
}

void frmPlayfield2::buildLeftCodeArea()
{
    m_txtFrm = addCodeBox(this, QStringLiteral("txtFrm"), 240, 3480, 3732, 4932);

    const QFont small = graphics::smallCommandFont();
    QPushButton* clearRight = addButton(this, QStringLiteral("Command2"), QStringLiteral("Clear"),
                                        small, 7440, 3240, 492, 192);
    connect(clearRight, &QPushButton::clicked, this, &frmPlayfield2::Command2_Click);
    QPushButton* clearLeft = addButton(this, QStringLiteral("Command1"), QStringLiteral("Clear"),
                                       small, 3480, 3240, 492, 192);
    connect(clearLeft, &QPushButton::clicked, this, &frmPlayfield2::Command1_Click);

    // Shown and enabled, but it has no action.
    addButton(this, QStringLiteral("cmdClearAll"), QStringLiteral("Clear All"),
              graphics::commandFont(), 8160, 4560, 4092, 492);
}

void frmPlayfield2::setTabOrder()
{
    // Cells and bars take no focus; the buttons and code boxes go in the designed order.
    QWidget* previous = nullptr;
    for (const char* name : {"Command4", "cmdClear", "cmdCreate", "txtFrm", "txtFrm2", "Command2",
                             "Command1", "cmdClearAll"}) {
        // Each widget is found by the object name given when it was built, so these names must
        // match the build steps.
        auto* next = findChild<QWidget*>(QLatin1String(name));
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void frmPlayfield2::pf0_Click(int index)
{
    m_pf0->setColour(index, graphics::kRed);
    // Rescans all 352 cells, copying every red editing cell to the preview.
    Mirror();
}

void frmPlayfield2::pf0_DblClick(int index)
{
    m_pf0->setColour(index, graphics::kWhite);
    // The preview cell becomes the button-text colour, not white. So a cell that is clicked and
    // then double-clicked ends white in the editor and button-text coloured in the preview.
    MirrorClear();
}

void frmPlayfield2::Mirror()
{
    // Index for index: preview cell i shows editing cell i.
    for (int i = 0; i < code::kCells; ++i) {
        if (m_pf0->colour(i) == graphics::kRed)
            m_pfMirror->setColour(i, graphics::kRed);
    }
}

void frmPlayfield2::MirrorClear()
{
    for (int i = 0; i < code::kCells; ++i) {
        if (m_pf0->colour(i) == graphics::kWhite)
            m_pfMirror->setColour(i, graphics::kButtonText);
    }
}

void frmPlayfield2::Clear1() { m_pf0->setAllColours(graphics::kWhite); }

void frmPlayfield2::cmdClear_Click()
{
    // After `Clear1` every editing cell is white, so `MirrorClear` recolours every preview cell.
    Clear1();
    MirrorClear();
}

void frmPlayfield2::PF()
{
    // With nothing lit the box is left alone, typed text and caret included.
    const QString statements = code::pixelStatements(m_pf0->colours());
    if (!statements.isEmpty())
        m_txtFrm2->append(statements);
}

// Uses `m_cellCharacters` as last sampled. Before any Create Code it is empty, which gives eleven
// empty row texts.
void frmPlayfield2::calc() { m_rowTexts = code::rowTexts(m_cellCharacters); }

void frmPlayfield2::cmdCreate_Click()
{
    // The statements and the block are both built from the same colours. The right box gets its
    // text first, and the left box then always gains a full eleven-row block.
    PF();
    m_cellCharacters = code::cellCharacters(m_pf0->colours());
    calc();
    m_txtFrm->append(code::playfieldBlock(m_rowTexts));
}

// `Command1` empties the left box (the `playfield:` blocks), and `Command2` empties the right one
// (the pfpixel statements).
void frmPlayfield2::Command1_Click() { m_txtFrm->setText(QString()); }

void frmPlayfield2::Command2_Click() { m_txtFrm2->setText(QString()); }

// Copies only the left box, so the pfpixel statements in the right box are not copied.
void frmPlayfield2::Command4_Click() { graphics::copyToClipboard(m_txtFrm->text()); }
