#pragma once
// The batari Basic text of the standard kernel's 32 x 11 playfield: the playfield: block and the
// pfpixel statements, built from the cells' colour numbers (cell index = 32 x row + column, row 0
// at the top).
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace graphics::standard_playfield {

constexpr int kColumns = 32;
constexpr int kRows = 11;
constexpr int kCells = kColumns * kRows;

// "X" for a cell whose colour number is exactly red (&HFF&), "." for any other.
QChar cellCharacter(quint32 colour);
// The cell character of every cell, in cell-index order.
QString cellCharacters(const QList<quint32>& cellColours);

// The eleven row texts, row 0 (top) first: 32 cell characters each, the leftmost cell first.
QStringList rowTexts(const QString& cellCharacters);

// CR, " playfield:", CR, then per row a blank, its row text and LF, then "end" and CR.
QString playfieldBlock(const QStringList& rowTexts);

// " pfpixel <column> <row> on" and LF for one cell.
QString pixelStatement(int index);
// The statements of every lit cell in cell-index order; empty when no cell is lit.
QString pixelStatements(const QList<quint32>& cellColours);

} // namespace graphics::standard_playfield
