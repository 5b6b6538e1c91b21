#include "graphics/playfield_multisprite/MskPlayfieldBlock.h"

#include "graphics/common/CellColour.h"

namespace graphics::msk {

QChar cellChar(quint32 colour)
{
    return colour == kRed ? QLatin1Char('X') : QLatin1Char('.');
}

QString cellChars(const QList<quint32>& cellColours)
{
    QString chars;
    chars.reserve(cellColours.size());
    for (quint32 colour : cellColours)
        chars += cellChar(colour);
    return chars;
}

QStringList rowTexts(const QString& cellChars)
{
    QStringList rows;
    for (int first = 0; first + kColumns <= cellChars.size(); first += kColumns)
        rows.append(cellChars.mid(first, kColumns));
    return rows;
}

int blockRows(bool elevenSelected, bool twentyTwoSelected)
{
    if (elevenSelected)
        return 11;
    return twentyTwoSelected ? 22 : kRows;
}

QString playfieldBlock(const QStringList& rowTexts, int rowCount)
{
    QString block = QStringLiteral("\r playfield:\r");
    for (int row = 0; row < rowCount; ++row)
        block += QLatin1Char(' ') + rowTexts.value(row) + QLatin1Char('\n');
    block += QStringLiteral("end\n");
    if (rowCount == kRows)
        block += QLatin1Char('\n');
    return block;
}

} // namespace graphics::msk
