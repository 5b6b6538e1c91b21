#pragma once
// The playfield block of the multisprite playfield editor: the batari Basic text of the left
// half of a multisprite-kernel playfield, 16 pixels wide and 11, 22 or 44 rows high.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace graphics::msk {

constexpr int kColumns = 16;
constexpr int kRows = 44;
constexpr int kCells = kColumns * kRows;

// "X" for a cell whose colour number is exactly red (&HFF&), "." for any other.
QChar cellChar(quint32 colour);
// One cell character per colour, in cell order.
QString cellChars(const QList<quint32>& cellColours);
// The row texts, one per 16 cell characters from the top row down, the leftmost cell first.
QStringList rowTexts(const QString& cellChars);

// The rows the block holds: 11 when the 11-row option is selected (whatever the other says),
// else 22 when the 22-row option is, else 44.
int blockRows(bool elevenSelected, bool twentyTwoSelected);

// The block for the top rowCount rows (11, 22 or 44) of rowTexts: CR, " playfield:", CR, then
// per row a blank, its row text and LF, then "end" and LF. Only the 44-row block ends with an
// empty line (one more LF).
QString playfieldBlock(const QStringList& rowTexts, int rowCount);

} // namespace graphics::msk
