/*
 * Scans the text once with a single cursor. Each pass skips leading blanks, reads one quoted or
 * unquoted item, and then steps past the character that closed it.
 */
#include "quicknav/ItemReader.h"

namespace quicknav {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool closesItem(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

} // namespace

QStringList readItems(const QString& text)
{
    QStringList items;
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        while (at < size && isBlank(text[at]))
            ++at;
        if (at < size && text[at] == u'"') {
            const qsizetype open = at + 1;
            qsizetype close = text.indexOf(u'"', open);
            if (close < 0)
                close = size;
            items.append(text.mid(open, close - open));
            // Skips the closing quote and drops everything up to the next comma or line end:
            // "a"b,c gives a, then c.
            at = close + 1;
            while (at < size && !closesItem(text[at]))
                ++at;
        } else {
            const qsizetype start = at;
            while (at < size && !closesItem(text[at]))
                ++at;
            const QString item = text.mid(start, at - start).trimmed();
            if (!item.isEmpty())
                items.append(item);
        }
        // CR LF closes one item, not an item and then an empty one.
        if (at < size && text[at] == u'\r' && at + 1 < size && text[at + 1] == u'\n')
            ++at;
        // Steps over the comma or line end that closed the item; at the end of the text this moves
        // the cursor past size and the loop stops.
        ++at;
    }
    return items;
}

} // namespace quicknav
