#pragma once
// What screen readers see of an editor: a text interface over Scintilla whose offsets come from
// Scintilla's line character index, so no answer counts the characters from the start of the
// text, and the edits and caret moves an assistive tool is told of. While no assistive tool is
// active none of this costs anything; the index is made when a tool first wants an offset.
// Offsets are ints, as Qt's interface has them: a tool reaches a text past 2^31 - 1 UTF-16 units
// up to there.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class QAccessibleEvent;

class QsciScintilla;

namespace platform::editoraccessible {

// The text between two positions (bytes) of an editor.
QString textBetween(const QsciScintilla* sci, long start, long end);

// Installs, once, the factory that gives every editor's text area this interface in place of
// QScintilla's own, which counts the characters from the start of the text on every edit and
// caret move.
void installFactory();

// The most bytes of text one announcement, or one answer of the text interface, carries: many
// screenfuls, and a small fraction of the largest message the accessibility bus carries (128 MiB).
inline constexpr long LongestAnnouncement = 64 * 1024;

// True while an assistive tool (or a test's listener) hears of the editors.
bool toolListening();

// What a listening tool adds to the memory an editor needs for new text whose lines take this
// many bytes in the editor's own index of line starts: nothing while none listens.
qint64 listeningBytes(qint64 lineIndexBytes);

// Tests stand in for the assistive tool (their offscreen platform has no accessibility, so Qt
// drops every event): while a listener is set, editors tell it what they would tell a tool.
void setListener(std::function<void(QAccessibleEvent*)> listener);

// Tells an active assistive tool of one editor's edits and caret moves. Scintilla announces an
// edit before it happens; the tool hears of it once it is done, at flush(). One announcement
// carries a bounded length of text: an edit longer than that (a large paste, a loaded file) is
// told at its true offset and with its true length by its beginning, and the tool reads the
// rest through the text interface.
class Announcer {
public:
    explicit Announcer(QsciScintilla* sci) : sci(sci) {}
    void beforeInsert(long position, long length);
    void beforeDelete(long position, long length);
    // The whole text is being replaced (a load): the old text as the tool is told of it, taken
    // (with its length) only while a tool listens, and afterwards the tool is told of the old
    // text going and the new one coming.
    QString textIfListening();
    void textReplaced(const QString& oldText);
    void caretMoved(long anchor, long caret);
    void flush();

private:
    struct Edit {
        bool inserted;
        int offset;
        QString text;   // its beginning, for a long one
        int length;     // all of it
    };
    bool listening() const;
    void queue(Edit edit);
    void resolveInsert();

    QsciScintilla* sci;
    QList<Edit> pending;
    bool flushQueued = false;
    struct Insertion {
        long position = 0;
        long length = 0;
        qsizetype index = -1;
    } unresolved;
    long announcedAnchor = -1;
    long announcedCaret = -1;
    int replacedLength = 0;   // of the text being replaced, while a tool listens
};

} // namespace platform::editoraccessible
