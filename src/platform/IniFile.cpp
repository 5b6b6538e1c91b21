#include "platform/IniFile.h"

#include "platform/LineEnds.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <optional>

namespace platform {
namespace {

// The file's text; nullopt when it is no regular file or cannot be read.
std::optional<TextReadResult> load(const QString& file)
{
    if (!isRegularFile(file))
        return std::nullopt;
    TextReadResult read = readTextFile(file);
    if (!read.ok)
        return std::nullopt;
    return read;
}

// The line end a new line gets: the one the file uses (CR LF where it has any, else LF, else a
// lone CR), CR LF in a file without line ends.
QString newLineOf(QStringView text)
{
    if (text.contains(u"\r\n"))
        return QStringLiteral("\r\n");
    if (text.contains(u'\n'))
        return QStringLiteral("\n");
    if (text.contains(u'\r'))
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

// The section a line opens, if it is a "[name]" line.
std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        close = trimmed.size();
    return trimmed.sliced(1, close - 1).trimmed();
}

struct Entry {
    QStringView key;
    QStringView value;
};

// The key and raw value of a "key=value" line; comments and other lines have none.
std::optional<Entry> entry(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    return Entry{trimmed.first(eq).trimmed(), trimmed.sliced(eq + 1).trimmed()};
}

QString unquoted(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2).toString();
    }
    return value.toString();
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines [first, last) of the first section named section; first == -1 when there is none.
struct Range {
    qsizetype first = -1;
    qsizetype last = -1;
};

Range findSection(const QList<TextLine>& lines, QStringView section)
{
    Range range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!name)
            continue;
        if (range.first >= 0) {
            range.last = i;
            return range;
        }
        if (sameName(*name, section))
            range.first = i + 1;
    }
    if (range.first >= 0)
        range.last = lines.size();
    return range;
}

// Where a piece of text starts in the whole text it was cut from.
qsizetype offsetIn(QStringView whole, QStringView piece) { return piece.data() - whole.data(); }

// The values of keys in the first section named section, in the order of keys; nullopt for
// each key that is not there. The file is read once for all of them.
QList<std::optional<QString>> findValues(const QString& file, const QString& section, const QStringList& keys)
{
    QList<std::optional<QString>> values(keys.size());
    const auto read = load(file);
    if (!read)
        return values;
    const QList<TextLine> lines = splitLines(read->text);
    const Range range = findSection(lines, QStringView(section).trimmed());
    qsizetype missing = keys.size();
    for (qsizetype i = range.first; i >= 0 && i < range.last && missing > 0; ++i) {
        const auto e = entry(lines[i].text);
        if (!e)
            continue;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // The first of duplicated keys wins.
            if (!values[k] && sameName(e->key, QStringView(keys[k]).trimmed())) {
                values[k] = unquoted(e->value);
                --missing;
            }
        }
    }
    return values;
}

} // namespace

QString IniFile::read(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    return findValues(file, section, {key}).constFirst().value_or(defaultValue);
}

QStringList IniFile::readKeys(const QString& file, const QString& section, const QStringList& keys)
{
    QStringList values;
    for (const std::optional<QString>& value : findValues(file, section, keys))
        values << value.value_or(QString());
    return values;
}

bool IniFile::write(const QString& file, const QString& section, const QString& key,
                    const QString& value)
{
    const QString sectionTrimmed = section.trimmed();
    const QString keyTrimmed = key.trimmed();
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value))
        return false;
    // Names that would read back as something else are refused too.
    if (sectionTrimmed.isEmpty() || sectionTrimmed.contains(QLatin1Char(']')) || keyTrimmed.isEmpty()
        || keyTrimmed.contains(QLatin1Char('=')) || keyTrimmed.startsWith(QLatin1Char(';'))
        || keyTrimmed.startsWith(QLatin1Char('[')))
        return false;

    TextReadResult existing;
    if (auto read = load(file))
        existing = std::move(*read);
    else if (QFileInfo::exists(file))
        return false;
    const QString& text = existing.text;
    const QString newline = newLineOf(text);
    const QString newLine = keyTrimmed + QLatin1Char('=') + value;
    const QList<TextLine> lines = splitLines(text);

    // The rewritten text: what stands before `at`, the inserted text, what stands from `resume` on.
    auto rewrite = [&](qsizetype at, const QString& inserted, qsizetype resume) {
        return writeTextFile(file, text.first(at) + inserted + text.sliced(resume), existing.format);
    };

    const Range range = findSection(lines, sectionTrimmed);
    if (range.first >= 0) {
        qsizetype lastEntry = range.first - 1;  // the section's header line when it has no keys
        for (qsizetype i = range.first; i < range.last; ++i) {
            const auto e = entry(lines[i].text);
            if (!e)
                continue;
            if (sameName(e->key, keyTrimmed)) {
                const qsizetype start = offsetIn(text, lines[i].text);
                return rewrite(start, newLine, start + lines[i].text.size());
            }
            lastEntry = i;
        }
        // The new key goes on a line of its own after the section's last key; a last line of
        // the file without a line end gets one first.
        const TextLine& after = lines[lastEntry];
        const qsizetype end = offsetIn(text, after.end) + after.end.size();
        return rewrite(end, (after.end.isEmpty() ? newline : QString()) + newLine + newline, end);
    }

    const bool needsEnd = !lines.isEmpty() && lines.back().end.isEmpty();
    return rewrite(text.size(),
                   (needsEnd ? newline : QString()) + QLatin1Char('[') + sectionTrimmed + QLatin1Char(']')
                       + newline + newLine + newline,
                   text.size());
}

QStringList IniFile::sections(const QString& file)
{
    QStringList names;
    const auto read = load(file);
    if (!read)
        return names;
    for (const TextLine& line : splitLines(read->text)) {
        const auto name = sectionName(line.text);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << name->toString();
    }
    return names;
}

QStringList IniFile::keys(const QString& file, const QString& section)
{
    QStringList names;
    const auto read = load(file);
    if (!read)
        return names;
    const QList<TextLine> lines = splitLines(read->text);
    const Range range = findSection(lines, QStringView(section).trimmed());
    for (qsizetype i = range.first; i >= 0 && i < range.last; ++i) {
        const auto e = entry(lines[i].text);
        if (e && !names.contains(e->key, Qt::CaseInsensitive))
            names << e->key.toString();
    }
    return names;
}

} // namespace platform
