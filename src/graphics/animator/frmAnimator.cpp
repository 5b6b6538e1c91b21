/*
 * The sprite animator window: three 8-by-16 frames drawn on m_pf0 and mirrored cell for cell in
 * m_txtMirror, which also holds a fourth preview block for playback. Create Code turns the current
 * colours into row texts and appends one data block per frame to that frame's code box. Animate
 * copies the frames into the preview block in turn, cycle after cycle, waiting between frames as
 * the Speed box says. The 8 and 16 options show or hide the covers and clear all frames.
 */
#include "graphics/animator/frmAnimator.h"

#include "graphics/animator/AnimatorCode.h"
#include "graphics/animator/AnimatorTiming.h"
#include "graphics/common/CellColour.h"
#include "graphics/common/CodeBox.h"
#include "graphics/common/ColourPanel.h"
#include "graphics/common/FormFonts.h"
#include "graphics/common/PixelGrid.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using AnimatorCode::kCells;
using AnimatorCode::kCellsPerFrame;

namespace {

// The window's design size in twips, converted to pixels for sizeHint.
constexpr int kDesignWidth = 12600; // twips
constexpr int kDesignHeight = 9108;
// This equals kCells, so it lies past every index the click handlers accept: playback writes there
// and clicks never do.
constexpr int kAnimationPreview = 3 * kCellsPerFrame; // first cell of the fourth preview block

} // namespace

frmAnimator::frmAnimator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAnimator"));
    setWindowTitle(QStringLiteral("Sprite Animator"));
    setFont(graphics::formFont());
    resize(sizeHint());

    // Form_Load runs last because it fills and orders controls that the build steps create.
    buildFrames();
    buildPreviewBarsBeneath();
    buildCells();
    buildCovers();
    buildPreviews();
    buildSizeOptions();
    buildAnimationOptions();
    buildButtons();
    buildCodeArea();
    Form_Load();
}

QSize frmAnimator::sizeHint() const { return platform::twipsSize(kDesignWidth, kDesignHeight); }

void frmAnimator::Form_Load()
{
    for (QComboBox* list : {m_cmbSpeed, m_cmbFrame}) {
        for (int item = 1; item <= 9; ++item)
            list->addItem(QString::number(item));
    }
    // The window opens on "Create Code"; the other controls follow in the order they are used.
    QWidget* order[] = {m_cmdProcess,
                        findChild<QWidget*>(QStringLiteral("cmdStart")),
                        m_cmbFrame,
                        m_cmbSpeed,
                        findChild<QWidget*>(QStringLiteral("cmdClear")),
                        m_opt8,
                        m_opt16,
                        m_codeBoxes[0],
                        m_codeBoxes[1],
                        m_codeBoxes[2],
                        findChild<QWidget*>(QStringLiteral("Command2"))};
    // Each control is chained to the next, so Tab walks the array from first to last.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_cmdProcess->setFocus();
}

// --- Frame cells ---------------------------------------------------------------------------

void frmAnimator::pf0_Click(int index)
{
    if (index < 0 || index >= kCells)
        return;
    // m_pf0 and m_txtMirror are set at the same index to keep the mirror in step, because playback
    // reads its frames from the mirror.
    m_pf0->setColour(index, graphics::kRed);
    m_txtMirror->setColour(index, graphics::kRed);
}

void frmAnimator::pf0_DblClick(int index)
{
    if (index < 0 || index >= kCells)
        return;
    m_pf0->setColour(index, graphics::kWhite);
    // Off is white on m_pf0 but the window-frame colour on the mirror, matching what clearit sets.
    m_txtMirror->setColour(index, graphics::kWindowFrame);
}

void frmAnimator::clearit()
{
    m_pf0->setAllColours(graphics::kWhite);
    m_txtMirror->setAllColours(graphics::kWindowFrame);
}

void frmAnimator::cmdClear_Click() { clearit(); }

// --- Size option ---------------------------------------------------------------------------

void frmAnimator::setCoversVisible(bool visible)
{
    for (ColourPanel* cover : m_covers)
        cover->setVisible(visible);
}

void frmAnimator::opt8_Click()
{
    // Changing the size clears all three frames as well as showing or hiding the covers.
    setCoversVisible(true);
    clearit();
}

void frmAnimator::opt16_Click()
{
    setCoversVisible(false);
    clearit();
}

// --- Code output ---------------------------------------------------------------------------

void frmAnimator::cmdProcess_Click()
{
    // Every row of every frame is worked out, the covered ones too; the 8-row blocks leave
    // rows 8 to 15 out.
    m_rowTexts = AnimatorCode::frameRowTexts(m_pf0->colours());
    Sprite1();
    Sprite2();
    Sprite3();
}

void frmAnimator::appendBlock(int frame)
{
    // The block goes to the frame's own code box, appended after what that box already holds;
    // Command2 empties the boxes.
    m_codeBoxes[frame - 1]->append(
        AnimatorCode::frameBlock(m_rowTexts.value(frame - 1), m_opt8->isChecked()));
}

void frmAnimator::Sprite1() { appendBlock(1); }
void frmAnimator::Sprite2() { appendBlock(2); }
void frmAnimator::Sprite3() { appendBlock(3); }

void frmAnimator::Command2_Click()
{
    for (CodeBox* box : m_codeBoxes)
        box->setText(QString());
}

// --- Playback ------------------------------------------------------------------------------

void frmAnimator::showFrame(int frame)
{
    // Example: frame 2 copies mirror cells 128 to 255 into cells 384 to 511.
    const int first = (frame - 1) * kCellsPerFrame;
    for (int i = 0; i < kCellsPerFrame; ++i)
        m_txtMirror->setColour(kAnimationPreview + i, m_txtMirror->colour(first + i));
}

void frmAnimator::animate1() { showFrame(1); }
void frmAnimator::animate2() { showFrame(2); }
void frmAnimator::animate3() { showFrame(3); }

void frmAnimator::Pause(double NbSec) { platform::clock().pause(NbSec); }

void frmAnimator::cmdStart_Click()
{
    // A second "Animate" reaches here only during a wait of a running run: it is dropped.
    if (m_playing)
        return;
    // Example: "2.5" plays 2 cycles, while "0" or "x" plays none.
    const int cycles = AnimatorTiming::cycleCount(m_cmbFrame->currentText());
    if (cycles < 1)
        return;
    // Closing the window during a wait destroys it; the run then ends without touching it.
    const QPointer<frmAnimator> self(this);
    m_playing = true;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        for (int frame = 1; frame <= AnimatorCode::kFrames; ++frame) {
            showFrame(frame);
            // Read afresh after every frame: an edit of the speed counts from the next wait.
            if (const auto wait = AnimatorTiming::speedWait(m_cmbSpeed->currentText())) {
                Pause(*wait);
                if (!self)
                    return;
            }
        }
    }
    // Reached only when the run finishes; a run ended by closing the window returns early above.
    m_playing = false;
}
