/*
 * Fits the shared playfield-block helpers to the multisprite grid's 16 x 44 shape, and picks the
 * block's ending from the number of rows it writes.
 */
#include "graphics/playfield_multisprite/MskPlayfieldBlock.h"

#include "graphics/common/PlayfieldBlock.h"

namespace graphics::msk {

QChar cellChar(quint32 colour)
{
    return playfieldCellChar(colour);
}

QString cellChars(const QList<quint32>& cellColours)
{
    return playfieldCellChars(cellColours);
}

QStringList rowTexts(const QString& cellChars)
{
    // Always gives all 44 row texts, whatever height is chosen; the block later writes only the
    // top rows.
    return playfieldRows(cellChars, kColumns, kRows);
}

int blockRows(bool elevenSelected, bool twentyTwoSelected)
{
    // This test comes first, so 11 wins even when both flags are true.
    if (elevenSelected)
        return 11;
    return twentyTwoSelected ? 22 : kRows;
}

QString playfieldBlock(const QStringList& rowTexts, int rowCount)
{
    return graphics::playfieldBlock(rowTexts, rowCount,
                                    rowCount == kRows ? QStringLiteral("\n\n") : QStringLiteral("\n"));
}

} // namespace graphics::msk
