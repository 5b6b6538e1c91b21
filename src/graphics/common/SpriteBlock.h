#pragma once
// The sprite data block: the batari Basic text of one 8-pixel-wide sprite, as the sprite editor
// and the animator write it.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace graphics {

// "1" for a cell whose colour number is exactly red (&HFF&), "0" for any other.
QChar cellDigit(quint32 colour);

// The row texts of a sprite, one per eight cells from the top row down: a blank, "%", then the
// eight digits, the leftmost pixel first (" %10000000").
QStringList spriteRowTexts(const QList<quint32>& cellColours);

// The block for the rows rowCount - 1 up to 0 of rowTexts (row 0 at the top): CR, " player0:",
// CR, then per row a blank, its row text and LF, then "end", LF and LF.
QString spriteDataBlock(const QStringList& rowTexts, int rowCount);

} // namespace graphics
