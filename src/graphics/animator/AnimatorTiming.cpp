#include "graphics/animator/AnimatorTiming.h"

#include <QByteArray>

#include <cmath>

namespace AnimatorTiming {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the run of digits that starts at from.
qsizetype digitsFrom(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

double roundHalfToEven(double value)
{
    // Only an exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // Other values round normally.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

} // namespace

double leadingNumber(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    const qsizetype start = pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    const qsizetype whole = digitsFrom(text, pos);
    pos += whole;
    qsizetype fraction = 0;
    if (pos < text.size() && text[pos] == u'.') {
        fraction = digitsFrom(text, pos + 1);
        // A point with no digits on either side is not part of a number, but "5." keeps its point
        // and reads as 5.
        if (whole + fraction > 0)
            pos += 1 + fraction;
    }
    if (whole + fraction == 0)
        return 0.0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        qsizetype exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        const qsizetype digits = digitsFrom(text, exponent);
        // An 'e' without exponent digits is left out, so "3e" reads as 3.
        if (digits > 0)
            pos = exponent + digits;
    }
    // The C locale's reading: a decimal point whatever the user's locale.
    bool ok = false;
    const double value = text.mid(start, pos - start).toLatin1().toDouble(&ok);
    // Out of a double's range ("1e400"): neither a speed nor a number of cycles.
    return ok ? value : 0.0;
}

int cycleCount(const QString& text)
{
    const double cycles = roundHalfToEven(leadingNumber(text));
    if (!(cycles >= -32768.0 && cycles <= 32767.0))
        return 0;
    return int(cycles);
}

std::optional<double> speedWait(const QString& text)
{
    const double speed = leadingNumber(text);
    for (int whole = 1; whole <= 9; ++whole) {
        // The comparison is exact: "5" and "5.0" wait 0.5 seconds, while "5.5" and "10" give no
        // wait.
        if (speed == whole)
            return (10 - whole) / 10.0;
    }
    return std::nullopt;
}

} // namespace AnimatorTiming
