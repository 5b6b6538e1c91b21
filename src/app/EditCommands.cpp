#include "app/EditCommands.h"

#include "platform/Platform.h"
#include "platform/Prompter.h"

namespace EditCommands {

qint32 CountBlankSeparatedWords(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return static_cast<qint32>(text.count(QLatin1Char(' ')) + 1);
}

CountAllResult CountAll(const QString& text, qint32 lineTotal)
{
    CountAllResult counts;
    counts.words = CountBlankSeparatedWords(text);
    counts.characters = static_cast<qint32>(text.size());
    counts.lines = lineTotal;
    return counts;
}

QString CountAllMessage(const CountAllResult& counts)
{
    // "Characters:" has no blank before its number; the other two lines do.
    return QStringLiteral("Words: %1\nCharacters:%2\nLines: %3")
        .arg(counts.words)
        .arg(counts.characters)
        .arg(counts.lines);
}

void ShowCountAll(const QString& text, qint32 lineTotal)
{
    platform::prompter().message(CountAllMessage(CountAll(text, lineTotal)), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information, CountAllTitle());
}

namespace {

// Calls edit(run) for every run of format characters outside single-quoted literals and
// keeps the literals as they are, so a quoted "yy" or "t" is never touched.
template <class Edit>
QString editOutsideQuotes(const QString& format, Edit edit)
{
    QString out;
    QString run;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            if (!quoted) {
                out += edit(run);
                run.clear();
            }
            quoted = !quoted;
            out += c;
        } else if (quoted) {
            out += c;
        } else {
            run += c;
        }
    }
    out += edit(run);
    return out;
}

} // namespace

QString WithFourDigitYear(const QString& dateFormat)
{
    return editOutsideQuotes(dateFormat, [](const QString& run) {
        // A year of exactly two letters becomes four; longer runs stay as they are.
        QString out;
        for (qsizetype i = 0; i < run.size();) {
            qsizetype j = i;
            while (j < run.size() && run.at(j) == run.at(i))
                ++j;
            const QString token = run.mid(i, j - i);
            out += token == QLatin1String("yy") ? QStringLiteral("yyyy") : token;
            i = j;
        }
        return out;
    });
}

QString WithoutTimeZone(const QString& timeFormat)
{
    const QString withoutZone = editOutsideQuotes(timeFormat, [](QString run) {
        run.remove(QLatin1Char('t'));
        return run;
    });
    return withoutZone.trimmed();
}

QString DateTimeText(const QDateTime& when, const QLocale& locale)
{
    const QString date = WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    const QString time = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return locale.toString(when.date(), date) + QLatin1Char('/') + locale.toString(when.time(), time);
}

} // namespace EditCommands
