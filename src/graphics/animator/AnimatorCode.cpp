/*
 * Splits the animator's flat cell-colour list into three frames of 128 cells each and formats each
 * frame with the shared sprite helpers.
 */
#include "graphics/animator/AnimatorCode.h"

#include "graphics/common/SpriteBlock.h"

namespace AnimatorCode {

QList<QStringList> frameRowTexts(const QList<quint32>& cellColours)
{
    QList<QStringList> table;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A short list leaves later frames partly or wholly empty before the padding below.
        QList<quint32> cells = cellColours.mid(frame * kCellsPerFrame, kCellsPerFrame);
        cells.resize(kCellsPerFrame, 0); // 0 is black: off
        table.append(graphics::spriteRowTexts(cells));
    }
    return table;
}

QString frameBlock(const QStringList& rowTexts, bool eightRows)
{
    return graphics::spriteDataBlock(rowTexts, eightRows ? 8 : 16);
}

} // namespace AnimatorCode
