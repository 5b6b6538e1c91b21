#include "platform/editor/EditorAccessible.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/Windows1252.h"
#include "platform/editor/AccessibilityBus.h"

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

// ---- What one message carries -----------------------------------------------------------

// The last character's end at most this many bytes after a position: with none, the start of
// the character holding the position.
long characterEndWithin(const QsciScintilla* sci, long position, long bytes)
{
    return sci->SendScintilla(B::SCI_POSITIONBEFORE, position + bytes + 1);
}

// The text between two positions as a tool is told of it or given it: whole, or, when longer
// than LongestAnnouncement bytes, its beginning up to a character's end within them. Told or
// given whole, a file or a line of more than 128 MiB passed the largest message the
// accessibility bus carries, and the bus dropped the program for the rest of the session; a
// reader reads on through the text interface from where the text given ends.
QString boundedText(const QsciScintilla* sci, long start, long end)
{
    if (end - start > LongestAnnouncement)
        end = characterEndWithin(sci, start, LongestAnnouncement);
    return textBetween(sci, start, end);
}

// A change's text as a tool is told of it, and the whole change's length in offsets. Finding
// an offset counts its line from the start: only a change longer than its text is counted so.
std::pair<QString, int> toldChange(const QsciScintilla* sci, long start, long end)
{
    QString text = boundedText(sci, start, end);
    const int length = end - start > LongestAnnouncement ? offsetOf(sci, end) - offsetOf(sci, start) : int(text.size());
    return {std::move(text), length};
}

// Tells a tool of a text change: the text it carries may be only the change's beginning, and the
// length is the whole change's. Qt's event gives a change the length of its text: a change told
// by its beginning goes on the accessibility bus directly, where the program is on it.
void tellTextChange(QsciScintilla* sci, bool inserted, int offset, const QString& text, int length)
{
    if (text.size() < length && !g_listener
        && accessibilitybus::sendTextChanged(QAccessible::queryAccessibleInterface(sci), inserted, offset, length,
                                             text))
        return;
    if (inserted) {
        QAccessibleTextInsertEvent event(sci, offset, text);
        tell(&event);
    } else {
        QAccessibleTextRemoveEvent event(sci, offset, text);
        tell(&event);
    }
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

    // Text. One answer carries a bounded text: a range or a line longer than that is answered
    // with its start, and the offsets say where the answer ends.
    QString text(int startOffset, int endOffset) const override
    {
        return boundedText(sci, positionOf(sci, startOffset), positionOf(sci, endOffset));
    }
    int characterCount() const override { return editoraccessible::characterCount(sci); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        const auto [start, end] = spanAround(offset, type);
        const QString answer = text(start, end);
        *startOffset = start;
        *endOffset = start + int(answer.size());
        return answer;
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        const int start = spanAround(offset, type).first;
        if (start <= 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAtOffset(start - 1, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        const int end = spanAround(offset, type).second;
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
    // The character, word, sentence or line around an offset, found within its line: a line
    // from its index, the others in as much of the line around the offset as one answer
    // carries each way, so that no line is read whole, however long.
    std::pair<int, int> spanAround(int offset, QAccessible::TextBoundaryType type) const
    {
        const int count = characterCount();
        offset = qBound(0, offset, count);
        if (type == QAccessible::NoBoundary)
            return {0, count};
        const long line = lineOfOffset(sci, offset);
        const long lineStart = sci->SendScintilla(B::SCI_POSITIONFROMLINE, line);
        const long lineEnd = sci->SendScintilla(B::SCI_POSITIONFROMLINE, line + 1);
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary)
            return {lineStartOffset(sci, line), offsetOf(sci, lineEnd)};
        const long position = positionOf(sci, offset);
        const long from = characterEndWithin(sci, qMax(lineStart, position - LongestAnnouncement), 0);
        const long to = qMin(lineEnd, characterEndWithin(sci, position, LongestAnnouncement));
        const QString around = textBetween(sci, from, to);
        const int aroundStart = offsetOf(sci, from);
        const int within = offset - aroundStart;
        if (type == QAccessible::CharBoundary) {
            if (within >= around.size())
                return {offset, offset};
            const int width = around.at(within).isHighSurrogate() && within + 1 < around.size() ? 2 : 1;
            return {offset, offset + width};
        }
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                     : QTextBoundaryFinder::Sentence,
                                   around);
        finder.setPosition(within);
        const qsizetype start = finder.isAtBoundary() ? within : finder.toPreviousBoundary();
        finder.setPosition(within);
        const qsizetype end = finder.toNextBoundary();
        return {aroundStart + int(qMax<qsizetype>(0, start)),
                aroundStart + int(end < 0 ? around.size() : end)};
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
    queue({true, offsetOf(sci, position), {}, 0});
    unresolved = {position, length, int(pending.size()) - 1};
}

void Announcer::resolveInsert()
{
    // The text of an insertion is read once it is in: at the next edit's notice or the flush.
    if (unresolved.index < 0)
        return;
    if (unresolved.index < pending.size()) {
        const long end = unresolved.position + unresolved.length;
        Edit& edit = pending[unresolved.index];
        std::tie(edit.text, edit.length) = toldChange(sci, unresolved.position, end);
    }
    unresolved = {};
}

void Announcer::beforeDelete(long position, long length)
{
    resolveInsert();
    if (!listening())
        return;
    auto [text, textLength] = toldChange(sci, position, position + length);
    queue({false, offsetOf(sci, position), std::move(text), textLength});
}

QString Announcer::textIfListening()
{
    auto [text, length] = listening() ? toldChange(sci, 0, sci->SendScintilla(B::SCI_GETLENGTH))
                                      : std::pair<QString, int>();
    replacedLength = length;
    return text;
}

void Announcer::textReplaced(const QString& oldText)
{
    const int oldLength = qMax(int(oldText.size()), std::exchange(replacedLength, 0));
    if (!listening())
        return;
    pending.clear();
    unresolved = {};
    if (!oldText.isEmpty())
        tellTextChange(sci, false, 0, oldText, oldLength);
    const auto [text, length] = toldChange(sci, 0, sci->SendScintilla(B::SCI_GETLENGTH));
    if (!text.isEmpty())
        tellTextChange(sci, true, 0, text, length);
}

void Announcer::flush()
{
    flushQueued = false;
    resolveInsert();
    const QList<Edit> edits = std::exchange(pending, {});
    if (edits.isEmpty() || !toolListening())
        return;
    for (const Edit& edit : edits)
        tellTextChange(sci, edit.inserted, edit.offset, edit.text, edit.length);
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
