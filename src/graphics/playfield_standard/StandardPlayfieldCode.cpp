/*
 * Fits the shared playfield helpers to the standard kernel's 32 x 11 grid, always writing all
 * eleven rows and ending with CR. It also adds pfpixel output, which turns each red cell's index
 * back into a column and a row.
 */
#include "graphics/playfield_standard/StandardPlayfieldCode.h"

#include "graphics/common/CellColour.h"
#include "graphics/common/PlayfieldBlock.h"

namespace graphics::standard_playfield {

QChar cellCharacter(quint32 colour)
{
    return playfieldCellChar(colour);
}

QString cellCharacters(const QList<quint32>& cellColours)
{
    return playfieldCellChars(cellColours);
}

QStringList rowTexts(const QString& cellCharacters)
{
    return playfieldRows(cellCharacters, kColumns, kRows);
}

QString playfieldBlock(const QStringList& rowTexts)
{
    return graphics::playfieldBlock(rowTexts, kRows, QStringLiteral("\r"));
}

QString pixelStatement(int index)
{
    // The leading blank matters: batari Basic takes a word at the start of a line for a label.
    return QStringLiteral(" pfpixel %1 %2 on\n").arg(index % kColumns).arg(index / kColumns);
}

QString pixelStatements(const QList<quint32>& cellColours)
{
    QString statements;
    for (int i = 0; i < cellColours.size(); ++i) {
        // Only a colour number equal to red counts as lit; any other colour writes nothing.
        if (cellColours[i] == kRed)
            statements += pixelStatement(i);
    }
    return statements;
}

} // namespace graphics::standard_playfield
