/*
 * Builds the About box from fixed twip coordinates, fills the version line and link from the
 * build's version constants and the Product address, and centres the box over its owner. The three
 * free functions hold the text and centring rules apart from any widget. The constructor lays out
 * the widgets first, then Form_Load styles the button, colours the link and positions the box. The
 * event filter on Label2 turns a left press and release inside the label into opening the address.
 */
#include "app/frmAbout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "app/WebAddresses.h"
#include "app/modAPI.h"
#include "platform/FormControls.h"
#include "platform/FontTable.h"
#include "platform/Twips.h"
#include "platform/modGeneral.h"

using platform::twips;
using platform::makeButton;
using platform::makeLabel;
using platform::twipsRect;

namespace {

// Pixel geometry is scaled into twips at this fixed ratio before AboutPosition, and its result
// goes back to pixels through twips().
constexpr int kTwipsPerPixel = 15;

// Integer halving that cuts towards zero, as the rule asks (C++ division already does).
int halfTowardsZero(int value) { return value / 2; }

} // namespace

QString AboutVersionText(int major, int minor, int revision)
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QPoint AboutPosition(const QRect& ownerTwips, const QSize& dialogTwips)
{
    // Example: owner left 1500 and 9000 wide, dialog 4000 wide gives 1500 + 5000/2 = 4000. A
    // dialog 3 twips wider than its owner gives -3/2 = -1, so it starts one twip left of the
    // owner.
    return QPoint(ownerTwips.left() + halfTowardsZero(ownerTwips.width() - dialogTwips.width()),
                  ownerTwips.top() + halfTowardsZero(ownerTwips.height() - dialogTwips.height()));
}

QString AboutLinkText(const QString& address)
{
    QString text = address;
    const QUrl url(address);
    // The scheme is dropped only when the text literally begins with it followed by "://", so a
    // text such as "mailto:x" keeps its prefix; the loop below chops every trailing slash, not
    // just one.
    if (!url.scheme().isEmpty() && text.startsWith(url.scheme() + QStringLiteral("://")))
        text.remove(0, url.scheme().size() + 3);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quenvo"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(platform::windowsFont(QStringLiteral("Verdana"), 8));
    setFixedSize(twips(3780), twips(1680));

    picTop = new QWidget(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setAutoFillBackground(true);
    QPalette band = picTop->palette();
    band.setColor(QPalette::Window, QColor(128, 255, 255));
    picTop->setPalette(band);
    picTop->setGeometry(0, 0, width(), twips(735));

    Image1 = new QLabel(picTop);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 120, 480, 480));
    Image1->setPixmap(windowIcon().pixmap(32, 32));

    lblData[0] = makeLabel(picTop, QStringLiteral("lblData_0"), QStringLiteral("Quenvo"),
                           QPoint(twips(720), twips(120)));
    lblData[1] = makeLabel(picTop, QStringLiteral("lblData_1"), QStringLiteral("Version 1.2.0"),
                           QPoint(twips(720), twips(360)));

    // Read once, so the tooltip, the click and ProductAddress all use the same address even if the
    // setting changes while the box is open.
    m_address = WebAddresses::Address(WebAddresses::Site::Product);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QString(), QPoint(twips(360), twips(840)));
    QFont link = font();
    link.setUnderline(true);
    Label2->setFont(link);
    // A long address is shortened in the middle so the link stays inside the box.
    const int room = width() - Label2->x() - twips(120);
    Label2->setText(QFontMetrics(link).elidedText(AboutLinkText(m_address), Qt::ElideMiddle, room));
    Label2->adjustSize();
    Label2->setToolTip(m_address);
    Label2->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the dialog watches Label2's mouse events itself.
    Label2->installEventFilter(this);

    Label3 = makeLabel(this, QStringLiteral("Label3"),
                       QStringLiteral("Free software, no warranty."),
                       QPoint(twips(120), twips(1200)));
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("By the Quenvo developers."),
                       QPoint(twips(120), twips(1440)));

    cmdOk = makeButton(this, QStringLiteral("cmdOk"), QStringLiteral("&Close"),
                       twipsRect(2760, 1200, 975, 375));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last: Label2 and cmdOk must exist before they are styled, and size() must already be
    // the fixed size used for centring.
    Form_Load(owner);
}

void frmAbout::Form_Load(QWidget* owner)
{
    modGeneral::FlatBorder(cmdOk);
    SetLinkColour(LinkColour());
    lblData[1]->setText(AboutVersionText(kVersionMajor, kVersionMinor, kVersionRevision));
    lblData[1]->adjustSize();
    // Without an owner the box keeps the placement the window system gives it.
    if (!owner)
        return;
    // The box's outer size: its client area plus the frame the window manager gives the
    // owner, which dresses the box the same way.
    const QRect ownerOuter = owner->frameGeometry();
    // The owner's decoration size, e.g. a frameGeometry of 816x639 around a geometry of 800x600
    // gives 16x39, added to the box's fixed client size.
    const QSize frame = ownerOuter.size() - owner->geometry().size();
    const QSize outer = size() + frame;
    const QPoint at = AboutPosition(
        QRect(ownerOuter.topLeft() * kTwipsPerPixel, ownerOuter.size() * kTwipsPerPixel),
        outer * kTwipsPerPixel);
    move(twips(at.x()), twips(at.y()));
}

QColor frmAbout::Label2Colour() const { return Label2->palette().color(QPalette::WindowText); }

void frmAbout::SetLinkColour(const QColor& colour)
{
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, colour);
    Label2->setPalette(p);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Label2)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Only the left button shows the pressed colour; any release restores the normal link
        // colour.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SetLinkColour(PressedLinkColour());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        SetLinkColour(LinkColour());
        // A click is a left press and release over the link.
        if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint()))
            Label2_Click();
    }
    // The filter never consumes the label's events; they are passed on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::Label2_Click()
{
    modAPI::ShellOpen(m_address, this);
}

#include "moc_frmAbout.cpp"
