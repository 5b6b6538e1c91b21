#include "graphics/playfield_standard/StandardPlayfieldCode.h"

#include "graphics/common/CellColour.h"

namespace graphics::standard_playfield {

QChar cellCharacter(quint32 colour)
{
    return colour == kRed ? QLatin1Char('X') : QLatin1Char('.');
}

QString cellCharacters(const QList<quint32>& cellColours)
{
    QString characters;
    characters.reserve(cellColours.size());
    for (quint32 colour : cellColours)
        characters += cellCharacter(colour);
    return characters;
}

QStringList rowTexts(const QString& cellCharacters)
{
    QStringList rows;
    for (int row = 0; row < kRows; ++row)
        rows.append(cellCharacters.mid(row * kColumns, kColumns));
    return rows;
}

QString playfieldBlock(const QStringList& rowTexts)
{
    QString block = QStringLiteral("\r playfield:\r");
    for (int row = 0; row < kRows; ++row)
        block += QLatin1Char(' ') + rowTexts.value(row) + QLatin1Char('\n');
    block += QStringLiteral("end\r");
    return block;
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
        if (cellColours[i] == kRed)
            statements += pixelStatement(i);
    }
    return statements;
}

} // namespace graphics::standard_playfield
