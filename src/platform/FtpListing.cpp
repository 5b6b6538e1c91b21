/*
 * Turns the bytes of an FTP folder listing into FtpEntry values. parseListing decodes the whole
 * buffer once, splits it into lines and strips CR. It hands each line to parseMlsdLine or to
 * parseListLine, which tries the Unix form before the DOS form, and drops lines that fail and the
 * "." and ".." entries. The helpers in the unnamed namespace read month names, digit runs, clock
 * times and dates for these parsers. matchesFtpPattern is a separate wildcard matcher that uses no
 * parsing state.
 */
#include "platform/FtpListing.h"

#include "platform/Windows1252.h"

#include <QRegularExpression>
#include <QVarLengthArray>

namespace platform {
namespace {

// Gives 1 to 12 for a three-letter English month abbreviation in any case, else 0: "JAN" gives 1,
// while "June" gives 0 because it has four letters.
int monthNumber(QStringView token)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() != 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        if (token.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// An empty token is not digits, so callers never read an empty word as a number.
bool allDigits(QStringView token)
{
    if (token.isEmpty())
        return false;
    for (QChar c : token) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "HH:MM" as minutes since midnight, or -1.
int clockMinutes(QStringView token)
{
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    // The colon must be at index 1 or 2 with exactly two characters after it: "9:05" and "12:00"
    // pass, while "123:00" and "12:5" give -1.
    if (colon < 1 || colon > 2 || token.size() - colon != 3)
        return -1;
    const QStringView hours = token.left(colon);
    const QStringView minutes = token.mid(colon + 1);
    if (!allDigits(hours) || !allDigits(minutes))
        return -1;
    const int h = hours.toInt();
    const int m = minutes.toInt();
    // "12:30" gives 12 * 60 + 30 = 750; "24:00" and "10:60" give -1.
    return h < 24 && m < 60 ? h * 60 + m : -1;
}

// A date without its year: this year, or the year before when that would lie ahead of now.
QDate dateWithoutYear(int month, int day, const QDateTime& nowUtc)
{
    const QDate today = nowUtc.date();
    // Looks back at most eight years, enough for "Feb 29" to reach the latest leap year. The day
    // of slack allows for a server clock a little ahead. With now at 10 Jan 2024, "Dec 20" fails
    // for 2024 and gives 2023-12-20.
    for (int year = today.year(); year > today.year() - 8; --year) {
        const QDate candidate(year, month, day);
        if (candidate.isValid() && candidate <= today.addDays(1))
            return candidate;
    }
    return {};
}

// "YYYYMMDDHHMMSS" with optional fractions, UTC.
QDateTime mlsdTime(QStringView value)
{
    // Only the first 14 characters are read, so a fraction such as ".123" after them is ignored.
    // An impossible date or time gives an invalid QDateTime.
    if (value.size() < 14 || !allDigits(value.left(14)))
        return {};
    const QDate date(value.mid(0, 4).toInt(), value.mid(4, 2).toInt(), value.mid(6, 2).toInt());
    const QTime time(value.mid(8, 2).toInt(), value.mid(10, 2).toInt(), value.mid(12, 2).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

bool isModeCharacter(QChar c)
{
    // The characters accepted in the nine permission positions after the type letter.
    return QStringView(u"rwxsStTlL-").contains(c);
}

} // namespace

std::optional<FtpEntry> parseMlsdLine(const QString& line)
{
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // The facts run up to the first space, and the name is everything after it, so a name keeps
    // its own spaces. A line whose first word has no '=' is not MLSD.
    if (space < 1 || !line.left(space).contains(QLatin1Char('=')))
        return std::nullopt;
    FtpEntry entry;
    entry.name = line.mid(space + 1);
    if (entry.name.isEmpty())
        return std::nullopt;
    QString type;
    const QStringView facts = QStringView(line).left(space);
    // Empty parts are skipped because facts end in ';' before the space.
    for (QStringView fact : facts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = fact.indexOf(QLatin1Char('='));
        if (equals < 1)
            continue;
        // Fact names and the type value are lowercased, so "Type=DIR" and "type=dir" read alike.
        const QString name = fact.left(equals).toString().toLower();
        const QStringView value = fact.mid(equals + 1);
        if (name == QLatin1String("type"))
            type = value.toString().toLower();
        else if (name == QLatin1String("size") || name == QLatin1String("sizd"))
            entry.size = allDigits(value) ? value.toLongLong() : 0;  // "-2" is no size
        else if (name == QLatin1String("modify"))
            entry.modified = mlsdTime(value);
        else if (name == QLatin1String("create"))
            entry.created = mlsdTime(value);
    }
    if (type == QLatin1String("cdir") || type == QLatin1String("pdir"))
        return std::nullopt;
    // Only "dir" and the Unix link types count as folders; "file" and any unknown type are
    // ordinary files.
    const bool folder = type == QLatin1String("dir") || type.startsWith(QLatin1String("os.unix=slink"))
                        || type.startsWith(QLatin1String("os.unix=symlink"));
    entry.attributes = folder ? kFtpDirectory : kFtpNormal;
    // Without a create fact, created copies modified, which may itself be invalid.
    if (!entry.created.isValid())
        entry.created = entry.modified;
    return entry;
}

std::optional<FtpEntry> parseUnixListLine(const QString& line, const QDateTime& nowUtc)
{
    // A type letter plus nine mode characters, and at least one more character for the rest.
    if (line.size() < 11 || !QStringView(u"-dlbcpsD").contains(line[0]))
        return std::nullopt;
    for (int i = 1; i < 10; ++i) {
        if (!isModeCharacter(line[i]))
            return std::nullopt;
    }
    // Word positions up to the date; the name is the rest of the line after it, spaces kept.
    struct Word {
        qsizetype start;
        qsizetype end;
    };
    QVarLengthArray<Word, 12> words;
    qsizetype pos = 0;
    // Reads at most twelve words; a line whose date has not ended by the twelfth word gives
    // nullopt.
    while (words.size() < 12) {
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size())
            return std::nullopt;
        const qsizetype start = pos;
        while (pos < line.size() && !line[pos].isSpace())
            ++pos;
        words.append({start, pos});
        const qsizetype last = words.size() - 1;
        // Size, month, day, time or year: the date ends at the last of these four words.
        if (last < 4)
            continue;
        auto word = [&](qsizetype i) { return QStringView(line).mid(words[i].start, words[i].end - words[i].start); };
        // Tests whether the last four words read so far are size, month, day and time or year. In
        // "drwxr-xr-x 2 owner group 4096 Jan 5 12:00 name" this matches at word 7 as "4096 Jan 5
        // 12:00". Without the group column it matches one word earlier.
        const int month = monthNumber(word(last - 2));
        if (month == 0 || !allDigits(word(last - 3)) || !allDigits(word(last - 1)))
            continue;
        const int day = word(last - 1).toInt();
        const QStringView yearOrTime = word(last);
        QDate date;
        QTime time(0, 0);
        if (const int minutes = clockMinutes(yearOrTime); minutes >= 0) {
            date = dateWithoutYear(month, day, nowUtc);
            time = QTime(minutes / 60, minutes % 60);
        } else if (yearOrTime.size() == 4 && allDigits(yearOrTime)) {
            date = QDate(yearOrTime.toInt(), month, day);
        } else {
            continue;
        }
        // pos sits on the whitespace after the date, and the name starts one character later. Only
        // one separator is skipped, so any further leading spaces stay in the name.
        if (pos >= line.size())
            return std::nullopt;
        FtpEntry entry;
        entry.name = line.mid(pos + 1);
        // The target is cut only when " -> " appears after at least one character of the name.
        if (line[0] == QLatin1Char('l')) {
            const qsizetype arrow = entry.name.indexOf(QLatin1String(" -> "));
            if (arrow > 0)
                entry.name.truncate(arrow);
        }
        if (entry.name.isEmpty())
            return std::nullopt;
        // The size word is already known to be digits.
        entry.size = word(last - 3).toLongLong();
        const bool folder = line[0] == QLatin1Char('d') || line[0] == QLatin1Char('D')
                            || line[0] == QLatin1Char('l');
        entry.attributes = folder ? kFtpDirectory : kFtpNormal;
        // A date that cannot exist, such as "Feb 30 2023", still gives an entry, with its times
        // invalid.
        if (date.isValid())
            entry.modified = QDateTime(date, time, Qt::UTC);
        entry.created = entry.modified;
        return entry;
    }
    return std::nullopt;
}

std::optional<FtpEntry> parseDosListLine(const QString& line)
{
    // The captures are month, day, two- or four-digit year, hour, minute, optional AM/PM, then
    // "<DIR>" or a size. The name must hold a character that is not a space.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{2})-(\d{2})-(\d{2}|\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+(<DIR>|\d+)\s+(.*\S.*)$)"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // "24" becomes 2024 and "98" becomes 1998; 69 is the last two-digit year counted as 2000 or
    // later.
    if (m.capturedLength(3) == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = m.captured(4).toInt();
    const QString half = m.captured(6).toUpper();
    // "03:04PM" gives 15:04 and "12:15AM" gives 00:15; without a suffix the hour is taken as
    // given.
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
    const QTime time(hour, m.captured(5).toInt());
    FtpEntry entry;
    entry.name = m.captured(8);
    const bool folder = m.captured(7) == QLatin1String("<DIR>");
    entry.attributes = folder ? kFtpDirectory : kFtpNormal;
    entry.size = folder ? 0 : m.captured(7).toLongLong();
    if (date.isValid() && time.isValid())
        entry.modified = QDateTime(date, time, Qt::UTC);
    entry.created = entry.modified;
    return entry;
}

std::optional<FtpEntry> parseListLine(const QString& line, const QDateTime& nowUtc)
{
    // The DOS form is tried only when the Unix form gives nothing.
    if (auto entry = parseUnixListLine(line, nowUtc))
        return entry;
    return parseDosListLine(line);
}

QList<FtpEntry> parseListing(const QByteArray& bytes, bool mlsd, const QDateTime& nowUtc, bool* legacyNames)
{
    // Decided once for the whole buffer: a single invalid UTF-8 sequence decodes every name as
    // Windows-1252.
    const bool utf8 = isValidUtf8(bytes);
    if (legacyNames)
        *legacyNames = !utf8;
    const QString text = utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
    QList<FtpEntry> entries;
    // Splitting on LF and then chopping a trailing CR reads CR LF and LF endings alike.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString whole = line.toString();
        std::optional<FtpEntry> entry = mlsd ? parseMlsdLine(whole) : parseListLine(whole, nowUtc);
        // Lines that match no form, such as "total 12" or banners, are skipped without any error.
        if (!entry || entry->name == QLatin1String(".") || entry->name == QLatin1String(".."))
            continue;
        entries.append(std::move(*entry));
    }
    return entries;
}

bool matchesFtpPattern(const QString& name, const QString& pattern)
{
    if (pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    // Greedy match with one step of backtracking to the last "*".
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    // On a mismatch it goes back to just after the last '*' and lets that star take one more name
    // character. For "ab.bas" against "*.bas", the star takes "a", then "ab", and then ".bas"
    // matches.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace platform
