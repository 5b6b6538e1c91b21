/*
 * Hosts the panel's read-only output box and runs a compiler with its output captured. RunCaptured
 * points m_running at a CaptureControl on its own stack frame for the length of the run, so that
 * cmdStop_Click and the destructor can cancel it. A scope guard clears that pointer and hides the
 * Stop bar on every way out, but only while the panel still exists. When the run returns, the kept
 * output and any stop note replace the box's text. The Edit pop-up menu copies the whole text to
 * the clipboard or clears the box.
 */
#include "build/frmOutput.h"

#include "build/LongText.h"
#include "platform/Clipboard.h"
#include "platform/FontTable.h"
#include "platform/LineEnds.h"
#include "platform/Platform.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QTextCursor>
#include <QVBoxLayout>

frmOutput::frmOutput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Debug - stdout"));

    m_txtOut = new LongText::Box(this);
    m_txtOut->setObjectName(QStringLiteral("txtOut"));
    // The user may select and copy, never edit: only the compile command writes here.
    m_txtOut->setReadOnly(true);
    m_txtOut->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_txtOut->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtOut->setFont(platform::windowsFont(QStringLiteral("Tahoma"), 9.6));
    m_txtOut->document()->setUndoRedoEnabled(false);
    m_txtOut->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is placed by txtOut_MouseDown, which maps the requested position from the viewport
    // to the screen.
    connect(m_txtOut, &QWidget::customContextMenuRequested, this, &frmOutput::txtOut_MouseDown);

    // The pop-up menu of the box; it never stands in a menu bar.
    m_MEdit = new QMenu(QStringLiteral("Edit"), this);
    m_MEdit->setObjectName(QStringLiteral("MEdit"));
    QAction* copy = m_MEdit->addAction(QStringLiteral("&Copy"), this, &frmOutput::MCopy_Click);
    copy->setObjectName(QStringLiteral("MCopy"));
    QAction* save = m_MEdit->addAction(QStringLiteral("&Save to file..."));
    save->setObjectName(QStringLiteral("MSave"));
    save->setEnabled(false);
    m_MEdit->addSeparator()->setObjectName(QStringLiteral("MNone1"));
    QAction* clear = m_MEdit->addAction(QStringLiteral("C&lear"), this, &frmOutput::MClear_Click);
    clear->setObjectName(QStringLiteral("MClear"));

    // Offered only while a compiler runs, so that one that never ends can be stopped.
    m_stopBar = new QWidget(this);
    m_cmdStop = new QPushButton(QStringLiteral("&Stop"), m_stopBar);
    m_cmdStop->setObjectName(QStringLiteral("cmdStop"));
    m_cmdStop->setToolTip(QStringLiteral("Stop the compiler"));
    connect(m_cmdStop, &QPushButton::clicked, this, &frmOutput::cmdStop_Click);
    auto* bar = new QHBoxLayout(m_stopBar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addStretch();
    bar->addWidget(m_cmdStop);
    m_stopBar->hide();

    // The box fills the panel; the dock around it draws the frame and the caption.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_txtOut);
    layout->addWidget(m_stopBar);
    // Starts at the design size; the layout and the dock may change it later.
    resize(sizeHint());
}

frmOutput::~frmOutput()
{
    // Cancels a run still in progress. The wait in RunCaptured then ends, and its QPointer is
    // already null, so it returns without touching the freed panel.
    cmdStop_Click();
}

QSize frmOutput::sizeHint() const { return platform::twipsSize(7800, 3252); }

QPlainTextEdit* frmOutput::txtOut() const { return m_txtOut; }

QString frmOutput::Text() const { return m_txtOut->Text(); }

void frmOutput::SetText(const QString& text)
{
    // Converted so that the box holds line feeds only, whatever line ends the text came with.
    m_txtOut->setPlainText(platform::toLineFeeds(text));
    // Moving the cursor also scrolls it into view, so the last line shows.
    m_txtOut->moveCursor(QTextCursor::End);
}

platform::CaptureResult frmOutput::RunCaptured(const platform::CaptureRequest& request)
{
    // This control lives only as long as this call. That is why m_running must be cleared before
    // the function returns, and the guard does that.
    platform::CaptureControl control;
    m_running = &control;
    SetText(QStringLiteral("Compilation in progress..."));
    m_stopBar->show();

    // Window events run during the wait: the panel may be gone when it ends (its going
    // stopped the program).
    QPointer<frmOutput> self(this);
    // Runs on every exit, including both returns below and an exception thrown from the wait.
    const auto finished = qScopeGuard([&] {
        if (!self)
            return;
        m_running = nullptr;
        m_stopBar->hide();
    });
    // Blocks until the program ends or is cancelled, handling window events meanwhile, so Stop and
    // the destructor can run in here.
    platform::CaptureResult result = platform::shell().runCaptured(request, &control);
    if (!self)
        return result;
    // Hidden here, before the possibly long fill below, rather than only when the guard runs at
    // return.
    m_stopBar->hide();

    // droppedBytes is how much of the output was not kept; KeptOutput leads the kept text with a
    // line about it.
    QString text = LongText::KeptOutput(result.text, result.droppedBytes);
    if (result.cancelled) {
        // The note goes on a line of its own. For "abc" the box gets "abc", a line break, then the
        // note. An empty output gets the note alone.
        if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r'))
            text += u'\n';
        text += QStringLiteral("Compilation stopped.");
    }
    LongText::FillTextBox(m_txtOut, text);
    return result;
}

void frmOutput::cmdStop_Click()
{
    // With no run in progress, m_running is null and nothing happens.
    if (m_running)
        m_running->cancel();
}

void frmOutput::MCopy_Click() { platform::clipboard().setText(Text()); }

void frmOutput::MClear_Click() { m_txtOut->clear(); }

void frmOutput::txtOut_MouseDown(const QPoint& pos)
{
    m_MEdit->popup(m_txtOut->viewport()->mapToGlobal(pos));
}
