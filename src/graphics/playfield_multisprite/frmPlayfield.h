#pragma once
// The multisprite playfield editor: a 16-column grid of 44 rows on which the user draws the left
// half of a playfield, a mirror view beside it that completes every row to 32 cells, the choice
// of 44, 22 or 11 rows (the rows beyond are covered, not removed), and the playfield: block of
// the chosen height written into a code box.
#include <QString>
#include <QStringList>
#include <QWidget>

class CodeBox;
class ColourPanel;
class PixelGrid;
class QButtonGroup;
class QRadioButton;

class frmPlayfield : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayfield(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Turns every editing cell white; the mirror view is left as it is.
    void Clear1();
    // Paint the mirror cell of every red editing cell red: cells 0 to 360, then 361 to 703.
    void Mirror();
    void Mirror2();
    // Paint the mirror cell of every white editing cell white: cells 0 to 360, then 361 to 703.
    // An editing cell in any other colour, the untouched system colour included, leaves its
    // mirror cell as it is.
    void MirrorClear();
    void MirrorClear2();
    // Builds the 44 row texts from the cell characters of the last sampling.
    void calc();

private slots:
    void pf0_Click(int index);
    void pf0_DblClick(int index);
    void cmdClear_Click();
    void opt1_Click();
    void opt3_Click();
    void opt7_Click();
    void cmdCreate_Click();
    void Command1_Click();
    void Command2_Click();

private:
    void buildFrames();
    void buildCodeBox();
    void buildButtons();
    void buildCells();
    void buildHeightOptions();
    void buildCovers();
    void buildCodeButtons();
    void orderTabs();
    void Form_Load();

    void mirrorRange(int first, int last);
    void mirrorClearRange(int first, int last);
    void clearBothGrids();

    PixelGrid* m_pf0 = nullptr;
    PixelGrid* m_pfMirror = nullptr;
    QRadioButton* m_opt1 = nullptr;
    QRadioButton* m_opt3 = nullptr;
    QRadioButton* m_opt7 = nullptr;
    QButtonGroup* m_heights = nullptr;
    ColourPanel* m_txtHide3 = nullptr;
    ColourPanel* m_txtHide7 = nullptr;
    CodeBox* m_txtFrm = nullptr;
    QString m_cellChars;    // one "X" or "." per cell, written by Generate Code
    QStringList m_rowTexts; // row 0 (top) to 43, written by calc
};
