#pragma once
// Pure pieces of the Edit and Search commands: the texts they build and the counts they show.
// The main window's handlers call these and hand the results to the editor or the prompter.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace EditCommands {

// Number of pieces the text yields when cut at every blank (character 32): 0 for the empty
// text, otherwise the number of blanks plus one. Line breaks and tabs separate nothing.
qint32 CountBlankSeparatedWords(const QString& text);

struct CountAllResult {
    qint32 words = 0;
    qint32 characters = 0;
    qint32 lines = 0;
};

// Count All's three counts for an editor's text and its line total.
CountAllResult CountAll(const QString& text, qint32 lineTotal);

// The message box of Count All: its text, title and icon are fixed.
QString CountAllMessage(const CountAllResult& counts);
inline QString CountAllTitle() { return QStringLiteral("Count All"); }

// Count All on a document: the modal message box with the information icon and OK.
void ShowCountAll(const QString& text, qint32 lineTotal);

// Date/Time's text: the date in the locale's short date form, "/", the time in its long time
// form. A two-digit year is written with four digits and the time carries no time-zone name,
// as the desktop's own short date and long time settings show them (United States settings
// give "12/31/2024/3:04:05 PM").
QString DateTimeText(const QDateTime& when, const QLocale& locale = QLocale());

// How DateTimeText adapts the locale's format strings: a two-letter year becomes four letters;
// the time-zone letters go. Quoted literals are kept as they are.
QString WithFourDigitYear(const QString& dateFormat);
QString WithoutTimeZone(const QString& timeFormat);

} // namespace EditCommands
