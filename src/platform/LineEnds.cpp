/*
 * Finds, converts, splits and counts line ends, for both UTF-16 text and bytes. The templates in
 * the unnamed namespace hold the one piece of logic behind each QString/QStringView and
 * QByteArray/QByteArrayView overload pair. Every conversion passes through LF first: withLineEnds
 * reduces all line ends to LF, then widens each LF to the end asked for. LineEndCounter keeps its
 * total and whether the text so far ends in a CR between calls to add, so a text fed in any number
 * of chunks counts the same as the whole.
 */
#include "platform/LineEnds.h"

namespace platform {

namespace {

// Stops at the first CR or LF; a CR counts as CR LF only when an LF follows directly, so "a\rb\n"
// gives Cr and "a\r\nb" gives CrLf.
template <class Text, class Char> LineEnd firstLineEndOf(Text text, Char cr, Char lf)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == lf)
            return LineEnd::Lf;
        if (text[i] == cr)
            return i + 1 < text.size() && text[i + 1] == lf ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}

template <class Text> Text toLineFeedsOf(Text text)
{
    // CR LF must be replaced before a lone CR: the other order would turn "\r\n" into "\n\n", two
    // line ends.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// Adds the line ends of a chunk of text to count; afterCr: the text so far ends in a CR.
template <class Text> void countLineEndsOf(Text chunk, qint64* count, bool* afterCr)
{
    qint64 n = 0;
    bool cr = *afterCr;
    for (const auto c : chunk) {
        // A CR always counts; an LF counts only when no CR stands just before it, so "\r\n" gives
        // 1 and "\n\r" gives 2. Because cr starts from *afterCr, "a\r" then "\nb" also gives 1.
        if (c == u'\r' || (c == u'\n' && !cr))
            ++n;
        cr = c == u'\r';
    }
    *count += n;
    *afterCr = cr;
}

} // namespace

void LineEndCounter::add(QByteArrayView chunk)
{
    countLineEndsOf(chunk, &m_count, &m_afterCr);
}

void LineEndCounter::add(QStringView chunk)
{
    countLineEndsOf(chunk, &m_count, &m_afterCr);
}

qint64 countLineEnds(QByteArrayView text)
{
    LineEndCounter counter;
    counter.add(text);
    return counter.count();
}

qint64 countLineEnds(QStringView text)
{
    LineEndCounter counter;
    counter.add(text);
    return counter.count();
}

QString toLineFeeds(QString text)
{
    return toLineFeedsOf(std::move(text));
}

QByteArray toLineFeedBytes(QByteArray bytes)
{
    return toLineFeedsOf(std::move(bytes));
}

QString withLineEnds(QString text, LineEnd end)
{
    text = toLineFeeds(std::move(text));
    // The text is already all LF here, so mixed input such as "a\r\nb\rc" comes out with one kind
    // of line end.
    if (end == LineEnd::CrLf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    else if (end == LineEnd::Cr)
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

LineEnd firstLineEnd(QStringView text)
{
    return firstLineEndOf(text, QChar(u'\r'), QChar(u'\n'));
}

LineEnd firstLineEnd(QByteArrayView text)
{
    return firstLineEndOf(text, '\r', '\n');
}

QList<TextLine> splitLines(QStringView text)
{
    QList<TextLine> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    // The loop ends once start reaches the size, so "a\n" gives one line and "" gives none.
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && text[stop] != u'\n' && text[stop] != u'\r')
            ++stop;
        qsizetype next = stop;
        if (next < size)
            next += text[next] == u'\r' && next + 1 < size && text[next + 1] == u'\n' ? 2 : 1;
        lines.append({text.sliced(start, stop - start), text.sliced(stop, next - stop)});
        start = next;
    }
    return lines;
}

bool holdsLineBreakOrNul(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return true;
    }
    return false;
}

} // namespace platform
