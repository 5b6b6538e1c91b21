#pragma once
// The About box: the program's name and version on a coloured band, a link to the product's
// web page, the distribution and author lines, and a Close button. Modal, owned by the main
// window, centred over it, and made afresh at each opening.
#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

// The version this build reports.
constexpr int kVersionMajor = QUENVO_VERSION_MAJOR;
constexpr int kVersionMinor = QUENVO_VERSION_MINOR;
constexpr int kVersionRevision = QUENVO_VERSION_PATCH;

// "Version " followed by the three numbers joined by dots.
QString AboutVersionText(int major, int minor, int revision);

// Where the About box goes, in twips: centred over the owner's outer bounds, each half
// difference cut towards zero (a dialog wider than its owner starts left of it).
QPoint AboutPosition(const QRect& ownerTwips, const QSize& dialogTwips);

// The link's text: the address without its scheme and trailing "/".
QString AboutLinkText(const QString& address);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Builds the box with its design values and runs its load (flat button, link colour,
    // version line, position over owner when one is given).
    explicit frmAbout(QWidget* owner = nullptr);

    static QColor LinkColour() { return QColor(0, 0, 255); }
    static QColor PressedLinkColour() { return QColor(255, 0, 0); }

    // The colour Label2 shows now.
    QColor Label2Colour() const;
    // The address the link opens.
    QString ProductAddress() const { return m_address; }

    QWidget* picTop = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblData[2] = {nullptr, nullptr};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(QWidget* owner);
    void SetLinkColour(const QColor& colour);
    void Label2_Click();

    QString m_address;
};
