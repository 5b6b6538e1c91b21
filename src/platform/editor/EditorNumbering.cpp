/*
 * Turns a line number into its margin label: NumberingStart plus the line, written in the base the
 * style picks.
 */
#include "platform/editor/EditorNumbering.h"

namespace platform::editornumbering {

namespace {

int baseOf(int style)
{
    switch (style) {
    case 2: return 16;
    case 3: return 8;
    case 4: return 2;
    default: return 10;
    }
}

QString format(qint64 n, int base)
{
    // The sign is split off and the magnitude printed, so start -255 in hexadecimal reads "-FF".
    const QString digits = QString::number(n < 0 ? -n : n, base).toUpper();
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

bool isDecimal(int style)
{
    return baseOf(style) == 10;
}

QString label(qint32 start, int style, long line)
{
    return format(qint64(start) + line, baseOf(style));
}

QString widestLabel(qint32 start, int style, long lines)
{
    // First and last are both measured because a negative start can make the first label the
    // widest: start -1000 over three lines gives "-1000" against "-998".
    const QString first = label(start, style, 0);
    const QString last = label(start, style, qMax(0L, lines - 1));
    return first.size() > last.size() ? first : last;
}

} // namespace platform::editornumbering
