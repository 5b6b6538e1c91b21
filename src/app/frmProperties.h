#pragma once
// The Document Properties dialog: counts and sizes of the active document, filled by
// File > Document Properties and closed by its OK button.
#include <QDialog>
#include <QLocale>
#include <QString>
#include <array>
#include <utility>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The label texts for a document's text, its editor's line total and its window caption.
struct DocumentPropertyTexts {
    QString lblChar;
    QString lblLine;
    QString lblWord;
    QString lblFile;
    QString lblSizeK;
    QString lblSizeB;
    QString heading;   // lblData(0): the caption itself
};

// Words are the pieces the text yields when cut at every blank; sizes count characters
// (1024 to the K, written as the locale writes a number: 1536 characters give "1.5").
DocumentPropertyTexts DocumentProperties(const QString& text, qint32 lineTotal,
                                         const QString& caption,
                                         const QLocale& locale = QLocale());

class frmProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmProperties(QWidget* parent = nullptr);

    // Sets the labels in the command's order; lblData(1) keeps its design text.
    void Fill(const DocumentPropertyTexts& texts);

    QLabel* lblChar = nullptr;
    QLabel* lblWord = nullptr;
    QLabel* lblLine = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblSizeK = nullptr;
    QLabel* lblSizeB = nullptr;
    QLabel* lblData[2] = {nullptr, nullptr};
    QPushButton* cmdOk = nullptr;

private:
    using FrameLabel = std::pair<const char*, QLabel**>;
    QGroupBox* makeFrame(const char* name, const QString& title, QRect geometry,
                         const std::array<FrameLabel, 3>& labels);
};
