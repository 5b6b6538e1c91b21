/*
 * Builds a `player0:` sprite block from cell colour numbers: `spriteRowTexts` cuts the cells into
 * rows of eight binary digits, and `spriteDataBlock` writes the chosen number of those rows,
 * bottom row first.
 */
#include "graphics/common/SpriteBlock.h"

#include "graphics/common/CellColour.h"

namespace graphics {

QChar cellDigit(quint32 colour)
{
    return colour == kRed ? QLatin1Char('1') : QLatin1Char('0');
}

QStringList spriteRowTexts(const QList<quint32>& cellColours)
{
    constexpr int kWidth = 8;
    QStringList rows;
    // Only whole rows are made: with 20 cells, rows start at cells 0 and 8, and the last four
    // cells are dropped.
    for (int first = 0; first + kWidth <= cellColours.size(); first += kWidth) {
        QString row = QStringLiteral(" %");
        for (int column = 0; column < kWidth; ++column)
            row += cellDigit(cellColours[first + column]);
        rows.append(row);
    }
    return rows;
}

QString spriteDataBlock(const QStringList& rowTexts, int rowCount)
{
    QString block = QStringLiteral("\r player0:\r");
    for (int row = rowCount - 1; row >= 0; --row)
        block += QLatin1Char(' ') + rowTexts.value(row) + QLatin1Char('\n');
    block += QStringLiteral("end\n\n");
    return block;
}

} // namespace graphics
