#pragma once
// Finding and replacing text in an editor, and the search the Find Next and Find Previous
// commands repeat (one for the whole process, as the last search is the user's, not a file's).
#include <QString>
#include <optional>

class QsciScintilla;

namespace platform {

struct FindRequest {
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    bool up = false;   // search towards the start of the text
};

namespace editorsearch {

// True when search flags ask for no more than Find does (match case, whole word): never a
// regular expression.
bool isFindFlags(unsigned long flags);

// Looks for the request's text after the selection (before it when `up`), wrapping around the
// text once; selects the match (anchor at its start, caret at its end). False when none.
bool findNext(QsciScintilla* sci, const FindRequest& request, bool up);
// True when the selection is exactly one match of the request.
bool selectionMatches(QsciScintilla* sci, const FindRequest& request);
// Replaces every match in the text as one undoable action; returns the number replaced.
int replaceAll(QsciScintilla* sci, const FindRequest& request, const QString& replacement);

std::optional<FindRequest> lastSearch();
void setLastSearch(const FindRequest& request);
void resetSearchState();

} // namespace editorsearch
} // namespace platform
