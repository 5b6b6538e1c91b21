#pragma once
// A container that draws a raised 3-D frame around the controls placed inside it: white
// lines along the left and top edges, the button shadow colour along the right and bottom.
#include <QLine>
#include <QWidget>

struct FrameLines {
    QLine LineLeft;
    QLine LineTop;
    QLine LineRight;
    QLine LineBottom;
};

// The four lines, in twips, for an inner width and height in twips: the right and bottom
// lines 15 twips inside the edges, the top line stopping 15 twips short of the right edge.
FrameLines FrameLinesFor(int widthTwips, int heightTwips);

class ctlFrame : public QWidget {
    Q_OBJECT
public:
    explicit ctlFrame(QWidget* parent = nullptr);

    // The lines as the last resize set them, in twips.
    const FrameLines& Lines() const { return m_lines; }

signals:
    // Raised after each resize, once the lines follow the new size.
    void Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FrameLines m_lines;
};
