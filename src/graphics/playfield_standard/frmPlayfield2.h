#pragma once
// The standard playfield editor: the 32 x 11 playfield of batari Basic's standard kernel on a
// grid of cells, a half-width preview, and the drawing written as a playfield: block (left code
// box) and pfpixel statements (right code box).
#include <QString>
#include <QStringList>
#include <QWidget>

class CodeBox;
class PixelGrid;

class frmPlayfield2 : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayfield2(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Builds the eleven row texts from the cell characters Create Code has just recorded.
    void calc();
    // Lights the preview cell of every lit editor cell; other preview cells keep their colour.
    void Mirror();
    // Gives the preview cell of every cleared editor cell the button-text colour; other preview
    // cells keep their colour.
    void MirrorClear();
    // Clears every editor cell (the preview is left to MirrorClear).
    void Clear1();
    // Appends a pfpixel statement per lit cell to the right code box.
    void PF();

private slots:
    void pf0_Click(int index);
    void pf0_DblClick(int index);
    void cmdClear_Click();
    void cmdCreate_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

private:
    void buildFramesAndRightBox();
    void buildCells();
    void buildCommands();
    void buildLeftCodeArea();
    void setTabOrder();

    PixelGrid* m_pf0 = nullptr;
    PixelGrid* m_pfMirror = nullptr;
    CodeBox* m_txtFrm = nullptr;
    CodeBox* m_txtFrm2 = nullptr;
    QString m_cellCharacters; // recorded by Create Code, read by calc
    QStringList m_rowTexts;   // row 0 (top) to 10, written by calc
};
