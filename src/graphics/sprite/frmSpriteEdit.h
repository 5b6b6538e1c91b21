#pragma once
// The sprite editor: an 8-column pixel grid of 16 or 8 rows with a preview at a third of its
// size, which writes the drawing as a player0: data block into its code box.
#include <QStringList>
#include <QWidget>

class CodeBox;
class PixelGrid;
class QRadioButton;

class frmSpriteEdit : public QWidget {
    Q_OBJECT
public:
    explicit frmSpriteEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Clears the whole grid and the whole preview; the code box keeps its text.
    void clearit();
    // Append the eight-row or the sixteen-row block of the current row texts to the code box.
    void se8();
    void se16();

private slots:
    void pf0_Click(int index);
    void pf0_DblClick(int index);
    void cmdClear_Click();
    void opt8_Click();
    void opt16_Click();
    void cmdProcess_Click();
    void Command2_Click();
    void Command1_Click();

private:
    void buildFrames();
    void buildCells();
    void buildSizeOptions();
    void buildButtons();
    void buildCodeArea();
    void SelectSize8();

    PixelGrid* m_pf0 = nullptr;
    PixelGrid* m_txtMirror = nullptr;
    QRadioButton* m_opt8 = nullptr;
    QRadioButton* m_opt16 = nullptr;
    CodeBox* m_txtFrm = nullptr;
    QStringList m_rowTexts; // row 0 (top) to 15, written by Create Code
};
