#include "platform/editor/EditorAccessible.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <limits>

#include "platform/Windows1252.h"

namespace platform::editoraccessible {

namespace {

using B = QsciScintillaBase;
constexpr long Utf16Index = B::SC_LINECHARACTERINDEX_UTF16;

std::function<void(QAccessibleEvent*)> g_listener;

void tell(QAccessibleEvent* event)
{
    if (g_listener)
        g_listener(event);
    else
        QAccessible::updateAccessibility(event);
}

// Scintilla's index of where each line starts in UTF-16 units: made the first time an offset is
// wanted (Qt makes the interface whenever the editor is shown, asked for or not), then kept up to
// date by Scintilla at each edit for as long as the editor lives.
void ensureIndex(const QsciScintilla* sci)
{
    if ((sci->SendScintilla(B::SCI_GETLINECHARACTERINDEX) & Utf16Index) == 0)
        sci->SendScintilla(B::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(Utf16Index));
}

// ---- Offsets (UTF-16 code units from the start, as QString counts) <-> positions (bytes) -----

// Offsets are ints: a tool reaches the text up to this one, however long the text is.
constexpr long LastOffset = std::numeric_limits<int>::max();

int offsetOf(const QsciScintilla* sci, long position)
{
    ensureIndex(sci);
    const long line = sci->SendScintilla(B::SCI_LINEFROMPOSITION, position);
    const long start = sci->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    return int(qMin(LastOffset, sci->SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, line, Utf16Index)
                                    + sci->SendScintilla(B::SCI_COUNTCODEUNITS, start, position)));
}

int characterCount(const QsciScintilla* sci)
{
    return offsetOf(sci, sci->SendScintilla(B::SCI_GETLENGTH));
}

long lineOfOffset(const QsciScintilla* sci, int offset)
{
    ensureIndex(sci);
    return sci->SendScintilla(B::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                              Utf16Index);
}

int lineStartOffset(const QsciScintilla* sci, long line)
{
    ensureIndex(sci);
    return int(sci->SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, line, Utf16Index));
}

long positionOf(const QsciScintilla* sci, int offset)
{
    offset = qBound(0, offset, characterCount(sci));
    const long line = lineOfOffset(sci, offset);
    const long start = sci->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    const int within = offset - lineStartOffset(sci, line);
    return within == 0 ? start : sci->SendScintilla(B::SCI_POSITIONRELATIVECODEUNITS, start, within);
}

// ---- What one announcement carries -------------------------------------------------------

// The text between two positions as a tool is told of it: whole, or, when longer than
// LongestAnnouncement bytes, its first piece up to a character's end within them. Told whole,
// a loaded file of more than 128 MiB passed the largest message the accessibility bus carries,
// and the bus dropped the program for the rest of the session; a reader reads on through the
// text interface, which reaches all of the text.
QString announcedText(const QsciScintilla* sci, long start, long end)
{
    if (end - start > LongestAnnouncement)
        end = sci->SendScintilla(B::SCI_POSITIONBEFORE, start + LongestAnnouncement + 1);
    return textBetween(sci, start, end);
}

// The line holding an offset, line end included, and the offset it starts at.
QString lineAround(const QsciScintilla* sci, int offset, int* lineStart)
{
    const long line = lineOfOffset(sci, offset);
    *lineStart = lineStartOffset(sci, line);
    return textBetween(sci, sci->SendScintilla(B::SCI_POSITIONFROMLINE, line),
                       sci->SendScintilla(B::SCI_POSITIONFROMLINE, line + 1));
}

// ---- The interface ---------------------------------------------------------------------

class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(QsciScintilla* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText), sci(editor)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.editable = !sci->isReadOnly();
        s.readOnly = sci->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Selection.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0 || selectionCount() == 0)
            return;
        *startOffset = offsetOf(sci, sci->SendScintilla(B::SCI_GETSELECTIONSTART));
        *endOffset = offsetOf(sci, sci->SendScintilla(B::SCI_GETSELECTIONEND));
    }
    int selectionCount() const override
    {
        return sci->SendScintilla(B::SCI_GETSELECTIONEMPTY) ? 0 : 1;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            sci->SendScintilla(B::SCI_SETEMPTYSELECTION, sci->SendScintilla(B::SCI_GETCURRENTPOS));
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            sci->SendScintilla(B::SCI_SETSEL, positionOf(sci, startOffset), positionOf(sci, endOffset));
    }

    // Caret.
    int cursorPosition() const override { return offsetOf(sci, sci->SendScintilla(B::SCI_GETCURRENTPOS)); }
    void setCursorPosition(int position) override
    {
        sci->SendScintilla(B::SCI_GOTOPOS, positionOf(sci, position));
    }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        return textBetween(sci, positionOf(sci, startOffset), positionOf(sci, endOffset));
    }
    int characterCount() const override { return editoraccessible::characterCount(sci); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        const auto [start, end] = pieceAround(offset, type);
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        const int start = pieceAround(offset, type).first;
        if (start <= 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAtOffset(start - 1, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        const int end = pieceAround(offset, type).second;
        if (end >= characterCount()) {
            *startOffset = *endOffset = characterCount();
            return {};
        }
        return textAtOffset(end, type, startOffset, endOffset);
    }

    // Geometry.
    QRect characterRect(int offset) const override
    {
        const long pos = positionOf(sci, offset);
        const long next = sci->SendScintilla(B::SCI_POSITIONAFTER, pos);
        const int x = int(sci->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y = int(sci->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, pos));
        const int nextX = int(sci->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, next));
        const int height = int(sci->SendScintilla(B::SCI_TEXTHEIGHT, sci->SendScintilla(B::SCI_LINEFROMPOSITION, pos)));
        const QPoint topLeft = sci->viewport()->mapToGlobal(QPoint(x, y));
        return QRect(topLeft, QSize(qMax(1, nextX - x), height));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = sci->viewport()->mapFromGlobal(point);
        const long pos = sci->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
        return pos < 0 ? -1 : offsetOf(sci, pos);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        sci->SendScintilla(B::SCI_SCROLLRANGE, positionOf(sci, endIndex), positionOf(sci, startIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override
    {
        const long start = positionOf(sci, startOffset);
        sci->SendScintilla(B::SCI_DELETERANGE, start, positionOf(sci, endOffset) - start);
    }
    void insertText(int offset, const QString& text) override
    {
        sci->SendScintilla(B::SCI_INSERTTEXT, positionOf(sci, offset), text.toUtf8().constData());
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const QByteArray bytes = text.toUtf8();
        sci->SendScintilla(B::SCI_SETTARGETRANGE, positionOf(sci, startOffset), positionOf(sci, endOffset));
        sci->SendScintilla(B::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    }

private:
    // The character, word, sentence or line around an offset, found within its line.
    std::pair<int, int> pieceAround(int offset, QAccessible::TextBoundaryType type) const
    {
        const int count = characterCount();
        offset = qBound(0, offset, count);
        if (type == QAccessible::NoBoundary)
            return {0, count};
        int lineStart = 0;
        const QString line = lineAround(sci, offset, &lineStart);
        const int within = offset - lineStart;
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary)
            return {lineStart, lineStart + int(line.size())};
        if (type == QAccessible::CharBoundary) {
            if (within >= line.size())
                return {offset, offset};
            const int width = line.at(within).isHighSurrogate() && within + 1 < line.size() ? 2 : 1;
            return {offset, offset + width};
        }
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                     : QTextBoundaryFinder::Sentence,
                                   line);
        finder.setPosition(within);
        const qsizetype start = finder.isAtBoundary() ? within : finder.toPreviousBoundary();
        finder.setPosition(within);
        const qsizetype end = finder.toNextBoundary();
        return {lineStart + int(qMax<qsizetype>(0, start)),
                lineStart + int(end < 0 ? line.size() : end)};
    }

    QsciScintilla* sci;
};

QAccessibleInterface* editorAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QsciScintilla"))
        if (auto* sci = qobject_cast<QsciScintilla*>(object))
            return new EditorAccessible(sci);
    return nullptr;
}

} // namespace

QString textBetween(const QsciScintilla* sci, long start, long end)
{
    if (end <= start)
        return {};
    // Scintilla ends the copied bytes with a zero of its own: one byte more for it.
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    sci->SendScintilla(B::SCI_GETTEXTRANGE, start, end, bytes.data());
    return utf8Text(QByteArrayView(bytes.constData(), end - start));
}

void installFactory()
{
    // Factories installed later are asked first: this one, installed after QScintilla's own
    // (the first editor installs that), answers for every editor.
    static const bool installed = [] {
        QAccessible::installFactory(editorAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

bool toolListening()
{
    return g_listener || QAccessible::isActive();
}

qint64 listeningBytes(qint64 lineIndexBytes)
{
    if (!toolListening())
        return 0;
    // Scintilla's index of where each line starts in UTF-16 units grows as the editor's own
    // index does, line for line. A load tells the tool of the old text's first chunk and the new
    // one's, each held as bytes, as a string (two bytes a byte at most) and as the message sent.
    return lineIndexBytes + 2 * 4 * LongestAnnouncement;
}

void setListener(std::function<void(QAccessibleEvent*)> listener)
{
    g_listener = std::move(listener);
}

// ---- Announcer ---------------------------------------------------------------------------

bool Announcer::listening() const
{
    return toolListening();
}

void Announcer::queue(Edit edit)
{
    pending.append(std::move(edit));
    announcedCaret = -1;
    if (!flushQueued) {
        flushQueued = true;
        // Edits made outside the control's own calls (input methods, drags) are told too.
        QMetaObject::invokeMethod(sci, [this] { flush(); }, Qt::QueuedConnection);
    }
}

void Announcer::beforeInsert(long position, long length)
{
    resolveInsert();
    if (!listening())
        return;
    queue({true, offsetOf(sci, position), {}});
    unresolved = {position, length, int(pending.size()) - 1};
}

void Announcer::resolveInsert()
{
    // The text of an insertion is read once it is in: at the next edit's notice or the flush.
    if (unresolved.index < 0)
        return;
    if (unresolved.index < pending.size())
        pending[unresolved.index].text = announcedText(sci, unresolved.position, unresolved.position + unresolved.length);
    unresolved = {};
}

void Announcer::beforeDelete(long position, long length)
{
    resolveInsert();
    if (listening())
        queue({false, offsetOf(sci, position), announcedText(sci, position, position + length)});
}

QString Announcer::textIfListening() const
{
    return listening() ? announcedText(sci, 0, sci->SendScintilla(B::SCI_GETLENGTH)) : QString();
}

void Announcer::textReplaced(const QString& oldText)
{
    if (!listening())
        return;
    pending.clear();
    unresolved = {};
    if (!oldText.isEmpty()) {
        QAccessibleTextRemoveEvent removed(sci, 0, oldText);
        tell(&removed);
    }
    const QString text = announcedText(sci, 0, sci->SendScintilla(B::SCI_GETLENGTH));
    if (!text.isEmpty()) {
        QAccessibleTextInsertEvent inserted(sci, 0, text);
        tell(&inserted);
    }
}

void Announcer::flush()
{
    flushQueued = false;
    resolveInsert();
    const QList<Edit> edits = std::exchange(pending, {});
    if (edits.isEmpty() || !toolListening())
        return;
    for (const Edit& edit : edits) {
        if (edit.inserted) {
            QAccessibleTextInsertEvent event(sci, edit.offset, edit.text);
            tell(&event);
        } else {
            QAccessibleTextRemoveEvent event(sci, edit.offset, edit.text);
            tell(&event);
        }
    }
}

void Announcer::caretMoved(long anchor, long caret)
{
    if (!listening())
        return;
    flush();
    if (anchor == announcedAnchor && caret == announcedCaret)
        return;
    announcedAnchor = anchor;
    announcedCaret = caret;
    const int caretOffset = offsetOf(sci, caret);
    if (anchor == caret) {
        QAccessibleTextCursorEvent event(sci, caretOffset);
        tell(&event);
        return;
    }
    const int anchorOffset = offsetOf(sci, anchor);
    QAccessibleTextSelectionEvent event(sci, qMin(anchorOffset, caretOffset), qMax(anchorOffset, caretOffset));
    event.setCursorPosition(caretOffset);
    tell(&event);
}

} // namespace platform::editoraccessible
