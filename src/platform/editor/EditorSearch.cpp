/*
 * Each search sets Scintilla's search flags from the request, sets a target range and searches in
 * it. On a match the target holds the match, which selectTarget turns into the selection and
 * replaceAll replaces in place. The text is converted to UTF-8 because Scintilla searches bytes.
 * The repeated search is one process-wide optional: setLastSearch overwrites it, lastSearch copies
 * it out and resetSearchState empties it.
 */
#include "platform/editor/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

namespace platform::editorsearch {

namespace {

using B = QsciScintillaBase;

// Empty until the first setLastSearch.
std::optional<FindRequest> g_lastSearch;

// Only these two flags are accepted; any other bit, such as SCFIND_REGEXP, makes isFindFlags
// false.
constexpr unsigned long FindFlags = B::SCFIND_MATCHCASE | B::SCFIND_WHOLEWORD;

int searchFlags(const FindRequest& request)
{
    int flags = 0;
    if (request.matchCase)
        flags |= B::SCFIND_MATCHCASE;
    if (request.wholeWord)
        flags |= B::SCFIND_WHOLEWORD;
    return flags;
}

// Searches [from, to) (backwards when from > to); returns the match start or -1.
long searchRange(QsciScintilla* sci, const QByteArray& needle, long from, long to)
{
    sci->SendScintilla(B::SCI_SETTARGETRANGE, from, to);
    // SCI_SEARCHINTARGET returns -1 when nothing matches; otherwise it moves the target onto the
    // match.
    return sci->SendScintilla(B::SCI_SEARCHINTARGET, needle.size(), needle.constData());
}

void selectTarget(QsciScintilla* sci)
{
    const long start = sci->SendScintilla(B::SCI_GETTARGETSTART);
    const long end = sci->SendScintilla(B::SCI_GETTARGETEND);
    // Anchor at the match start and caret at its end.
    sci->SendScintilla(B::SCI_SETSEL, start, end);
    // Up and Down go on from the match, not from a column chosen before the search.
    sci->SendScintilla(B::SCI_CHOOSECARETX);
    sci->SendScintilla(B::SCI_SCROLLRANGE, start, end);
}

} // namespace

bool isFindFlags(unsigned long flags)
{
    return (flags & ~FindFlags) == 0;
}

bool findNext(QsciScintilla* sci, const FindRequest& request, bool up)
{
    // An empty needle finds nothing, rather than an empty match at every position.
    if (request.text.isEmpty())
        return false;
    const QByteArray needle = request.text.toUtf8();
    sci->SendScintilla(B::SCI_SETSEARCHFLAGS, searchFlags(request));
    const long length = sci->SendScintilla(B::SCI_GETLENGTH);
    const long selStart = sci->SendScintilla(B::SCI_GETSELECTIONSTART);
    const long selEnd = sci->SendScintilla(B::SCI_GETSELECTIONEND);
    long found;
    if (up) {
        // Upwards: from the selection start back to 0, then wrapping from the end back to the
        // selection start. With length 100 and selection 40–45, the ranges are 40→0, then 100→40.
        found = searchRange(sci, needle, selStart, 0);
        if (found < 0)
            found = searchRange(sci, needle, length, selStart);
    } else {
        // Downwards: from the selection end to the end, then from 0 up to the selection end.
        found = searchRange(sci, needle, selEnd, length);
        if (found < 0)
            found = searchRange(sci, needle, 0, selEnd);
    }
    if (found < 0)
        return false;
    selectTarget(sci);
    return true;
}

bool selectionMatches(QsciScintilla* sci, const FindRequest& request)
{
    const long selStart = sci->SendScintilla(B::SCI_GETSELECTIONSTART);
    const long selEnd = sci->SendScintilla(B::SCI_GETSELECTIONEND);
    // An empty selection can never be a match.
    if (request.text.isEmpty() || selStart == selEnd)
        return false;
    const QByteArray needle = request.text.toUtf8();
    sci->SendScintilla(B::SCI_SETSEARCHFLAGS, searchFlags(request));
    const long found = searchRange(sci, needle, selStart, selEnd);
    // The match must start at the selection start and end exactly at its end, so a longer
    // selection that merely begins with the text gives false.
    return found == selStart && sci->SendScintilla(B::SCI_GETTARGETEND) == selEnd;
}

int replaceAll(QsciScintilla* sci, const FindRequest& request, const QString& replacement)
{
    if (request.text.isEmpty())
        return 0;
    const QByteArray needle = request.text.toUtf8();
    const QByteArray with = replacement.toUtf8();
    sci->SendScintilla(B::SCI_SETSEARCHFLAGS, searchFlags(request));
    int count = 0;
    long from = 0;
    // Grouping the replacements lets a single undo revert all of them.
    sci->SendScintilla(B::SCI_BEGINUNDOACTION);
    for (;;) {
        // Length is read again each pass, because each replacement changes it.
        const long length = sci->SendScintilla(B::SCI_GETLENGTH);
        if (searchRange(sci, needle, from, length) < 0)
            break;
        sci->SendScintilla(B::SCI_REPLACETARGET, with.size(), with.constData());
        // After SCI_REPLACETARGET the target covers the new text, so the search goes on past it.
        // Replacing "a" with "aa" at 0 gives target 0–2 and from = 2, which never matches the
        // inserted text again.
        from = sci->SendScintilla(B::SCI_GETTARGETEND);
        ++count;
    }
    sci->SendScintilla(B::SCI_ENDUNDOACTION);
    return count;
}

std::optional<FindRequest> lastSearch()
{
    return g_lastSearch;
}

void setLastSearch(const FindRequest& request)
{
    g_lastSearch = request;
}

void resetSearchState()
{
    g_lastSearch.reset();
}

} // namespace platform::editorsearch
