#pragma once
// The batari Basic `playfield:` block both playfield editors write, and the cell characters and
// row texts it is made of.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace graphics {

// "X" for a cell whose colour number is exactly red (&HFF&), "." for any other.
QChar playfieldCellChar(quint32 colour);
// One cell character per colour, in cell order.
QString playfieldCellChars(const QList<quint32>& cellColours);
// rows texts of `columns` characters each, from the top row down, the leftmost cell first; a row
// the characters do not reach is empty.
QStringList playfieldRows(const QString& cellChars, int columns, int rows);
// CR, " playfield:", CR, then per row of the first rowCount a blank, its text and LF, then "end"
// followed by ending (the two editors end their blocks differently).
QString playfieldBlock(const QStringList& rowTexts, int rowCount, const QString& ending);

} // namespace graphics
