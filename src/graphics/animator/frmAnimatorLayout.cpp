// The animator's fixed layout, in twips on its client area. Controls are created bottom to top:
// one created later lies above one created earlier where they overlap.
#include "graphics/animator/frmAnimator.h"

#include "graphics/animator/AnimatorCode.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/FormFonts.h"
#include "graphics/common/FormParts.h"
#include "graphics/common/PixelGrid.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using graphics::addButton;
using graphics::addFrame;
using platform::placeInTwips;

namespace {

// Left edge, in twips, of column 0 in each of the three editor frames. Each lies 240 twips inside
// its "Sprite n Editor" frame (120, 3600, 7080), and the frames are 3480 twips apart.
constexpr int kFrameCellsLeft[] = {360, 3840, 7320};               // column 0 of each frame
// The preview boxes are 2040 twips apart and 1932 wide. Index 3 is the Animation preview.
constexpr int kPreviewBoxLeft[] = {2400, 4440, 6480, 8520};        // each preview's group box
// Top of every preview's cells and of its left and right bars. The top bar (6600 + 132 = 6732)
// ends 12 twips below this line, so it lies under the first row.
constexpr int kPreviewTop = 6720;

// Sets the object name on the group box that addFrame builds, so the frame can be found by name.
QGroupBox* addNamedFrame(QWidget* form, const char* name, const QString& caption, int left,
                         int top, int width, int height)
{
    QGroupBox* frame = addFrame(form, caption, left, top, width, height);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// Labels draw their caption at the top, as the form was designed: a code box lies over the
// lower part of each label of the "Code" frame.
void addNamedLabel(QWidget* form, const char* name, const QString& caption, int left, int top,
                   int width, int height)
{
    // addLabel may widen the label to its caption. Top alignment keeps the caption readable even
    // where a later control covers the label's lower part.
    QLabel* label = graphics::addLabel(form, caption, left, top, width, height);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A named ColourPanel placed in twips. Bordered bars get a window-frame outline, and the rest are
// one flat colour.
ColourPanel* addBar(QWidget* form, const QString& name, quint32 colour, bool bordered, int left,
                    int top, int width, int height)
{
    auto* bar = new ColourPanel(colour, bordered, form);
    bar->setObjectName(name);
    placeInTwips(bar, left, top, width, height);
    return bar;
}

// An editable combo box with no items, 852 by 288 twips, that starts out showing "1".
QComboBox* addAnimationList(QWidget* form, const char* name, int left, int top)
{
    auto* list = new QComboBox(form);
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    // Typed text is the value read, never a new item of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setEditText(QStringLiteral("1"));
    placeInTwips(list, left, top, 852, 288);
    return list;
}

} // namespace

// Frames are drawn first, so every later control lies over them. There are three 3372-wide editors
// side by side, four previews along the bottom, the size and animation groups at the left, and the
// code frame running the full height on the right.
void frmAnimator::buildFrames()
{
    addNamedFrame(this, "Frame1", QStringLiteral("Sprite 1 Editor"), 120, 120, 3372, 6132);
    addNamedFrame(this, "Frame2", QStringLiteral("Sprite 2 Editor"), 3600, 120, 3372, 6132);
    addNamedFrame(this, "Frame3", QStringLiteral("Sprite 3 Editor"), 7080, 120, 3372, 6132);
    const char* previewNames[] = {"Frame5", "Frame6", "Frame7", "Frame8"};
    const QString previewCaptions[] = {QStringLiteral("Sprite 1 Preview"),
                                       QStringLiteral("Sprite 2 Preview"),
                                       QStringLiteral("Sprite 3 Preview"),
                                       QStringLiteral("Animation")};
    for (int block = 0; block < 4; ++block) {
        QGroupBox* preview = addNamedFrame(this, previewNames[block], previewCaptions[block],
                                           kPreviewBoxLeft[block], 6360, 1932, 2652);
        // Each preview frame gets its caption in the window-frame colour instead of window text.
        graphics::setCaptionColour(preview, graphics::kWindowFrame);
    }
    addNamedFrame(this, "Frame4", QStringLiteral("Size Change (clears editor)"), 120, 6360, 2172,
                  612);
    addNamedFrame(this, "Frame10", QStringLiteral("Animation Options"), 120, 7080, 2172, 972);
    addNamedFrame(this, "Frame9", QStringLiteral("Code"), 10560, 120, 1932, 8892);
}

// These bars are built before the cells and so lie beneath them. Each bar spans from box left +
// 120: the left bar to +492, overlapping the cells (which start at +480) by 12 twips, and the top
// and bottom bars across 1692.
void frmAnimator::buildPreviewBarsBeneath()
{
    // Left, top and bottom bars of each preview lie beneath its cells; the right bars above.
    const char* leftBars[] = {"Text4", "Text6", "Text8", "Text10"};
    const char* topBars[] = {"Label6", "Label8", "Label9", "Label10"};
    const char* bottomBars[] = {"Label11", "Label12", "Label13", "Label14"};
    for (int block = 0; block < 4; ++block) {
        // For example, for the Animation preview, left is 8520 + 120 = 8640.
        const int left = kPreviewBoxLeft[block] + 120;
        addBar(this, QLatin1String(leftBars[block]), graphics::kBlack, true, left, kPreviewTop,
               372, 1932);
        addBar(this, QLatin1String(topBars[block]), graphics::kButtonText, false, left, 6600,
               1692, 132);
        addBar(this, QLatin1String(bottomBars[block]), graphics::kButtonText, false, left, 8640,
               1692, 252);
    }
}

// All three editors share one grid of 3 × 128 = 384 cells, built frame by frame and row by row.
// The index is frame × 128 + row × 8 + column, so frame 2, row 3, column 5 is 128 + 24 + 5 = 157.
// Every cell starts in the untouched window-background colour.
void frmAnimator::buildCells()
{
    QList<QRect> cells;
    for (int left : kFrameCellsLeft)
        cells += graphics::cellRects({8, 16, left, 360, 360, 360, 372, 372});
    m_pf0 = new PixelGrid(cells, graphics::kWindowBackground, this);
    m_pf0->setObjectName(QStringLiteral("pf0"));
    // Single and double clicks arrive as cell indexes in that 384-cell numbering.
    connect(m_pf0, &PixelGrid::clicked, this, &frmAnimator::pf0_Click);
    connect(m_pf0, &PixelGrid::doubleClicked, this, &frmAnimator::pf0_DblClick);
}

// The covers are created after the cells, so they are drawn over rows 8 to 15 of each frame. Their
// 2892-twip side is 7 × 360 + 372, which spans eight of the grid's rows and all eight columns from
// top 3240.
void frmAnimator::buildCovers()
{
    const char* names[] = {"txtPlaceHolder", "txtPlaceHolder2", "txtPlaceHolder3"};
    for (int frame = 0; frame < AnimatorCode::kFrames; ++frame) {
        // Over rows 8 to 15 of its frame. Disabled, it lets clicks through to the cells it
        // hides, which stay drawable in the 8-pixel size.
        ColourPanel* cover = addBar(this, QLatin1String(names[frame]), graphics::kInactiveCaption,
                                    true, kFrameCellsLeft[frame], 3240, 2892, 2892);
        cover->setEnabled(false);
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Covers start hidden, which matches the 16-pixel option that buildSizeOptions checks.
        cover->hide();
        m_covers.append(cover);
    }
}

// The four previews share one grid of 4 × 128 = 512 cells, with index block × 128 + row × 8 +
// column. Block 3 (indexes 384 to 511) is the Animation preview. The cells start in the
// window-frame colour and are drawn without outlines.
void frmAnimator::buildPreviews()
{
    QList<QRect> cells;
    for (int boxLeft : kPreviewBoxLeft)
        cells += graphics::cellRects({8, 16, boxLeft + 480, kPreviewTop, 120, 120, 132, 132});
    m_txtMirror = new PixelGrid(cells, graphics::kWindowFrame, this);
    m_txtMirror->setObjectName(QStringLiteral("txtMirror"));
    m_txtMirror->setBordered(false);

    const char* rightBars[] = {"Text3", "Text5", "Text7", "Text9"};
    for (int block = 0; block < 4; ++block) {
        // Each right bar starts 960 twips past the first preview column (+480 + 960 = +1440).
        // Because it is created after the preview grid, it lies over the grid's right edge.
        addBar(this, QLatin1String(rightBars[block]), graphics::kBlack, false,
               kPreviewBoxLeft[block] + 480 + 960, kPreviewTop, 372, 1932);
    }
}

void frmAnimator::buildSizeOptions()
{
    m_opt8 = graphics::addOption(this, QStringLiteral("opt8"), QStringLiteral("8 Pixels"), 240,
                                 6600, 852, 252);
    m_opt16 = graphics::addOption(this, QStringLiteral("opt16"), QStringLiteral("16 Pixels"), 1200,
                                  6600, 972, 252);
    // The option is checked before onChosen is connected, so building the form runs no
    // opt16_Click.
    m_opt16->setChecked(true);
    // Choosing the option already chosen changes nothing, so a stray click keeps the drawing.
    graphics::onChosen(m_opt8, [this] { opt8_Click(); });
    graphics::onChosen(m_opt16, [this] { opt16_Click(); });
}

// Cycles and Speed are each an editable list whose typed text is the value read. Both start at
// "1".
void frmAnimator::buildAnimationOptions()
{
    addNamedLabel(this, "Label1", QStringLiteral("Cycles"), 480, 7320, 612, 252);
    addNamedLabel(this, "Label15", QStringLiteral("Speed"), 480, 7680, 612, 252);
    m_cmbFrame = addAnimationList(this, "cmbFrame", 1080, 7320);
    m_cmbSpeed = addAnimationList(this, "cmbSpeed", 1080, 7680);
}

// The three command buttons sit at the foot of the left column, in commandFont.
void frmAnimator::buildButtons()
{
    const QFont font = graphics::commandFont();
    QPushButton* clear = addButton(this, QStringLiteral("cmdClear"),
                                   QStringLiteral("Clear Editors/Previews"), font, 120, 8160, 2172,
                                   372);
    connect(clear, &QPushButton::clicked, this, &frmAnimator::cmdClear_Click);
    m_cmdProcess = addButton(this, QStringLiteral("cmdProcess"), QStringLiteral("Create Code"),
                             font, 120, 8640, 1212, 372);
    connect(m_cmdProcess, &QPushButton::clicked, this, &frmAnimator::cmdProcess_Click);
    QPushButton* start = addButton(this, QStringLiteral("cmdStart"), QStringLiteral("Animate"),
                                   font, 1440, 8640, 852, 372);
    connect(start, &QPushButton::clicked, this, &frmAnimator::cmdStart_Click);
}

// The labels are created before the code boxes, so each box covers a label's lower part. Sprite
// 2's label, for example, runs 3060 to 3912, while its box starts at 3240.
void frmAnimator::buildCodeArea()
{
    addNamedLabel(this, "Label2", QStringLiteral("Sprite 1"), 10680, 420, 732, 636);
    addNamedLabel(this, "Label4", QStringLiteral("Sprite 2"), 10680, 3060, 852, 852);
    addNamedLabel(this, "Label5", QStringLiteral("Sprite 3"), 10680, 5700, 732, 612);
    const char* names[] = {"txtFrm", "txtFrm2", "txtFrm3"};
    const int tops[] = {600, 3240, 5880};
    // Boxes are appended in frame order, so m_codeBoxes[frame] is frame's box. Their tops are 2640
    // twips apart, and each box is 1692 by 2412.
    for (int frame = 0; frame < AnimatorCode::kFrames; ++frame) {
        auto* box = new CodeBox(this);
        box->setObjectName(QLatin1String(names[frame]));
        placeInTwips(box, 10680, tops[frame], 1692, 2412);
        m_codeBoxes.append(box);
    }
    QPushButton* clearCode = addButton(this, QStringLiteral("Command2"),
                                       QStringLiteral("Clear Code"), graphics::commandFont(),
                                       10680, 8400, 1692, 432);
    connect(clearCode, &QPushButton::clicked, this, &frmAnimator::Command2_Click);
}
