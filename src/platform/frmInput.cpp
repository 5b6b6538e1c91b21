/*
 * Builds the input box in code, placing every control in twips, and ask fills it and runs it
 * modally. OK stores the text in both m_result and modGeneral::InputResult; Cancel, Escape and the
 * window's close clear both. setVisible keeps the caret where ask put it when the box is shown.
 */
#include "platform/frmInput.h"

#include "platform/modGeneral.h"
#include "platform/FontTable.h"
#include "platform/Platform.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

using platform::placeInTwips;

frmInput::frmInput(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Custom Input"));
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(platform::twipsSize(5712, 1752));
    const QFont tahoma = platform::windowsFont(QStringLiteral("Tahoma"), 8);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    placeInTwips(picIcon, 132, 180, 384, 384);
    picIcon->setScaledContents(true);
    // The standard question icon, scaled to the label's size, is the picture used when no icon
    // path is given.
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(picIcon->size()));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    placeInTwips(lblInfo, 840, 240, 4635, 855);
    lblInfo->setFont(tahoma);
    // Plain text format keeps a prompt from being read as rich text.
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    placeInTwips(txtInput, 840, 720, 4710, 300);
    txtInput->setFont(tahoma);

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeInTwips(cmdOK, 3450, 1275, 990, 360);
    cmdOK->setFont(tahoma);
    // As the default button, OK takes Enter.
    cmdOK->setDefault(true);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeInTwips(cmdCancel, 4560, 1275, 990, 360);
    cmdCancel->setFont(tahoma);
    // Cancel never becomes the default on gaining focus, so Enter still goes to OK.
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInput::cmdCancel_Click);
    // Set before the dialog is shown, this makes the text box the focus widget when the window
    // becomes active.
    txtInput->setFocus();
    Form_Load();
}

void frmInput::Form_Load()
{
    modGeneral::FlatBorder(txtInput);
    modGeneral::FlatBorder(cmdOK);
    modGeneral::FlatBorder(cmdCancel);
}

QString frmInput::ask(const QString& prompt, const QString& title, const QString& defaultText,
                      int selStart, const QString& iconPath)
{
    // An empty prompt leaves the label as it was.
    if (!prompt.isEmpty())
        lblInfo->setText(prompt);
    // An empty title falls back to the application title.
    setWindowTitle(title.isEmpty() ? platform::applicationTitle() : title);
    if (!defaultText.isEmpty()) {
        txtInput->setText(defaultText);
        // A text box given new text starts with its caret at the beginning.
        txtInput->setCursorPosition(0);
    }
    if (!iconPath.isEmpty()) {
        const QPixmap picture(iconPath);
        // A file that cannot be loaded leaves the icon already shown.
        if (!picture.isNull())
            picIcon->setPixmap(picture);
    }
    // A selStart of 0 leaves the caret alone; any other value clears the selection and puts the
    // caret there.
    if (selStart != 0) {
        txtInput->deselect();
        txtInput->setCursorPosition(selStart);
    }
    // Cleared first, so a close without OK returns an empty string.
    m_result.clear();
    exec();
    return m_result;
}

void frmInput::cmdOK_Click()
{
    // The global is set as well, for code that reads InputResult instead of the return value.
    modGeneral::InputResult = txtInput->text();
    m_result = txtInput->text();
    accept();
}

void frmInput::cmdCancel_Click()
{
    modGeneral::InputResult = QString();
    m_result.clear();
    // Calls the base reject, because frmInput::reject comes back here and would otherwise recurse.
    QDialog::reject();
}

void frmInput::reject() { cmdCancel_Click(); }

void frmInput::setVisible(bool visible)
{
    // A dialog hands its first control the focus as if by Tab, which would select the whole
    // text; the caret stays where the box was given it.
    const int caret = txtInput->cursorPosition();
    // Caret and selection are saved before showing. If ask put the caret at 3 in "hello", the
    // Tab-like focus selects all, and afterwards the selection is cleared and the caret returns to
    // 3.
    const bool selected = txtInput->hasSelectedText();
    QDialog::setVisible(visible);
    if (visible && !selected) {
        txtInput->deselect();
        txtInput->setCursorPosition(caret);
    }
}

// The meta-object code compiled with its class, so a program links only the classes it uses.
#include "moc_frmInput.cpp"
