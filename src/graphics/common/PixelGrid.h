#pragma once
// One array of pixel cells, drawn by a single widget. Each cell keeps the colour number it was
// given and sits at its own rectangle (given in twips on the parent's client area, as the form
// lays it out); a cell with a higher index lies above a lower one where they overlap. A click
// (acting on the mouse press) and a double click raise clicked() and doubleClicked() with the
// index of the cell under the mouse. Cells take no keyboard focus.
#include <QList>
#include <QRect>
#include <QWidget>

namespace graphics {

// A block of cells laid out row by row from its top-left cell; pitchX may be negative for a
// block whose column 0 is at the right.
struct CellBlock {
    int columns = 0;
    int rows = 0;
    int left = 0;   // twips, of column 0
    int top = 0;    // twips, of row 0
    int pitchX = 0; // twips from one column to the next
    int pitchY = 0; // twips from one row to the next
    int width = 0;  // twips, of one cell
    int height = 0; // twips, of one cell
};

// The twips rectangles of a block's cells in row-major order (index = row * columns + column).
QList<QRect> cellRects(const CellBlock& block);

} // namespace graphics

class PixelGrid : public QWidget {
    Q_OBJECT
public:
    // cellsInTwips: the rectangle of every cell in index order, in twips on parent's client
    // area. Every cell starts with initialColour and is shown.
    PixelGrid(const QList<QRect>& cellsInTwips, quint32 initialColour, QWidget* parent);

    int count() const { return int(m_colours.size()); }
    // The colour number of a cell; an index outside the array reads as 0.
    quint32 colour(int index) const;
    const QList<quint32>& colours() const { return m_colours; }
    // Writes a cell's colour number. An index outside the array changes nothing.
    void setColour(int index, quint32 colour);
    void setAllColours(quint32 colour);

    bool isCellVisible(int index) const;
    // Shows or hides the cells first..last. A hidden cell keeps its colour, is not drawn and
    // takes no clicks: what lies beneath the grid shows and is reached there.
    void setCellsVisible(int first, int last, bool visible);

    // Cells drawn with a single-line border (default) or as plain colour.
    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }

    // A cell's rectangle in the grid's own pixel coordinates.
    QRect cellRect(int index) const;
    // The topmost shown cell at pos (grid coordinates), or -1.
    int cellAt(const QPoint& pos) const;

signals:
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateMask();

    QList<QRect> m_rects; // pixels, relative to the grid
    QList<quint32> m_colours;
    QList<bool> m_visible;
    bool m_bordered = true;
    int m_pressedCell = -1; // the cell of the last press, which a double click must repeat
};
