#include "platform/editor/EditorControl.h"

#include <QAccessibleWidget>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/Clipboard.h"
#include "platform/Platform.h"
#include "platform/Windows1252.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorImpl.h"

namespace platform {

namespace {

using B = QsciScintillaBase;

// The line end a text uses (its first one), so new lines match the lines already there.
int eolModeOf(const QString& text)
{
    const qsizetype i = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (i < 0)
        return B::SC_EOL_LF;
    if (text.at(i) == QLatin1Char('\n'))
        return B::SC_EOL_LF;
    return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? B::SC_EOL_CRLF
                                                                      : B::SC_EOL_CR;
}

int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
           | (m & Qt::AltModifier ? 4 : 0);
}

// QScintilla's own accessibility object counts the characters from the start of the text
// on every edit and caret move, which makes typing near the end of a large file slow. The
// editor is offered as a plain editable-text widget instead; installed once, after the first
// editor installed QScintilla's factory, so ours is asked first.
QAccessibleInterface* plainEditorAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QsciScintilla") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
    return nullptr;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(plainEditorAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// ---- Positions -------------------------------------------------------------------------

long EditorControl::Impl::lineCount() const
{
    return send(B::SCI_GETLINECOUNT);
}

void EditorControl::Impl::positionToLineColumn(long pos, qint32* line, qint32* column) const
{
    const long l = send(B::SCI_LINEFROMPOSITION, pos);
    const long start = send(B::SCI_POSITIONFROMLINE, l);
    *line = qint32(l);
    *column = qint32(send(B::SCI_COUNTCHARACTERS, start, pos) + 1);
}

long EditorControl::Impl::lineColumnToPosition(qint32 line, qint32 column) const
{
    const long l = qBound(0L, long(line), lineCount() - 1);
    const long start = send(B::SCI_POSITIONFROMLINE, l);
    const long end = send(B::SCI_GETLINEENDPOSITION, l);
    const long chars = send(B::SCI_COUNTCHARACTERS, start, end);
    const long offset = qBound(0L, long(column) - 1, chars);
    return offset == 0 ? start : send(B::SCI_POSITIONRELATIVE, start, offset);
}

QString EditorControl::Impl::textRange(long start, long end) const
{
    if (end <= start)
        return {};
    // Scintilla ends the copied bytes with a zero of its own: one byte more for it.
    QByteArray buffer(end - start + 1, Qt::Uninitialized);
    sci->SendScintilla(B::SCI_GETTEXTRANGE, start, end, buffer.data());
    return QString::fromUtf8(buffer.constData(), end - start);
}

// ---- Whole text and notifications ------------------------------------------------------

void EditorControl::Impl::replaceAllText(const QString& text)
{
    replacingText = true;
    send(B::SCI_SETUNDOCOLLECTION, 0);
    const QByteArray bytes = text.toUtf8();
    send(B::SCI_CLEARALL);
    sci->SendScintilla(B::SCI_APPENDTEXT, bytes.size(), bytes.constData());
    send(B::SCI_SETEOLMODE, eolModeOf(text));
    send(B::SCI_SETUNDOCOLLECTION, 1);
    send(B::SCI_EMPTYUNDOBUFFER);
    send(B::SCI_SETSAVEPOINT);
    send(B::SCI_GOTOPOS, 0);
    send(B::SCI_CHOOSECARETX);
    replacingText = false;
    if (font.strikethrough)
        applyStrike(0, send(B::SCI_GETLENGTH));
    // A new text starts without bookmarks or a marked line.
    send(B::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    highlightHandle = -1;
    notifySelection();
}

void EditorControl::Impl::notifySelection(bool force)
{
    flushStrike();
    const long anchor = send(B::SCI_GETANCHOR);
    const long caret = send(B::SCI_GETCURRENTPOS);
    if (!force && anchor == lastAnchor && caret == lastCaret)
        return;
    lastAnchor = anchor;
    lastCaret = caret;
    emit q->SelectionChanged();
}

void EditorControl::Impl::onUpdateUi(int updated)
{
    flushStrike();
    if (updated & (B::SC_UPDATE_CONTENT | B::SC_UPDATE_V_SCROLL))
        refreshNumbers();
    if (updated & B::SC_UPDATE_CONTENT)
        notifySelection(true);
    else if (updated & B::SC_UPDATE_SELECTION)
        notifySelection();
}

void EditorControl::Impl::onModified(int type, int position, int length)
{
    // Raised as each edit begins; nothing that listens reads the text it changes.
    if ((type & (B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE)) && !replacingText)
        emit q->TextChanged();
    // Only the notice before an insertion arrives (see watchEdits): the text is struck through
    // once it is in.
    if ((type & B::SC_MOD_BEFOREINSERT) && font.strikethrough) {
        const long end = position + length;
        pendingStrikeStart = pendingStrikeStart < 0 ? position : qMin<long>(pendingStrikeStart, position);
        pendingStrikeEnd = qMax<long>(pendingStrikeEnd, end);
    }
}

void EditorControl::Impl::flushStrike()
{
    if (pendingStrikeStart < 0)
        return;
    const long length = send(B::SCI_GETLENGTH);
    const long start = qMin(pendingStrikeStart, length);
    const long end = qMin(pendingStrikeEnd, length);
    pendingStrikeStart = pendingStrikeEnd = -1;
    applyStrike(start, end - start);
}

void EditorControl::Impl::watchEdits()
{
    // The editor is told of each edit before it happens, never after: QScintilla answers the
    // after-notices by counting the characters from the start of the text for its
    // accessibility object, which would make every keystroke in a large file cost time in
    // proportion to the file.
    send(B::SCI_SETMODEVENTMASK, B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE);
}

// ---- Construction ----------------------------------------------------------------------

EditorControl::EditorControl(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->sci = new QsciScintilla(this);
    installAccessibleFactory();
    d->sci->setObjectName(QStringLiteral("scintilla"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->sci);
    setFocusProxy(d->sci);

    d->sci->setUtf8(true);
    d->send(B::SCI_USEPOPUP, 0);   // a right click raises MouseButton; the owner shows its menu
    d->send(B::SCI_SETEOLMODE, B::SC_EOL_LF);
    d->send(B::SCI_SETTABWIDTH, 4);
    d->font.name = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d->recorder = new editormacros::MacroRecorder(d->sci, this);
    d->setupView();
    d->watchEdits();

    connect(d->sci, &QsciScintillaBase::SCN_UPDATEUI, this,
            [this](int updated) { d->onUpdateUi(updated); });
    connect(d->sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pos, int type, const char*, int len, int, int, int, int, int, int) {
                d->onModified(type, pos, len);
            });
    connect(d->sci, &QsciScintillaBase::SCN_FOCUSIN, this, [this] { emit GotFocus(); });
    // Raised at once for each caret move (keys are followed up in eventFilter); the UI update
    // that comes with the next paint catches the rest.
    connect(d->sci, &QsciScintilla::selectionChanged, this, [this] { d->notifySelection(); });
    d->sci->installEventFilter(this);
    d->sci->viewport()->installEventFilter(this);

    EditorGlobals::instance().attachEditor(this);
}

EditorControl::~EditorControl()
{
    EditorGlobals::instance().detachEditor(this);
}

bool EditorControl::eventFilter(QObject* watched, QEvent* event)
{
    // A key is handed to the editor here, so the caret it moved (typing, deleting) is
    // reported as soon as the key is done rather than at the next paint.
    if (watched == d->sci && event->type() == QEvent::KeyPress && !d->inKey) {
        d->inKey = true;
        static_cast<QObject*>(d->sci)->event(event);
        d->inKey = false;
        d->notifySelection();
        return event->isAccepted();
    }
    if (watched == d->sci->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        emit MouseButton(buttonNumber(me->button()), shiftState(me->modifiers()), p.x(), p.y());
    }
    return QWidget::eventFilter(watched, event);
}

QsciScintilla* EditorControl::scintilla() const
{
    return d->sci;
}

// ---- Text and files --------------------------------------------------------------------

// QScintilla's own text() and selectedText() stop at the first NUL character, and a file may
// hold one: everything after it would be lost on save, cut or comment. The bytes are read with
// their counts instead.
QString EditorControl::Text() const
{
    const long length = d->send(B::SCI_GETLENGTH);
    return d->textRange(0, length);
}

void EditorControl::SetText(const QString& text)
{
    d->replaceAllText(text);
}

bool EditorControl::LoadFromFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const TextReadResult result = readTextFile(path);
    if (!result.ok)
        return false;
    d->encoding = result.encoding;
    d->replaceAllText(result.text);
    return true;
}

bool EditorControl::SaveToFile(const QString& path, bool saveAs, QString* error)
{
    Q_UNUSED(saveAs);   // a plain save and a save under a new name write alike
    const QString text = Text();
    TextEncoding encoding = d->encoding;
    // Never lose characters to "?": such a text is written as UTF-8 from now on.
    if (encoding == TextEncoding::Windows1252 && !fitsWindows1252(text))
        encoding = TextEncoding::Utf8;
    if (!writeTextFile(path, text, encoding, error))
        return false;
    d->encoding = encoding;
    d->send(B::SCI_SETSAVEPOINT);
    return true;
}

TextEncoding EditorControl::Encoding() const
{
    return d->encoding;
}

// ---- Selection and caret ---------------------------------------------------------------

QString EditorControl::SelectionText() const
{
    // A rectangular selection is its pieces joined by line ends, as Scintilla gives them.
    if (d->send(B::SCI_SELECTIONISRECTANGLE) || d->send(B::SCI_GETSELECTIONS) > 1) {
        const long size = d->send(B::SCI_GETSELTEXT);   // the bytes and a closing zero
        if (size <= 1)
            return {};
        QByteArray buffer(size, Qt::Uninitialized);
        d->sci->SendScintilla(B::SCI_GETSELTEXT, 0UL, static_cast<void*>(buffer.data()));
        return QString::fromUtf8(buffer.constData(), size - 1);
    }
    return d->textRange(d->send(B::SCI_GETSELECTIONSTART), d->send(B::SCI_GETSELECTIONEND));
}

void EditorControl::SetSelectionText(const QString& text)
{
    const long start = d->send(B::SCI_GETSELECTIONSTART);
    d->sci->replaceSelectedText(text);
    const long end = d->send(B::SCI_GETCURRENTPOS);
    d->send(B::SCI_SETSEL, start, end);
    d->notifySelection();
}

SelectionRange EditorControl::QuerySelection(bool normalised) const
{
    Q_UNUSED(normalised);   // the range always runs from the anchor to the caret
    SelectionRange r;
    d->positionToLineColumn(d->send(B::SCI_GETANCHOR), &r.StartLine, &r.StartColumn);
    d->positionToLineColumn(d->send(B::SCI_GETCURRENTPOS), &r.EndLine, &r.EndColumn);
    return r;
}

void EditorControl::MoveCaret(qint32 line, qint32 column)
{
    const long pos = d->lineColumnToPosition(line, column);
    d->send(B::SCI_GOTOPOS, pos);
    // Up and Down go on from the new column, not from one the user chose before the move.
    d->send(B::SCI_CHOOSECARETX);
    d->notifySelection();
}

qint32 EditorControl::LineTotal() const
{
    return qint32(d->lineCount());
}

void EditorControl::SetMarkedLine(qint32 line)
{
    using namespace editorlayout;
    if (d->highlightHandle >= 0)
        d->send(B::SCI_MARKERDELETEHANDLE, d->highlightHandle);
    d->highlightHandle = -1;
    if (line >= 0 && line < d->lineCount())
        d->highlightHandle = int(d->send(B::SCI_MARKERADD, line, HighlightMarker));
}

qint32 EditorControl::MarkedLine() const
{
    if (d->highlightHandle < 0)
        return -1;
    return qint32(d->send(B::SCI_MARKERLINEFROMHANDLE, d->highlightHandle));
}

bool EditorControl::WhitespaceVisible() const
{
    return d->send(B::SCI_GETVIEWWS) != B::SCWS_INVISIBLE;
}

void EditorControl::SetWhitespaceVisible(bool on)
{
    d->send(B::SCI_SETVIEWWS, on ? B::SCWS_VISIBLEALWAYS : B::SCWS_INVISIBLE);
}

bool EditorControl::Overtype() const
{
    return d->send(B::SCI_GETOVERTYPE) != 0;
}

// ---- Undo and clipboard ----------------------------------------------------------------

bool EditorControl::UndoAvailable() const
{
    return d->send(B::SCI_CANUNDO) != 0;
}

bool EditorControl::RedoAvailable() const
{
    return d->send(B::SCI_CANREDO) != 0;
}

bool EditorControl::CutAvailable() const
{
    return CopyAvailable() && !d->sci->isReadOnly();
}

bool EditorControl::CopyAvailable() const
{
    return d->send(B::SCI_GETSELECTIONEMPTY) == 0;
}

bool EditorControl::PasteAvailable() const
{
    return d->send(B::SCI_CANPASTE) != 0 && clipboard().hasText();
}

void EditorControl::UndoEdit()
{
    d->send(B::SCI_UNDO);
    d->notifySelection();
}

void EditorControl::RedoEdit()
{
    d->send(B::SCI_REDO);
    d->notifySelection();
}

void EditorControl::CutSelection()
{
    if (!CutAvailable())
        return;
    clipboard().setText(SelectionText());
    d->sci->replaceSelectedText(QString());
    d->notifySelection();
}

void EditorControl::CopySelection()
{
    if (CopyAvailable())
        clipboard().setText(SelectionText());
}

void EditorControl::PasteClipboard()
{
    if (d->sci->isReadOnly())
        return;
    QString text = clipboard().text();
    if (text.isEmpty())
        return;
    // Pasted text takes the document's own line ends, as a paste typed in the editor does;
    // otherwise a block with lone carriage returns would leave mixed line ends behind.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const long eol = d->send(B::SCI_GETEOLMODE);
    if (eol == B::SC_EOL_CRLF)
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    else if (eol == B::SC_EOL_CR)
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    d->sci->replaceSelectedText(text);
    d->notifySelection();
}

} // namespace platform
