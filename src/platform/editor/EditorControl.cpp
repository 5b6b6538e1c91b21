#include "platform/editor/EditorControl.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <Qsci/qscicommandset.h>
#include <cstring>

#include "platform/Clipboard.h"
#include "platform/LineEnds.h"
#include "platform/Platform.h"
#include "platform/Steps.h"
#include "platform/Windows1252.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorScintilla.h"

Q_LOGGING_CATEGORY(lcEditorFiles, "quenvo.editor.files")

namespace platform {

namespace {

using B = QsciScintillaBase;

int eolModeOf(LineEnd end)
{
    switch (end) {
    case LineEnd::CrLf: return B::SC_EOL_CRLF;
    case LineEnd::Cr: return B::SC_EOL_CR;
    case LineEnd::Lf: break;
    }
    return B::SC_EOL_LF;
}

LineEnd lineEndOf(long eolMode)
{
    return eolMode == B::SC_EOL_CRLF ? LineEnd::CrLf : eolMode == B::SC_EOL_CR ? LineEnd::Cr : LineEnd::Lf;
}

static_assert(editorlexers::DefinitionLexer::UncolouredIndicator != editorlayout::StrikeIndicator);

// A line longer than this is drawn too slowly for the caret to blink on it.
constexpr long LongestBlinkingLine = 1024 * 1024;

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

} // namespace

// ---- Positions -------------------------------------------------------------------------

long EditorControl::Impl::lineCount() const
{
    return send(B::SCI_GETLINECOUNT);
}

long EditorControl::Impl::countCharacters(long start, long end) const
{
    // Scintilla counts character by character, which after every caret move on a line of
    // megabytes (the caret's column) took a good part of a second. Runs of ASCII are counted
    // here a word at a time; Scintilla counts only what lies between them, and an ASCII byte
    // is never part of another character, valid or not, so the two counts add up.
    if (end <= start)
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(send(B::SCI_GETRANGEPOINTER, start, end - start));
    const long length = end - start;
    long count = 0;
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    long i = 0;
    while (i < length) {
        quint64 word = HighBits;
        if (i + 8 <= length)
            std::memcpy(&word, text + i, 8);
        if ((word & HighBits) == 0) {
            count += 8;
            i += 8;
        } else if (text[i] < 0x80) {
            ++count;
            ++i;
        } else {
            long j = i + 1;
            while (j < length && text[j] >= 0x80)
                ++j;
            count += send(B::SCI_COUNTCHARACTERS, start + i, start + j);
            i = j;
        }
    }
    return count;
}

void EditorControl::Impl::positionToLineColumn(long pos, qint32* line, qint32* column) const
{
    const long l = send(B::SCI_LINEFROMPOSITION, pos);
    const long start = send(B::SCI_POSITIONFROMLINE, l);
    *line = qint32(l);
    *column = qint32(countCharacters(start, pos) + 1);
}

long EditorControl::Impl::lineColumnToPosition(qint32 line, qint32 column) const
{
    const long l = qBound(0L, long(line), lineCount() - 1);
    const long start = send(B::SCI_POSITIONFROMLINE, l);
    const long end = send(B::SCI_GETLINEENDPOSITION, l);
    const long chars = countCharacters(start, end);
    const long offset = qBound(0L, long(column) - 1, chars);
    return offset == 0 ? start : send(B::SCI_POSITIONRELATIVE, start, offset);
}

QString EditorControl::Impl::textRange(long start, long end) const
{
    return editoraccessible::textBetween(sci, start, end);
}

// ---- Capacity --------------------------------------------------------------------------

namespace {

// Reading a file takes a mebibyte of it at a time, and from a Windows-1252 file that mebibyte
// as UTF-8 (up to three bytes a byte), beside the text.
constexpr qint64 ReadingBytes = 4 << 20;

// An index of where lines start (Scintilla's own, and the UTF-16 one a listening assistive tool
// reads offsets from) keeps 8 bytes a line, in a buffer that grows by a sixth to a third of
// itself when full, old and new held at once while it moves: up to 18.7 bytes a line at the
// move. Built line by line as a file loads, Scintilla's index peaked at 15.6 bytes a line in
// the load memory bench, and both indexes at 31: counted as 20 each.
constexpr qint64 LoadedIndexBytesPerLine = 20;
// Scintilla keeps each byte of text with a byte of colour, and a load gives both an eighth more
// room than the text needs: 2.25 bytes a byte, which with what the allocator keeps aside peaked
// at 2.27 in the load memory bench; counted as 2.5.
qint64 loadedTextBytes(qint64 textBytes)
{
    return textBytes * 2 + textBytes / 2;
}

// The memory an edit that grows the text takes (a paste, a drop, a macro's step), as measured
// by the paste memory bench, pasting texts of 2- to 1,000-byte lines through every path, into a
// small document and into one holding as much again, with the allocator handing out large
// blocks on their own and from its heap (whose freed gaps stay mapped), each figure the peak of
// the address space the paste adds.
//
// Each byte a paste adds is held, on its way in, as it came off the clipboard, in two
// conversions of its line ends (each in a string that doubles as it fills: up to twice the
// text), in one more copy Scintilla makes, in the copy kept for undo, and in the text and its
// colours: up to 9 bytes a byte, which with the gaps the allocator leaves in its heap peaked at
// 9.9 in the bench; counted as 12.
constexpr qint64 GrowthBytesPerByte = 12;
// When the text outgrows its buffer, Scintilla moves it, and then its colours, to a buffer up to
// a third larger than they need, holding old and new while it moves them (the buffers it
// leaves are counted in the memory used already): 1.7 bytes a byte of the text there was;
// counted as 2, which holds as well the copy kept for undo of a selection a paste replaces.
constexpr qint64 MovedTextBytesPerByte = 2;
// Each line of a text that gains lines takes 8 bytes in the index of line starts, whose buffer
// grows by a sixth to a third of itself when full, old and new held while it moves (the buffer
// it leaves is counted in the memory used already), with the gaps the allocator leaves: a paste
// of 2-byte lines peaked at 12.5 bytes a line beyond its bytes, one at the end of as many lines
// at 12.6 a line of the whole text; counted as 16. A listening assistive tool's UTF-16 index
// takes as much again.
constexpr qint64 GrownIndexBytesPerLine = 16;
// An edit that goes in as many edits of their own (a block copied as a rectangle goes in a
// character at a time) keeps a record for undo of each: a rectangle of 2-byte lines peaked at
// 191 bytes an edit beyond its bytes and lines, counted as 200. Each is announced to a listening
// tool, queued until the edit ends: 136 bytes more an edit, counted as 150.
constexpr qint64 EditBytes = 200;
constexpr qint64 AnnouncedEditBytes = 150;

} // namespace

qint64 EditorControl::Impl::loadingBytes(TextSize text)
{
    // The bytes are those of the text as the editor holds it, UTF-8: a Windows-1252 file's text
    // is larger than the file.
    const qint64 index = text.lines * LoadedIndexBytesPerLine;
    return loadedTextBytes(text.bytes) + ReadingBytes + index + editoraccessible::listeningBytes(index);
}

bool EditorControl::Impl::canHold(TextSize text)
{
    return fitsInMemoryLeft(loadingBytes(text));
}

bool EditorControl::Impl::canHoldFile(const QString& path, qint64 textBytes)
{
    // Counting the lines reads the file once more: only done when a text of nothing but line
    // ends would not fit.
    if (canHold({textBytes, textBytes + 1}))
        return true;
    const qint64 lines = textFileLines(path);
    return lines >= 0 && canHold({textBytes, lines});
}

qint64 EditorControl::Impl::growingBytes(TextSize text, TextSize growth)
{
    // Only an edit that adds lines may move the index: typing a letter in a text of many lines
    // counts none of them.
    const qint64 index = growth.lines > 0 ? (text.lines + growth.lines) * GrownIndexBytesPerLine : 0;
    const qint64 announced = editoraccessible::toolListening() ? growth.edits * AnnouncedEditBytes : 0;
    return growth.bytes * GrowthBytesPerByte + text.bytes * MovedTextBytesPerByte + index
           + growth.edits * EditBytes + editoraccessible::listeningBytes(index) + announced;
}

bool EditorControl::Impl::canGrow(TextSize text, TextSize growth)
{
    return fitsInMemoryLeft(growingBytes(text, growth));
}

bool EditorControl::Impl::fitsInMemoryLeft(qint64 bytes)
{
    const qint64 available = editorcapacity::availableMemory();
    return available < 0 || bytes <= available;
}

// ---- The document ----------------------------------------------------------------------

void EditorControl::Impl::useLargeDocument()
{
    qsciDocument = send(B::SCI_GETDOCPOINTER);
    send(B::SCI_ADDREFDOCUMENT, 0, qsciDocument);
    const long large = send(B::SCI_CREATEDOCUMENT, 0, B::SC_DOCUMENTOPTION_TEXT_LARGE);
    send(B::SCI_SETDOCPOINTER, 0, large);   // the editor holds it now
    send(B::SCI_RELEASEDOCUMENT, 0, large);
}

void EditorControl::Impl::restoreQsciDocument()
{
    send(B::SCI_SETDOCPOINTER, 0, qsciDocument);   // the large document goes
    send(B::SCI_RELEASEDOCUMENT, 0, qsciDocument);
}

void EditorControl::Impl::applyDocumentSettings()
{
    sci->setUtf8(true);
    send(B::SCI_SETEOLMODE, B::SC_EOL_LF);
    send(B::SCI_SETTABWIDTH, 4);
    if (styled)
        applyLexerToDocument();
}

EditorControl::Impl::ViewPlace EditorControl::Impl::viewPlace() const
{
    return {send(B::SCI_GETANCHOR), send(B::SCI_GETCURRENTPOS), send(B::SCI_GETFIRSTVISIBLELINE),
            send(B::SCI_GETXOFFSET)};
}

void EditorControl::Impl::restoreViewPlace(const ViewPlace& place)
{
    // The selection comes back without scrolling to the caret, which would lay out its line
    // (seconds for a line of megabytes); the view's place is restored after it.
    send(B::SCI_SETANCHOR, static_cast<unsigned long>(place.anchor));
    send(B::SCI_SETCURRENTPOS, static_cast<unsigned long>(place.caret));
    send(B::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(place.firstLine));
    send(B::SCI_SETXOFFSET, static_cast<unsigned long>(place.xOffset));
}

// ---- Loading a file --------------------------------------------------------------------

EditorControl::Impl::KeptDocument EditorControl::Impl::keepDocument()
{
    KeptDocument kept{send(B::SCI_GETDOCPOINTER), viewPlace(), format, highlightHandle};
    send(B::SCI_ADDREFDOCUMENT, 0, kept.document);
    return kept;
}

bool EditorControl::Impl::reserveText(const QString& path, qint64 bytes)
{
    if (!canHoldFile(path, bytes))
        return false;
    send(B::SCI_ALLOCATE, static_cast<unsigned long>(bytes + bytes / 8));
    return true;
}

void EditorControl::Impl::bringBack(const KeptDocument& kept)
{
    replacingText = true;
    if (send(B::SCI_GETDOCPOINTER) != kept.document)
        send(B::SCI_SETDOCPOINTER, 0, kept.document);   // the loaded document goes
    restoreViewPlace(kept.place);
    replacingText = false;
    replacedText.clear();
    format = kept.format;
    highlightHandle = kept.highlightHandle;
    notifySelection();
}

// ---- Whole text and notifications ------------------------------------------------------

void EditorControl::Impl::beginReplacingText(bool freshDocument)
{
    replacedText = announcer->textIfListening();
    replacingText = true;
    if (freshDocument) {
        const long fresh = send(B::SCI_CREATEDOCUMENT, 0, B::SC_DOCUMENTOPTION_TEXT_LARGE);
        send(B::SCI_SETDOCPOINTER, 0, fresh);   // the editor holds it now
        send(B::SCI_RELEASEDOCUMENT, 0, fresh);
        applyDocumentSettings();
    }
    send(B::SCI_SETUNDOCOLLECTION, 0);
    send(B::SCI_CLEARALL);
    // The caret goes to the start of the text, and Up and Down go on from there, while the
    // text is still empty: placed once it is in, Scintilla would lay out the first line to find
    // the caret's place, which for a line of megabytes takes seconds, and lay it out again once
    // it is coloured. The appended text leaves the caret where it is.
    send(B::SCI_GOTOPOS, 0);
    send(B::SCI_CHOOSECARETX);
}

void EditorControl::Impl::appendBytes(QByteArrayView bytes)
{
    sci->SendScintilla(B::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
}

void EditorControl::Impl::endReplacingText()
{
    // New lines take the line end the text starts with.
    const long length = send(B::SCI_GETLENGTH);
    send(B::SCI_SETEOLMODE, eolModeOf(firstLineEnd(bytes())));
    send(B::SCI_SETUNDOCOLLECTION, 1);
    send(B::SCI_EMPTYUNDOBUFFER);
    send(B::SCI_SETSAVEPOINT);
    replacingText = false;
    if (font.strikethrough)
        applyStrike(0, length);
    // A new text starts without bookmarks or a marked line.
    send(B::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    highlightHandle = -1;
    announcer->textReplaced(std::exchange(replacedText, QString()));
    notifySelection();
}

void EditorControl::Impl::replaceAllText(const QString& text)
{
    beginReplacingText();
    appendBytes(text.toUtf8());
    endReplacingText();
}

QByteArrayView EditorControl::Impl::bytes() const
{
    // Scintilla's own buffer, made contiguous: valid until the next edit.
    const long length = send(B::SCI_GETLENGTH);
    const auto* text = static_cast<const char*>(sci->SendScintillaPtrResult(B::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(text, length);
}

void EditorControl::Impl::notifySelection(bool force)
{
    flushStrike();
    announcer->flush();
    const long anchor = send(B::SCI_GETANCHOR);
    const long caret = send(B::SCI_GETCURRENTPOS);
    if (!force && anchor == lastAnchor && caret == lastCaret)
        return;
    lastAnchor = anchor;
    lastCaret = caret;
    blinkCaretFor(caret);
    announcer->caretMoved(anchor, caret);
    emit q->SelectionChanged();
}

void EditorControl::Impl::blinkCaretFor(long caret)
{
    // Each time Scintilla draws a line it goes over the whole run of one colour that holds the
    // first character shown, which on a line of megabytes of one colour (a comment, plain text)
    // takes a good part of a second or more: a caret blinking on such a line would keep the
    // window from answering. It stands still on every line that long.
    const long line = send(B::SCI_LINEFROMPOSITION, caret);
    const bool steady = send(B::SCI_LINELENGTH, line) > LongestBlinkingLine;
    if (steady == steadyCaret)
        return;
    steadyCaret = steady;
    send(B::SCI_SETCARETPERIOD, steady ? 0 : caretPeriod);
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
    if ((type & (B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE)) && !replacingText) {
        emit q->TextChanged();
        if (type & B::SC_MOD_BEFOREINSERT)
            announcer->beforeInsert(position, length);
        else
            announcer->beforeDelete(position, length);
    }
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
    // after-notices by counting the characters from the start of the text for its own
    // accessibility events, which would make every keystroke in a large file cost time in
    // proportion to the file. Assistive tools hear of edits from the announcer instead.
    send(B::SCI_SETMODEVENTMASK, B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE);
}

// ---- Construction ----------------------------------------------------------------------

EditorControl::EditorControl(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->sci = new EditorScintilla(this, [impl = d.get()](QByteArrayView bytes, bool rectangular) {
        return impl->roomForPaste(bytes, rectangular);
    });
    d->useLargeDocument();   // first: the settings below belong to the document
    d->announcer = std::make_unique<editoraccessible::Announcer>(d->sci);
    editoraccessible::installFactory();
    d->sci->setObjectName(QStringLiteral("scintilla"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->sci);
    setFocusProxy(d->sci);

    d->applyDocumentSettings();
    d->send(B::SCI_USEPOPUP, 0);   // a right click raises MouseButton; the owner shows its menu
    d->font.name = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d->caretPeriod = d->send(B::SCI_GETCARETPERIOD);
    d->recorder = new editormacros::MacroRecorder(d->sci, this);
    d->setupView();
    d->watchEdits();
    // QScintilla works out the caret's column after every change of the view, counting from
    // the start of its line, for a signal and a brace matching this control uses neither of:
    // on a line of megabytes that took longer than the change itself.
    QObject::disconnect(d->sci, SIGNAL(SCN_UPDATEUI(int)), d->sci, SLOT(handleUpdateUI(int)));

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
    d->restoreQsciDocument();
}

bool EditorControl::eventFilter(QObject* watched, QEvent* event)
{
    // The editor takes its look as it is first shown: by then a new document has its stored
    // settings and its language, and Scintilla is given them (and loads their fonts) once.
    if (watched == d->sci && event->type() == QEvent::Show)
        d->ensureStyled();
    // A key is handed to the editor here, so the caret it moved (typing, deleting) is
    // reported as soon as the key is done rather than at the next paint.
    if (watched == d->sci && event->type() == QEvent::KeyPress && !d->inKey) {
        // Alt with a letter the editor has no command for is a menu or program key the user
        // aimed elsewhere: it never types its letter into the text.
        if (d->isUnboundAltCharacter(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        d->inKey = true;
        static_cast<QObject*>(d->sci)->event(event);
        d->inKey = false;
        d->notifySelection();
        return event->isAccepted();
    }
    if (watched == d->sci->viewport() && d->handleDrop(event))
        return true;
    if (watched == d->sci->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        emit MouseButton(buttonNumber(me->button()), shiftState(me->modifiers()), p.x(), p.y());
    }
    return QWidget::eventFilter(watched, event);
}

bool EditorControl::Impl::isUnboundAltCharacter(const QKeyEvent* key) const
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // AltGr arrives without the Alt modifier and still types the character it makes.
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier) || key->text().isEmpty()
        || !key->text().at(0).isPrint())
        return false;
    return sci->standardCommands()->boundTo(key->key() | int(mods)) == nullptr;
}

bool EditorControl::Impl::handleDrop(QEvent* event)
{
    // Dropped files are handed to the owner to open, never pasted into the text.
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    if (!drag->mimeData()->hasUrls())
        return false;
    drag->acceptProposedAction();
    if (type == QEvent::Drop)
        emit q->FilesDropped(drag->mimeData()->urls());
    return true;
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
    // All or nothing: the file's text goes into a document of its own, and the document the
    // editor had (its text, undo history, bookmarks and caret) is kept aside until the new
    // text is in whole. A file that cannot be read, or whose text the memory left cannot hold,
    // brings it back; so does running short of memory on the way (in the reading, the decoding
    // or the editor itself), which is no failure to let through half done: a text cut short
    // and bound to the file would replace the file at the next save.
    const Impl::KeptDocument kept = d->keepDocument();
    bool loaded = false;
    try {
        d->beginReplacingText(true);
        const Utf8Sink sink{[&](QByteArrayView piece) { d->appendBytes(piece); },
                            [&] { d->send(B::SCI_CLEARALL); },
                            [&](qint64 bytes) { return d->reserveText(path, bytes); }};
        const TextStreamResult result = readTextFileAsUtf8(path, sink);
        if (result.ok) {
            d->format = result.format;
            d->endReplacingText();
            loaded = true;
        } else {
            qCInfo(lcEditorFiles) << "not loaded:" << result.error;
        }
    } catch (const std::exception& failure) {
        qCWarning(lcEditorFiles) << "not loaded:" << path << failure.what();
    }
    if (!loaded)
        d->bringBack(kept);
    d->send(B::SCI_RELEASEDOCUMENT, 0, kept.document);   // the one the editor does not show goes
    return loaded;
}

bool EditorControl::SaveToFile(const QString& path, bool saveAs, QString* error)
{
    Q_UNUSED(saveAs);   // a plain save and a save under a new name write alike
    TextFormat written;
    if (!writeUtf8TextFile(path, d->bytes(), d->format, error, &written))
        return false;
    d->format = written;
    d->send(B::SCI_SETSAVEPOINT);
    return true;
}

TextEncoding EditorControl::Encoding() const
{
    return d->format.encoding;
}

TextFormat EditorControl::Format() const
{
    return d->format;
}

void EditorControl::SetFormat(TextFormat format)
{
    d->format = format;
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
        return utf8Text(QByteArrayView(buffer.constData(), size - 1));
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
    // Up and Down keep the column by its place on screen, which the editor's font decides.
    d->ensureStyled();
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
    QByteArray bytes = withLineEnds(std::move(text), lineEndOf(d->send(B::SCI_GETEOLMODE))).toUtf8();
    bytes.squeeze();   // held to the paste's end: without the room for three bytes a character
    if (!d->roomForPaste(bytes, false)) {
        reportShortOfMemory(std::source_location::current());
        return;
    }
    d->sci->SendScintilla(B::SCI_REPLACESEL, 0UL, bytes.constData());   // not converted again
    d->notifySelection();
}

EditorControl::Impl::TextSize EditorControl::Impl::pasteGrowth(QByteArrayView bytes, bool rectangular) const
{
    // The text takes the document's line ends on its way in: where they are CR LF, a lone CR
    // or LF grows by a byte. A block copied as a rectangle goes in a character at a time, line
    // by line at the caret's column, each line too short for it filled up with blanks, and lines
    // past the end of the text are added.
    constexpr qint64 LineEndBytes = 2;
    const qint64 pairs = bytes.count(QByteArrayView("\r\n"));
    const qint64 ends = countLineEnds(bytes);
    qint64 growth = bytes.size();
    if (send(B::SCI_GETEOLMODE) == B::SC_EOL_CRLF)
        growth += ends - pairs;
    if (rectangular) {
        const long caret = send(B::SCI_GETCURRENTPOS);
        const long column = send(B::SCI_GETCOLUMN, caret)
                            + send(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, send(B::SCI_GETMAINSELECTION));
        growth += (ends + 1) * (column + LineEndBytes);
        return {growth, ends, growth};
    }
    return {growth, ends};
}

qint64 EditorControl::Impl::pastingBytes(QByteArrayView bytes, bool rectangular) const
{
    return growingBytes({send(B::SCI_GETLENGTH), lineCount()}, pasteGrowth(bytes, rectangular));
}

bool EditorControl::Impl::roomForPaste(QByteArrayView bytes, bool rectangular) const
{
    return fitsInMemoryLeft(pastingBytes(bytes, rectangular));
}

} // namespace platform
