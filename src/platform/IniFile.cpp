#include "platform/IniFile.h"

#include "platform/LineEnds.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <optional>

namespace platform {
namespace {

// One line of the file, its terminator kept so that a rewrite changes only what it must.
struct Line {
    QString text;
    QString end;
};

struct Document {
    QList<Line> lines;
    TextFormat format;
    QString newline = QStringLiteral("\r\n");
};

std::optional<Document> load(const QString& file)
{
    if (!isRegularFile(file))
        return std::nullopt;
    const TextReadResult read = readTextFile(file);
    if (!read.ok)
        return std::nullopt;
    Document doc;
    doc.format = read.format;
    const QString& text = read.text;
    if (text.contains(QLatin1String("\r\n")))
        doc.newline = QStringLiteral("\r\n");
    else if (text.contains(QLatin1Char('\n')))
        doc.newline = QStringLiteral("\n");
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype stop = lf < 0 ? text.size() : lf;
        Line line;
        line.text = text.mid(start, stop - start);
        if (line.text.endsWith(QLatin1Char('\r'))) {
            line.text.chop(1);
            line.end = QStringLiteral("\r");
        }
        if (lf >= 0)
            line.end += QLatin1Char('\n');
        doc.lines.append(line);
        start = lf < 0 ? text.size() : lf + 1;
    }
    return doc;
}

// The section a line opens, if it is a "[name]" line.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    return trimmed.mid(1, close - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// The key and raw value of a "key=value" line; comments and other lines have none.
std::optional<Entry> entry(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    return Entry{trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed()};
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines [first, last) of the first section named section; first == -1 when there is none.
struct Range {
    qsizetype first = -1;
    qsizetype last = -1;
};

Range findSection(const Document& doc, const QString& section)
{
    Range range;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const auto name = sectionName(doc.lines[i].text);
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
        range.last = doc.lines.size();
    return range;
}

bool save(const QString& file, const Document& doc)
{
    QString text;
    for (const Line& line : doc.lines)
        text += line.text + line.end;
    return writeTextFile(file, text, doc.format);
}

} // namespace

QString IniFile::read(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    const auto doc = load(file);
    if (!doc)
        return defaultValue;
    const Range range = findSection(*doc, section.trimmed());
    for (qsizetype i = range.first; i >= 0 && i < range.last; ++i) {
        const auto e = entry(doc->lines[i].text);
        if (e && sameName(e->key, key.trimmed()))
            return unquoted(e->value);
    }
    return defaultValue;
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

    Document doc;
    if (auto existing = load(file))
        doc = std::move(*existing);
    else if (QFileInfo::exists(file))
        return false;
    const QString newLine = keyTrimmed + QLatin1Char('=') + value;

    const Range range = findSection(doc, sectionTrimmed);
    if (range.first >= 0) {
        qsizetype lastEntry = range.first - 1;  // the section's header line when it has no keys
        for (qsizetype i = range.first; i < range.last; ++i) {
            const auto e = entry(doc.lines[i].text);
            if (!e)
                continue;
            if (sameName(e->key, keyTrimmed)) {
                doc.lines[i].text = newLine;
                return save(file, doc);
            }
            lastEntry = i;
        }
        if (doc.lines[lastEntry].end.isEmpty())
            doc.lines[lastEntry].end = doc.newline;
        doc.lines.insert(lastEntry + 1, Line{newLine, doc.newline});
        return save(file, doc);
    }

    if (!doc.lines.isEmpty() && doc.lines.back().end.isEmpty())
        doc.lines.back().end = doc.newline;
    doc.lines.append(Line{QLatin1Char('[') + sectionTrimmed + QLatin1Char(']'), doc.newline});
    doc.lines.append(Line{newLine, doc.newline});
    return save(file, doc);
}

QStringList IniFile::sections(const QString& file)
{
    QStringList names;
    const auto doc = load(file);
    if (!doc)
        return names;
    for (const Line& line : doc->lines) {
        const auto name = sectionName(line.text);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << *name;
    }
    return names;
}

QStringList IniFile::keys(const QString& file, const QString& section)
{
    QStringList names;
    const auto doc = load(file);
    if (!doc)
        return names;
    const Range range = findSection(*doc, section.trimmed());
    for (qsizetype i = range.first; i >= 0 && i < range.last; ++i) {
        const auto e = entry(doc->lines[i].text);
        if (e && !names.contains(e->key, Qt::CaseInsensitive))
            names << e->key;
    }
    return names;
}

} // namespace platform
