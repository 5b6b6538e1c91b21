/*
 * Computes the label texts of the Document Properties dialog and builds the fixed-size dialog that
 * shows them. DocumentProperties turns a document's text, line total and caption into a
 * DocumentPropertyTexts value without touching any widget. The constructor lays out a white
 * heading band and two group boxes of three empty labels each, and Fill copies the texts into
 * those labels. The file name and the heading go through middle elision, sized to the width their
 * label already has.
 */
#include "app/frmProperties.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/EditCommands.h"
#include "platform/FormControls.h"
#include "platform/modGeneral.h"
#include "platform/FontTable.h"
#include "platform/Twips.h"

using platform::twips;
using platform::makeButton;
using platform::makeLabel;
using platform::twipsRect;

namespace {

// A path too long for its label loses its middle, where it says least, rather than its end; the
// whole text stays readable as the label's tooltip.
void setElidedText(QLabel* label, const QString& text)
{
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
    label->setText(shown);
    // The tooltip is cleared when the text fits, so only a shortened label shows the full text on
    // hover.
    label->setToolTip(shown == text ? QString() : text);
}

} // namespace

DocumentPropertyTexts DocumentProperties(const QString& text, qint32 lineTotal,
                                         const QString& caption, const QLocale& locale)
{
    // The count is of QString units, not bytes on disk, and it serves both the character label and
    // both size labels.
    const qint64 n = text.size();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The group separator is dropped and up to 15 significant digits are kept. So 1536 characters
    // give "1.5", and 2048000 characters give "2000" rather than "2,000".
    const QString kbytes = plain.toString(double(n) / 1024.0, 'g', 15);

    DocumentPropertyTexts t;
    t.lblChar = QStringLiteral("Characters: %1").arg(n);
    t.lblLine = QStringLiteral("Total Lines: %1").arg(lineTotal);
    t.lblWord = QStringLiteral("Word Count: %1").arg(EditCommands::CountBlankSeparatedWords(text));
    // A caption such as "New Document 2" shows "File Name: New Document", while the heading keeps
    // the full caption.
    const bool untitled = caption.left(12) == QLatin1String("New Document");
    t.lblFile = QStringLiteral("File Name: ") + (untitled ? QStringLiteral("New Document") : caption);
    t.lblSizeK = QStringLiteral("File Size(K): ") + kbytes + QStringLiteral(" KBytes");
    t.lblSizeB = QStringLiteral("File Size(B): %1 Bytes").arg(n);
    t.heading = caption;
    return t;
}

frmProperties::frmProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(platform::windowsFont(QStringLiteral("Verdana"), 8));
    setFixedSize(twips(4308), twips(3972));

    auto* picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setAutoFillBackground(true);
    QPalette white = picTop->palette();
    white.setColor(QPalette::Window, Qt::white);
    picTop->setPalette(white);
    // The band spans the dialog's full fixed width, so this must follow setFixedSize.
    picTop->setGeometry(0, 0, width(), twips(735));

    auto* image = new QLabel(picTop);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twipsRect(120, 120, 480, 480));
    image->setPixmap(windowIcon().pixmap(32, 32));

    // The headings size to their text; they may run to the band's right edge.
    const int headingWidth = width() - twips(720) - twips(120);
    // The headings start at 720 twips, right of the 480-twip icon placed at 120.
    lblData[0] = makeLabel(picTop, QStringLiteral("lblData_0"), QStringLiteral("Document Properties"),
                           QRect(twips(720), twips(120), headingWidth, twips(240)));
    lblData[1] = makeLabel(picTop, QStringLiteral("lblData_1"), QStringLiteral("Document: Untitled1"),
                           QRect(twips(720), twips(360), headingWidth, twips(240)));

    // Each pair names a label and the member that receives the new label's pointer.
    makeFrame("Frame1", QStringLiteral("Char/Word Data"), twipsRect(135, 840, 4065, 1245),
              {{{"lblChar", &lblChar}, {"lblWord", &lblWord}, {"lblLine", &lblLine}}});
    makeFrame("Frame2", QStringLiteral("File/Size Data"), twipsRect(120, 2160, 4065, 1245),
              {{{"lblFile", &lblFile}, {"lblSizeK", &lblSizeK}, {"lblSizeB", &lblSizeB}}});

    cmdOk = makeButton(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"),
                       twipsRect(3090, 3480, 1095, 375));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    modGeneral::FlatBorder(cmdOk);
}

QGroupBox* frmProperties::makeFrame(const char* name, const QString& title, QRect geometry,
                                    const std::array<FrameLabel, 3>& labels)
{
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    // One label under the other, empty until the command fills them.
    const int tops[3] = {285, 585, 885};
    for (int i = 0; i < 3; ++i)
        *labels[i].second = makeLabel(frame, QString::fromLatin1(labels[i].first), QString(),
                                      twipsRect(120, tops[i], 3300, 210));
    return frame;
}

// This needs the constructor's labels, and it reads lblFile's and lblData(0)'s current widths to
// decide how much to elide.
void frmProperties::Fill(const DocumentPropertyTexts& t)
{
    lblChar->setText(t.lblChar);
    lblLine->setText(t.lblLine);
    lblWord->setText(t.lblWord);
    setElidedText(lblFile, t.lblFile);
    lblSizeK->setText(t.lblSizeK);
    lblSizeB->setText(t.lblSizeB);
    setElidedText(lblData[0], t.heading);
}

#include "moc_frmProperties.cpp"
