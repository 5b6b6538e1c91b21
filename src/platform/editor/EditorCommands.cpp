// The editor commands the program runs by number (ExecuteEditorCommand).
#include "platform/editor/EditorCommands.h"

#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorSearch.h"

namespace platform {

namespace {
using B = QsciScintillaBase;
using namespace editorlayout;
} // namespace

void EditorControl::ExecuteEditorCommand(int command, int data)
{
    using namespace editorcommands;
    // Commands scroll and keep the caret's column by the editor's look.
    d->ensureStyled();
    // The play-macro commands form one range, so PlayMacro1 plays slot 0 and PlayMacro10 plays
    // slot 9. They return early because playMacroSlot reports the selection itself after playing.
    if (command >= PlayMacro1 && command <= PlayMacro10) {
        d->playMacroSlot(command - PlayMacro1);
        return;
    }
    switch (command) {
    case TabLeft: d->shiftLines(false); break;
    case TabRight: d->shiftLines(true); break;
    case SelectLine: d->selectLine(); break;
    case SelectAll:
    case SelectAllKey: d->selectAll(); break;
    case GoToLine: d->goToLine(data); break;
    case Replace: d->replace(); break;
    case FindPrevious: d->findAgain(true); break;
    case FindNext: d->findAgain(false); break;
    case Find: d->find(); break;
    case DeleteSelection: d->deleteSelection(); break;
    case ToggleBookmark: d->toggleBookmark(); break;
    case PreviousBookmark: d->jumpToBookmark(false); break;
    case NextBookmark: d->jumpToBookmark(true); break;
    // Both markers are removed because toggleBookmark always adds and removes the margin mark and
    // the line tint together.
    case ClearBookmarks:
        d->send(B::SCI_MARKERDELETEALL, BookmarkMarker);
        d->send(B::SCI_MARKERDELETEALL, BookmarkLineMarker);
        break;
    case RecordMacro: d->toggleMacroRecording(); break;
    case EditorOptionsDialog: d->editOptions(); break;
    case Undo: UndoEdit(); break;
    case Redo: RedoEdit(); break;
    case Cut:
    case CutAlternate: CutSelection(); break;
    case Copy:
    case CopyAlternate: CopySelection(); break;
    default: break;
    }
    // Every command, including an unknown number, ends by reporting the selection.
    d->notifySelection();
}

bool EditorControl::RecordingMacro() const
{
    // Recording state belongs to each editor's own recorder; the program-wide recording editor is
    // kept in EditorGlobals.
    return d->recorder->recording();
}

// ---- Lines -----------------------------------------------------------------------------

void EditorControl::Impl::shiftLines(bool right)
{
    const long anchor = send(B::SCI_GETANCHOR);
    const long caret = send(B::SCI_GETCURRENTPOS);
    const long first = send(B::SCI_LINEFROMPOSITION, qMin(anchor, caret));
    long last = send(B::SCI_LINEFROMPOSITION, qMax(anchor, caret));
    // A selection ending at the very start of a line does not take that line along.
    if (last > first && send(B::SCI_POSITIONFROMLINE, last) == qMax(anchor, caret))
        --last;
    // An indent size of 0 means the tab width is used as the step.
    const long width = send(B::SCI_GETINDENT) > 0 ? send(B::SCI_GETINDENT) : send(B::SCI_GETTABWIDTH);
    // The whole shift is one undo action, so a single Undo reverts every line.
    send(B::SCI_BEGINUNDOACTION);
    for (long line = first; line <= last; ++line) {
        // With width 4: indent 6 goes right to 8 and left to 4, indent 4 goes left to 0, and
        // indent 0 is left alone when shifting left.
        const long indent = send(B::SCI_GETLINEINDENTATION, line);
        // To the next or previous tab stop, as the Tab key would.
        const long shifted = right ? (indent / width + 1) * width
                                   : qMax(0L, (indent - 1) / width * width);
        if (indent == 0 && !right)
            continue;
        send(B::SCI_SETLINEINDENTATION, line, shifted);
    }
    send(B::SCI_ENDUNDOACTION);
}

void EditorControl::Impl::selectLine()
{
    const long line = send(B::SCI_LINEFROMPOSITION, send(B::SCI_GETCURRENTPOS));
    const long start = send(B::SCI_POSITIONFROMLINE, line);
    // The selection takes the line end along by stopping at the next line's start; the last line
    // runs to the end of the text.
    const long end = line + 1 < lineCount() ? send(B::SCI_POSITIONFROMLINE, line + 1)
                                            : send(B::SCI_GETLENGTH);
    send(B::SCI_SETSEL, start, end);
}

void EditorControl::Impl::selectAll()
{
    // The caret goes to the end of the text, the anchor to its start.
    send(B::SCI_SETSEL, 0, send(B::SCI_GETLENGTH));
}

void EditorControl::Impl::goToLine(int data)
{
    // A data value of 0 or more is a 0-based line. A negative value asks the user, showing 1-based
    // numbers, and the answer is turned back to 0-based.
    long target = data;
    if (data < 0) {
        const long current = send(B::SCI_LINEFROMPOSITION, send(B::SCI_GETCURRENTPOS));
        const auto answer = editorDialogs().askLine(q, int(current + 1), int(lineCount()));
        if (!answer)
            return;
        target = *answer - 1;
    }
    target = qBound(0L, target, lineCount() - 1);
    send(B::SCI_GOTOLINE, target);
    send(B::SCI_CHOOSECARETX);   // Up and Down go on from here, not from an older column
    send(B::SCI_SCROLLCARET);
}

void EditorControl::Impl::deleteSelection()
{
    // An empty selection leaves the text and the undo history untouched.
    if (send(B::SCI_GETSELECTIONEMPTY))
        return;
    sci->replaceSelectedText(QString());
}

// ---- Find and replace ------------------------------------------------------------------

namespace {

// A single-line selection offers itself as the text to look for.
QString selectedWord(QsciScintilla* sci)
{
    // A selection spanning lines gives "", so it is never offered as search text.
    const QString selected = sci->selectedText();
    return selected.contains(QLatin1Char('\n')) || selected.contains(QLatin1Char('\r'))
               ? QString()
               : selected;
}

FindRequest initialRequest(QsciScintilla* sci)
{
    // The last search's options are kept, and the selected word replaces only the text.
    FindRequest request = editorsearch::lastSearch().value_or(FindRequest{});
    const QString word = selectedWord(sci);
    if (!word.isEmpty())
        request.text = word;
    return request;
}

} // namespace

void EditorControl::Impl::find()
{
    const auto request = editorDialogs().askFind(q, initialRequest(sci));
    // Cancelling, or asking for empty text, leaves the stored last search as it was.
    if (!request || request->text.isEmpty())
        return;
    editorsearch::setLastSearch(*request);
    if (!editorsearch::findNext(sci, *request, request->up))
        editorDialogs().notFound(q, *request);
}

void EditorControl::Impl::findAgain(bool up)
{
    auto request = editorsearch::lastSearch();
    // With no earlier search, the single-line selection becomes a new stored search. With no
    // usable selection either, the find dialog opens instead.
    if (!request || request->text.isEmpty()) {
        const QString word = selectedWord(sci);
        if (word.isEmpty()) {
            find();
            return;
        }
        request = FindRequest{word, false, false, up};
        editorsearch::setLastSearch(*request);
    }
    // Find Next always looks towards the end, Find Previous towards the start; the find
    // dialog's direction belongs to the dialog's own search.
    if (!editorsearch::findNext(sci, *request, up))
        editorDialogs().notFound(q, *request);
}

void EditorControl::Impl::replace()
{
    ReplaceRequest request;
    request.find = initialRequest(sci);
    // The dialog is asked again after every step with the request it returned, so it reopens with
    // the user's last values, until the user closes it.
    while (const auto step = editorDialogs().askReplace(q, request)) {
        request = *step;
        if (request.find.text.isEmpty())
            continue;
        editorsearch::setLastSearch(request.find);
        switch (request.action) {
        case ReplaceAction::FindNext:
            if (!editorsearch::findNext(sci, request.find, request.find.up))
                editorDialogs().notFound(q, request.find);
            break;
        case ReplaceAction::Replace:
            // The selection is replaced only if it is itself a match, so the first Replace just
            // finds; each later press replaces and then finds the next match.
            if (editorsearch::selectionMatches(sci, request.find))
                sci->replaceSelectedText(request.replacement);
            if (!editorsearch::findNext(sci, request.find, request.find.up))
                editorDialogs().notFound(q, request.find);
            break;
        case ReplaceAction::ReplaceAll:
            // A count of 0 means nothing matched, which is reported as not found.
            if (editorsearch::replaceAll(sci, request.find, request.replacement) == 0)
                editorDialogs().notFound(q, request.find);
            break;
        }
        notifySelection();
    }
}

// ---- Bookmarks -------------------------------------------------------------------------

void EditorControl::Impl::toggleBookmark()
{
    const long line = send(B::SCI_LINEFROMPOSITION, send(B::SCI_GETCURRENTPOS));
    // Only the margin marker's bit is tested; the line marker always follows it.
    if (send(B::SCI_MARKERGET, line) & (1 << BookmarkMarker)) {
        send(B::SCI_MARKERDELETE, line, BookmarkMarker);
        send(B::SCI_MARKERDELETE, line, BookmarkLineMarker);
    } else {
        send(B::SCI_MARKERADD, line, BookmarkMarker);
        send(B::SCI_MARKERADD, line, BookmarkLineMarker);
    }
}

void EditorControl::Impl::jumpToBookmark(bool next)
{
    const long line = send(B::SCI_LINEFROMPOSITION, send(B::SCI_GETCURRENTPOS));
    const long mask = 1 << BookmarkMarker;
    long target = next ? send(B::SCI_MARKERNEXT, line + 1, mask)
                       : send(B::SCI_MARKERPREVIOUS, line - 1, mask);
    // Past the last (or before the first) bookmark the search wraps round.
    if (target < 0)
        target = next ? send(B::SCI_MARKERNEXT, 0, mask)
                      : send(B::SCI_MARKERPREVIOUS, lineCount() - 1, mask);
    if (target < 0)
        return;
    send(B::SCI_GOTOLINE, target);
    send(B::SCI_CHOOSECARETX);
    send(B::SCI_SCROLLCARET);
}

// ---- Macros ----------------------------------------------------------------------------

void EditorControl::Impl::toggleMacroRecording()
{
    EditorGlobals& globals = EditorGlobals::instance();
    // There is one recording editor for the whole program, so this command stops recording in
    // whichever editor is recording, not only this one. An empty recording is not stored.
    if (EditorControl* recording = globals.recordingEditor()) {
        const QList<editormacros::MacroStep> steps = recording->d->recorder->stop();
        globals.setRecordingEditor(nullptr);
        if (!steps.isEmpty())
            globals.storeRecordedMacro(editormacros::encodeMacro(steps));
        return;
    }
    recorder->start();
    globals.setRecordingEditor(q);
}

void EditorControl::Impl::playMacroSlot(int slot)
{
    // Playing while recording would record the macro into itself.
    if (recorder->recording())
        return;
    const auto steps = editormacros::decodeMacro(EditorGlobals::instance().ExportMacro(slot));
    if (!steps || steps->isEmpty())
        return;
    // Before each step, the current length and line count are checked against what the step adds;
    // playMacro stops at the first step that would not fit.
    const auto fits = [this](const editormacros::Growth& growth) {
        return canGrow({send(B::SCI_GETLENGTH), send(B::SCI_GETLINECOUNT)}, {growth.bytes, growth.lineEnds});
    };
    if (!editormacros::playMacro(sci, *steps, fits))
        prompter().message(QStringLiteral("The macro was stopped: the text would outgrow the memory left."),
                           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Macro"));
    notifySelection();
}

// ---- Options dialog --------------------------------------------------------------------

void EditorControl::Impl::editOptions()
{
    EditorOptions options;
    // The dialog gets a copy of the settings, so cancelling changes nothing.
    options.colours = colours;
    options.font = font;
    options.numbering = numbering;
    options.numberingStart = numberingStart;
    options.numberingStyle = numberingStyle;
    options.leftMargin = leftMargin;
    options.selectionBounds = selectionBounds;
    options.lineTips = lineTips;
    if (!editorDialogs().editOptions(q, options))
        return;
    colours = options.colours;
    numbering = options.numbering;
    numberingStart = options.numberingStart;
    numberingStyle = options.numberingStyle;
    leftMargin = options.leftMargin;
    selectionBounds = options.selectionBounds;
    lineTips = options.lineTips;
    // SetFont comes last so that applyStyles, which it calls, sees the colours and options
    // assigned above.
    q->SetFont(options.font);   // applies the colours, margins and numbering too
}

} // namespace platform
