/*
 * Turns cell colour numbers into the text of a `playfield:` block in three steps: one character
 * per cell, those characters cut into rows of fixed width, then the rows set between the header
 * and an "end" line that closes with the caller's ending.
 */
#include "graphics/common/PlayfieldBlock.h"

#include "graphics/common/CellColour.h"

namespace graphics {

QChar playfieldCellChar(quint32 colour)
{
    return colour == kRed ? QLatin1Char('X') : QLatin1Char('.');
}

QString playfieldCellChars(const QList<quint32>& cellColours)
{
    QString chars;
    chars.reserve(cellColours.size());
    for (quint32 colour : cellColours)
        chars += playfieldCellChar(colour);
    return chars;
}

QStringList playfieldRows(const QString& cellChars, int columns, int rows)
{
    QStringList texts;
    // `mid` past the end of the string gives an empty row, and a last row that is short keeps only
    // the characters that remain.
    for (int row = 0; row < rows; ++row)
        texts.append(cellChars.mid(row * columns, columns));
    return texts;
}

QString playfieldBlock(const QStringList& rowTexts, int rowCount, const QString& ending)
{
    QString block = QStringLiteral("\r playfield:\r");
    // `rowTexts.value` gives an empty text for a row past the list's end, so such a row is written
    // as just the blank and LF.
    for (int row = 0; row < rowCount; ++row)
        block += QLatin1Char(' ') + rowTexts.value(row) + QLatin1Char('\n');
    return block + QStringLiteral("end") + ending;
}

} // namespace graphics
