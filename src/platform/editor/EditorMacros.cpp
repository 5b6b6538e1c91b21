#include "platform/editor/EditorMacros.h"

#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

#include "platform/LineEnds.h"
#include "platform/editor/EditorSearch.h"

namespace platform::editormacros {

namespace {

using B = QsciScintillaBase;

const QByteArray kHeader = "QVMACRO 1";

// Actions whose lParam is a text. ADDTEXT and APPENDTEXT give its length in wParam.
const QSet<unsigned int>& textActions()
{
    static const QSet<unsigned int> set = {B::SCI_REPLACESEL, B::SCI_ADDTEXT, B::SCI_INSERTTEXT,
                                           B::SCI_APPENDTEXT, B::SCI_SEARCHNEXT,
                                           B::SCI_SEARCHPREV};
    return set;
}

// The editor's recordable actions that take plain numbers.
const QSet<unsigned int>& plainActions()
{
    static const QSet<unsigned int> set = {
        B::SCI_CUT, B::SCI_COPY, B::SCI_PASTE, B::SCI_CLEAR, B::SCI_CLEARALL, B::SCI_SELECTALL,
        B::SCI_GOTOLINE, B::SCI_GOTOPOS, B::SCI_SEARCHANCHOR, B::SCI_LINEDOWN,
        B::SCI_LINEDOWNEXTEND, B::SCI_PARADOWN, B::SCI_PARADOWNEXTEND, B::SCI_LINEUP,
        B::SCI_LINEUPEXTEND, B::SCI_PARAUP, B::SCI_PARAUPEXTEND, B::SCI_CHARLEFT,
        B::SCI_CHARLEFTEXTEND, B::SCI_CHARRIGHT, B::SCI_CHARRIGHTEXTEND, B::SCI_WORDLEFT,
        B::SCI_WORDLEFTEXTEND, B::SCI_WORDRIGHT, B::SCI_WORDRIGHTEXTEND, B::SCI_WORDPARTLEFT,
        B::SCI_WORDPARTLEFTEXTEND, B::SCI_WORDPARTRIGHT, B::SCI_WORDPARTRIGHTEXTEND,
        B::SCI_WORDLEFTEND, B::SCI_WORDLEFTENDEXTEND, B::SCI_WORDRIGHTEND,
        B::SCI_WORDRIGHTENDEXTEND, B::SCI_HOME, B::SCI_HOMEEXTEND, B::SCI_LINEEND,
        B::SCI_LINEENDEXTEND, B::SCI_HOMEWRAP, B::SCI_HOMEWRAPEXTEND, B::SCI_LINEENDWRAP,
        B::SCI_LINEENDWRAPEXTEND, B::SCI_DOCUMENTSTART, B::SCI_DOCUMENTSTARTEXTEND,
        B::SCI_DOCUMENTEND, B::SCI_DOCUMENTENDEXTEND, B::SCI_STUTTEREDPAGEUP,
        B::SCI_STUTTEREDPAGEUPEXTEND, B::SCI_STUTTEREDPAGEDOWN, B::SCI_STUTTEREDPAGEDOWNEXTEND,
        B::SCI_PAGEUP, B::SCI_PAGEUPEXTEND, B::SCI_PAGEDOWN, B::SCI_PAGEDOWNEXTEND,
        B::SCI_EDITTOGGLEOVERTYPE, B::SCI_CANCEL, B::SCI_DELETEBACK, B::SCI_TAB, B::SCI_BACKTAB,
        B::SCI_FORMFEED, B::SCI_VCHOME, B::SCI_VCHOMEEXTEND, B::SCI_VCHOMEWRAP,
        B::SCI_VCHOMEWRAPEXTEND, B::SCI_DELWORDLEFT, B::SCI_DELWORDRIGHT,
        B::SCI_DELWORDRIGHTEND, B::SCI_DELLINELEFT, B::SCI_DELLINERIGHT, B::SCI_LINECOPY,
        B::SCI_LINECUT, B::SCI_LINEDELETE, B::SCI_LINETRANSPOSE, B::SCI_LINEDUPLICATE,
        B::SCI_LOWERCASE, B::SCI_UPPERCASE, B::SCI_LINESCROLLDOWN, B::SCI_LINESCROLLUP,
        B::SCI_DELETEBACKNOTLINE, B::SCI_HOMEDISPLAY, B::SCI_HOMEDISPLAYEXTEND,
        B::SCI_LINEENDDISPLAY, B::SCI_LINEENDDISPLAYEXTEND, B::SCI_SETSELECTIONMODE,
        B::SCI_LINEDOWNRECTEXTEND, B::SCI_LINEUPRECTEXTEND, B::SCI_CHARLEFTRECTEXTEND,
        B::SCI_CHARRIGHTRECTEXTEND, B::SCI_HOMERECTEXTEND, B::SCI_VCHOMERECTEXTEND,
        B::SCI_LINEENDRECTEXTEND, B::SCI_PAGEUPRECTEXTEND, B::SCI_PAGEDOWNRECTEXTEND,
        B::SCI_SELECTIONDUPLICATE, B::SCI_COPYALLOWLINE, B::SCI_VERTICALCENTRECARET,
        B::SCI_MOVESELECTEDLINESUP, B::SCI_MOVESELECTEDLINESDOWN, B::SCI_SCROLLTOSTART,
        B::SCI_SCROLLTOEND, B::SCI_NEWLINE};
    return set;
}

long send(QsciScintilla* sci, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return sci->SendScintilla(message, wParam, lParam);
}

// The bytes the selections hold, and those of the lines their carets stand on.
struct Selections {
    qint64 count = 0;
    qint64 bytes = 0;
    qint64 caretLineBytes = 0;
    qint64 lines = 0;   // lines the selections reach into
};

Selections selectionsOf(QsciScintilla* sci)
{
    Selections all;
    all.count = send(sci, B::SCI_GETSELECTIONS);
    for (long n = 0; n < all.count; ++n) {
        const long start = send(sci, B::SCI_GETSELECTIONNSTART, n);
        const long end = send(sci, B::SCI_GETSELECTIONNEND, n);
        const long caretLine = send(sci, B::SCI_LINEFROMPOSITION, send(sci, B::SCI_GETSELECTIONNCARET, n));
        all.bytes += end - start;
        all.caretLineBytes += send(sci, B::SCI_LINELENGTH, caretLine);
        all.lines += send(sci, B::SCI_LINEFROMPOSITION, end) - send(sci, B::SCI_LINEFROMPOSITION, start) + 1;
    }
    return all;
}

// The most bytes and line ends a step can add to the text (it may add none).
Growth mostGrowth(QsciScintilla* sci, const MacroStep& step)
{
    if (step.hasText) {
        if (step.message == B::SCI_SEARCHNEXT || step.message == B::SCI_SEARCHPREV)
            return {};
        return {step.text.size(), countLineEnds(step.text)};
    }
    constexpr qint64 LineEnd = 2;
    switch (step.message) {
    case B::SCI_PASTE: {
        // The clipboard's text, each character up to three bytes and each line end given the
        // document's; a block copied as a rectangle goes in line by line at the caret's column,
        // lines too short for it filled up with blanks.
        const QString clip = QGuiApplication::clipboard()->text();
        const long caret = send(sci, B::SCI_GETCURRENTPOS);
        const long column = caret - send(sci, B::SCI_POSITIONFROMLINE, send(sci, B::SCI_LINEFROMPOSITION, caret));
        const qint64 lineEnds = countLineEnds(clip);
        return {qint64(clip.size()) * 3 + (clip.count(u'\n') + 1) * (column + LineEnd), lineEnds};
    }
    case B::SCI_SELECTIONDUPLICATE:
    case B::SCI_LINEDUPLICATE: {
        // Each selection, or the line its caret is on when it is empty.
        const Selections selections = selectionsOf(sci);
        return {selections.bytes + selections.caretLineBytes + selections.count * LineEnd, selections.lines};
    }
    case B::SCI_UPPERCASE:
    case B::SCI_LOWERCASE:
        return {selectionsOf(sci).bytes, 0};
    case B::SCI_TAB: {
        // Each line a selection reaches into indented, or a tab at each caret.
        const Selections selections = selectionsOf(sci);
        return {(selections.lines + selections.count) * qMax(send(sci, B::SCI_GETINDENT), send(sci, B::SCI_GETTABWIDTH)), 0};
    }
    case B::SCI_NEWLINE:
    case B::SCI_FORMFEED: {
        const long carets = send(sci, B::SCI_GETSELECTIONS);
        return {carets * LineEnd, carets};
    }
    case B::SCI_MOVESELECTEDLINESUP:
    case B::SCI_MOVESELECTEDLINESDOWN:
    case B::SCI_LINETRANSPOSE:
        return {LineEnd, 1};
    default:
        return {};
    }
}

// The step with the position it carries held to the text: past the end it goes to the end,
// inside a character to the character's start. Scintilla would stop the program on it.
MacroStep heldToText(QsciScintilla* sci, MacroStep step)
{
    if (step.message != B::SCI_INSERTTEXT && step.message != B::SCI_GOTOPOS)
        return step;
    const long length = send(sci, B::SCI_GETLENGTH);
    const long position = long(qMin<qulonglong>(step.wParam, qulonglong(length)));
    step.wParam = static_cast<unsigned long>(position < length ? send(sci, B::SCI_POSITIONBEFORE, position + 1)
                                                               : position);
    return step;
}

void play(QsciScintilla* sci, const MacroStep& s)
{
    if (s.hasText) {
        QByteArray text = s.text;   // keeps a terminating zero for the editor
        unsigned long wParam = s.wParam;
        if (s.message == B::SCI_ADDTEXT || s.message == B::SCI_APPENDTEXT)
            wParam = static_cast<unsigned long>(text.size());
        sci->SendScintilla(s.message, wParam, text.constData());
    } else {
        sci->SendScintilla(s.message, s.wParam, s.lParam);
    }
}

// One undoable action for as long as it lives, however the macro ends.
class UndoAction {
public:
    explicit UndoAction(QsciScintilla* sci) : sci(sci) { send(sci, B::SCI_BEGINUNDOACTION); }
    ~UndoAction() { send(sci, B::SCI_ENDUNDOACTION); }
    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

private:
    QsciScintilla* sci;
};

std::optional<qint64> parseNumber(const QByteArray& token)
{
    bool ok = false;
    const qint64 n = token.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

bool isRecordable(unsigned int message, bool* carriesText)
{
    const bool text = textActions().contains(message);
    if (carriesText)
        *carriesText = text;
    return text || plainActions().contains(message);
}

bool isPlayable(const MacroStep& step)
{
    bool carriesText = false;
    if (!isRecordable(step.message, &carriesText) || carriesText != step.hasText)
        return false;
    // A search step carries its search flags. Only those of Find are taken: a regular
    // expression from a file could run the editor's recursive matcher off the end of the stack.
    if (step.message == B::SCI_SEARCHNEXT || step.message == B::SCI_SEARCHPREV)
        return editorsearch::isFindFlags(step.wParam);
    return true;
}

QByteArray encodeMacro(const QList<MacroStep>& steps)
{
    QByteArray out = kHeader + '\n';
    for (const MacroStep& s : steps) {
        out += QByteArray::number(s.message) + ' ' + QByteArray::number(qulonglong(s.wParam)) + ' ';
        if (s.hasText)
            out += '=' + s.text.toHex();
        else
            out += QByteArray::number(qlonglong(s.lParam));
        out += '\n';
    }
    return out;
}

std::optional<QList<MacroStep>> decodeMacro(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return std::nullopt;
    QList<MacroStep> steps;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> tokens = lines[i].split(' ');
        if (tokens.size() != 3)
            return std::nullopt;
        const auto message = parseNumber(tokens[0]);
        const auto wParam = parseNumber(tokens[1]);
        if (!message || !wParam || *message < 0 || *wParam < 0)
            return std::nullopt;
        MacroStep step;
        step.message = unsigned(*message);
        step.wParam = static_cast<unsigned long>(*wParam);
        step.hasText = tokens[2].startsWith('=');
        if (step.hasText) {
            const QByteArray hex = tokens[2].mid(1);
            const QByteArray text = QByteArray::fromHex(hex);
            if (text.toHex() != hex)
                return std::nullopt;
            step.text = text;
        } else {
            const auto lParam = parseNumber(tokens[2]);
            if (!lParam)
                return std::nullopt;
            step.lParam = long(*lParam);
        }
        if (!isPlayable(step))
            return std::nullopt;
        steps.append(step);
    }
    return steps;
}

MacroRecorder::MacroRecorder(QsciScintilla* sci, QObject* parent) : QObject(parent), sci(sci)
{
    connect(sci, &QsciScintillaBase::SCN_MACRORECORD, this,
            [this](unsigned int m, unsigned long w, void* l) { record(m, w, l); });
}

void MacroRecorder::start()
{
    steps.clear();
    active = true;
    sci->SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
}

QList<MacroStep> MacroRecorder::stop()
{
    if (active)
        sci->SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
    active = false;
    return std::exchange(steps, {});
}

void MacroRecorder::record(unsigned int message, unsigned long wParam, void* lParam)
{
    if (!active)
        return;
    bool carriesText = false;
    if (!isRecordable(message, &carriesText))
        return;
    MacroStep step;
    step.message = message;
    step.wParam = wParam;
    if (carriesText) {
        step.hasText = true;
        const char* text = static_cast<const char*>(lParam);
        if (text) {
            const bool counted = message == B::SCI_ADDTEXT || message == B::SCI_APPENDTEXT;
            step.text = counted ? QByteArray(text, qsizetype(wParam)) : QByteArray(text);
        }
    } else {
        step.lParam = long(reinterpret_cast<intptr_t>(lParam));
    }
    if (isPlayable(step))
        steps.append(step);
}

bool playMacro(QsciScintilla* sci, const QList<MacroStep>& steps,
               const std::function<bool(const Growth&)>& fits)
{
    // The memory left is looked up (in files of the system) once the steps not yet checked
    // could add this much, not at each letter a macro types.
    constexpr qint64 CheckedGrowth = 64 * 1024;
    const UndoAction action(sci);
    Growth unchecked;
    for (const MacroStep& step : steps) {
        if (!isPlayable(step))
            continue;
        const Growth growth = mostGrowth(sci, step);
        unchecked.bytes += growth.bytes;
        unchecked.lineEnds += growth.lineEnds;
        if (unchecked.bytes >= CheckedGrowth) {
            if (fits && !fits(unchecked))
                return false;
            unchecked = {};
        }
        play(sci, heldToText(sci, step));
    }
    return true;
}

} // namespace platform::editormacros
