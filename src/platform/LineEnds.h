#pragma once
// Line ends: finding the one a text uses, converting between them, and refusing them where a
// text must stay on one line. Shared by the editor, the code boxes, the clipboard, the output
// views, profile files and the FTP connection.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace platform {

enum class LineEnd { Lf, CrLf, Cr };

// text with every line end (CR LF, a lone CR or a lone LF) as one LF.
QString toLineFeeds(QString text);
// The same for bytes of an encoding in which CR and LF are single bytes (UTF-8, Windows-1252).
QByteArray toLineFeedBytes(QByteArray bytes);
// text with every line end (CR LF, a lone CR or a lone LF) as `end`.
QString withLineEnds(QString text, LineEnd end);

// The first line end of a text, so new lines can match the lines already there; LF for a text
// without one.
LineEnd firstLineEnd(QStringView text);
LineEnd firstLineEnd(QByteArrayView text);

// One line of a text, without and then with the line end that closes it (empty for a last line
// that has none).
struct TextLine {
    QStringView text;
    QStringView end;
};
// The lines of text, each ended by CR LF, a lone CR or a lone LF; a line end at the very end of
// the text starts no further line. The views point into text.
QList<TextLine> splitLines(QStringView text);

// Counts the line ends (CR LF, a lone CR or a lone LF) of a text, as the editor counts them:
// its lines are one more. A text read in chunks is counted chunk by chunk, a CR LF split
// between two chunks being one line end.
class LineEndCounter {
public:
    void add(QByteArrayView chunk);
    void add(QStringView chunk);
    qint64 count() const { return m_count; }

private:
    qint64 m_count = 0;
    bool m_afterCr = false;
};

qint64 countLineEnds(QByteArrayView text);
qint64 countLineEnds(QStringView text);

// True when text holds a carriage return, a line feed or a NUL: a name, key or command that
// must stay on one line of a file or a protocol.
bool holdsLineBreakOrNul(const QString& text);

} // namespace platform
