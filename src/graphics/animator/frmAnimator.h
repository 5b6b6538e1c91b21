#pragma once
// The sprite animator: three 8-column sprite frames of 16 or 8 rows side by side, each with its
// preview, played in turn in the Animation preview at a chosen speed for a chosen number of
// cycles, and written as one player0: block per frame into three code boxes.
#include <QList>
#include <QStringList>
#include <QWidget>

class CodeBox;
class ColourPanel;
class PixelGrid;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmAnimator : public QWidget {
    Q_OBJECT
public:
    explicit frmAnimator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Turns every frame cell off (white) and every preview cell, the Animation preview's too,
    // to the preview off colour. The code boxes, the size and the lists keep what they hold.
    void clearit();
    // Append the block of frame 1, 2 or 3, of the height the size option gives, to its code
    // box, from the row texts of the last Create Code.
    void Sprite1();
    void Sprite2();
    void Sprite3();
    // Copy the preview of frame 1, 2 or 3 into the Animation preview.
    void animate1();
    void animate2();
    void animate3();
    // The timed wait after each frame of a run; the window stays responsive meanwhile.
    void Pause(double NbSec);

    bool isPlaying() const { return m_playing; }

private slots:
    void pf0_Click(int index);
    void pf0_DblClick(int index);
    void cmdClear_Click();
    void opt8_Click();
    void opt16_Click();
    void cmdProcess_Click();
    void Command2_Click();
    void cmdStart_Click();

private:
    // Layout (frmAnimatorLayout.cpp), built bottom to top.
    void buildFrames();
    void buildPreviewBarsBeneath();
    void buildCells();
    void buildCovers();
    void buildPreviews();
    void buildSizeOptions();
    void buildAnimationOptions();
    void buildButtons();
    void buildCodeArea();
    void Form_Load();

    void setCoversVisible(bool visible);
    void appendBlock(int frame);
    void showFrame(int frame);

    PixelGrid* m_pf0 = nullptr;
    PixelGrid* m_txtMirror = nullptr;
    QList<ColourPanel*> m_covers; // txtPlaceHolder, txtPlaceHolder2, txtPlaceHolder3
    QRadioButton* m_opt8 = nullptr;
    QRadioButton* m_opt16 = nullptr;
    QComboBox* m_cmbFrame = nullptr;
    QComboBox* m_cmbSpeed = nullptr;
    QPushButton* m_cmdProcess = nullptr;
    QList<CodeBox*> m_codeBoxes; // txtFrm, txtFrm2, txtFrm3
    QList<QStringList> m_rowTexts; // per frame, row 0 (top) first: written by Create Code
    bool m_playing = false;
};
