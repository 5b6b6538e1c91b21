/*
 * Builds and serves the single help window. It holds an icon widget that draws a file icon with
 * the reference file's name, three notes, and an Exit button. A file-scope guarded pointer holds
 * the one window. ShowWindow makes it on demand and brings it forward. Exit only hides it, while a
 * close or destruction clears the pointer so the next call builds a new window. A left double
 * click on the icon hands its path to the shell open routine.
 */
#include "app/frmHelpFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "app/modAPI.h"
#include "platform/FormControls.h"
#include "platform/FontTable.h"
#include "platform/Twips.h"

using platform::twips;
using platform::makeButton;
using platform::makeLabel;
using platform::twipsRect;

namespace {

// QPointer nulls itself when the window is deleted, so instance() cannot return a dangling window.
QPointer<frmHelpFile> s_window;

} // namespace

HelpDocumentIcon::HelpDocumentIcon(const QString& path, QWidget* parent)
    : QWidget(parent), m_path(path)
{
    setToolTip(path);
    setCursor(Qt::PointingHandCursor);
}

void HelpDocumentIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The icon is 32 pixels square, centred at the top. An 80-pixel-wide widget puts it at x = (80
    // - 32) / 2 = 24. The name goes in the area below, cut with an ellipsis at the widget's width.
    const int side = 32;
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    icon.paint(&painter, QRect((width() - side) / 2, 0, side, side));
    const QString name = QFileInfo(m_path).fileName();
    const QRect textArea(0, side, width(), height() - side);
    painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop,
                     fontMetrics().elidedText(name, Qt::ElideRight, width()));
}

void HelpDocumentIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks with any other button emit nothing.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

frmHelpFile::frmHelpFile() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelpFile"));
    // A close deletes the window, whereas Exit only hides it and keeps it for reuse.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("bB Command Help"));
    setWindowIcon(QApplication::windowIcon());
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(twips(5880), twips(924));

    OLE1 = new HelpDocumentIcon(modAPI::CommandReferencePath(), this);
    OLE1->setObjectName(QStringLiteral("OLE1"));
    OLE1->setGeometry(twipsRect(96, 120, 852, 732));
    QFont small = font();
    small.setPointSizeF(6.6);
    OLE1->setFont(small);
    connect(OLE1, &HelpDocumentIcon::doubleClicked, this, &frmHelpFile::OLE1_DblClick);

    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Quenvo's own short batari Basic command reference."),
                       QPoint(twips(1080), twips(120)));
    Label2 = makeLabel(this, QStringLiteral("Label2"),
                       QStringLiteral("The latest documentation is on the language's web site."),
                       QPoint(twips(1080), twips(360)));
    Label3 = makeLabel(this, QStringLiteral("Label3"),
                       QStringLiteral("Double click to launch in your browser."),
                       QPoint(twips(1080), twips(600)));

    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Exit"),
                          twipsRect(5040, 600, 732, 252));
    connect(Command1, &QPushButton::clicked, this, &frmHelpFile::Command1_Click);
}

frmHelpFile::~frmHelpFile()
{
    // Clears the shared pointer only while it still points here. A window made after this one was
    // closed keeps its place.
    if (s_window == this)
        s_window = nullptr;
}

frmHelpFile* frmHelpFile::instance() { return s_window; }

frmHelpFile* frmHelpFile::ShowWindow()
{
    // Built once, and afterwards the hidden window is shown again.
    if (!s_window)
        s_window = new frmHelpFile;
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

void frmHelpFile::Command1_Click() { hide(); }

void frmHelpFile::OLE1_DblClick() { modAPI::ShellOpen(OLE1->path(), this); }

void frmHelpFile::closeEvent(QCloseEvent* event)
{
    // Closed by its close box, the window is gone: the next General Help makes a fresh one
    // even before this one is deleted.
    QWidget::closeEvent(event);
    // Only an accepted close frees the slot. A refused close leaves this window as the one in use.
    if (event->isAccepted() && s_window == this)
        s_window = nullptr;
}

#include "moc_frmHelpFile.cpp"
