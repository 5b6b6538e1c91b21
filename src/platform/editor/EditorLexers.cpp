/*
 * Picks the lexer that colours the editor's text by language name, and implements DefinitionLexer,
 * which colours text from a LanguageDefinition of keywords, operators, comment and string markers,
 * or tag lists. Scintilla asks for colours through styleText. colourFrom reads the text in pieces
 * of whole lines, styleLine colours each line as procedural code or as tags while carrying a state
 * from line to line, and the styles go back to Scintilla one piece at a time. When lineLocal()
 * holds, no state is kept: text above the view is only marked with a hidden indicator, and an
 * event filter colours marked text that is shown just before each paint.
 */
#include "platform/editor/EditorLexers.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QRegularExpression>
#include <QEvent>
#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::editorlexers {

namespace {

using B = QsciScintillaBase;

// Line states passed between lines through Scintilla's line state when states are kept: outside
// anything, inside an open block comment, inside an open tag.
constexpr int NormalState = 0;
constexpr int BlockCommentState = 1;
constexpr int InTagState = 2;

// Styles go to Scintilla in pieces of about this many bytes, whole lines each: one notice per
// piece instead of one per run of equal style.
constexpr long ChunkBytes = 64 * 1024;

// A line longer than this is drawn in the default style: colouring it would hold it twice more
// in memory, and its byte counts must stay ints.
constexpr long LongestColouredLine = 256L * 1024 * 1024;

// What a byte may start (DefinitionLexer::starts).
constexpr quint8 StartsOperator = 1;
// These are bits, so one byte may start several kinds. styleProcedural tries markers first, then
// strings, then numbers and words, then operators.
constexpr quint8 StartsMarker = 2;
constexpr quint8 StartsString = 4;

constexpr std::array<bool, 256> wordCharTable()
{
    // Bytes of 0x80 and above count as word bytes, so the UTF-8 bytes of a non-ASCII letter never
    // split a word.
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
                       || (c >= 'A' && c <= 'Z') || c == '_';
    return t;
}
constexpr std::array<bool, 256> kWordChars = wordCharTable();

bool isWordChar(char c)
{
    return kWordChars[static_cast<unsigned char>(c)];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

QList<QByteArray> words(const QString& list)
{
    // Splits a list separated by whitespace into UTF-8 words; runs of blanks give no empty words,
    // and WordSet refuses empty words anyway.
    QList<QByteArray> out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& w : list.split(blanks, Qt::SkipEmptyParts))
        out.append(w.toUtf8());
    return out;
}

void fill(char* styles, int from, int to, int style)
{
    // An empty or reversed range writes nothing.
    if (to > from)
        std::memset(styles + from, style, size_t(to - from));
}

// The length of the line at `s` (at most n bytes), its line end included, ending lines as
// Scintilla does: after a line feed, or after a carriage return not followed by one. A lone
// carriage return (a pasted sprite block has them) ends a line, so a comment never runs on.
int lineLength(const char* s, int n)
{
    for (int i = 0; i < n; ++i) {
        const char c = s[i];
        // Bytes above '\r' cannot end a line, so most bytes are passed over with one compare.
        if (static_cast<unsigned char>(c) > '\r')
            continue;
        if (c == '\n')
            return i + 1;
        // Examples: "a\r\nb" gives 3, "a\rb" gives 2, and text with no line end gives n.
        if (c == '\r')
            return i + 1 < n && s[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return n;
}

// Where the text of a line ends, before its line end.
int contentEnd(const char* s, int n)
{
    // Strips every trailing '\r' and '\n', so a line comment is coloured up to the line end but
    // not over it, and the line end stays Default.
    while (n > 0 && isLineEnd(s[n - 1]))
        --n;
    return n;
}

} // namespace

LanguageDefinition batariBasicDefinition()
{
    // Case-sensitive, with numbers allowed a '$' or '%' prefix, ";" and the word "rem" as line
    // comments and double-quoted strings; the double blank in the operator list splits to no empty
    // word.
    LanguageDefinition d;
    d.name = QStringLiteral("basic");
    d.keywords = QStringLiteral(
        "if then else goto gosub return for to step next dim const def let on end data sdata "
        "asm include includesfile inline set bank function pop drawscreen reboot rand "
        "and or not playfield pfcolors pfheights pfpixel pfhline pfvline pfscroll pfclear "
        "pfread player0 player1 player2 player3 player4 player5 player0color player1color "
        "player0x player0y player1x player1y player2x player2y player3x player3y player4x "
        "player4y player5x player5y player0height player1height player0pointerlo "
        "player0pointerhi player1pointerlo player1pointerhi missile0x missile0y "
        "missile0height missile1x missile1y missile1height ballx bally ballheight "
        "score scorecolor pfscore1 pfscore2 pfscorecolor lives lifecolor lifecounter "
        "statusbarlength statusbarcolor collision joy0up joy0down joy0left joy0right "
        "joy0fire joy1up joy1down joy1left joy1right joy1fire switchreset switchselect "
        "switchleftb switchrightb switchbw vblank kernel romsize smartbranching "
        "optimization pfres pfrowheight debug legacy noinlinedata superchip temp1 temp2 "
        "temp3 temp4 temp5 temp6 temp7 thisbank otherbank frame COLUP0 COLUP1 COLUPF COLUBK "
        "CTRLPF REFP0 REFP1 NUSIZ0 NUSIZ1 AUDV0 AUDV1 AUDC0 AUDC1 AUDF0 AUDF1 PF0 PF1 PF2 "
        "ENAM0 ENAM1 ENABL RESP0 RESP1 VDELP0 VDELP1 VDELBL HMP0 HMP1 HMM0 HMM1 HMBL "
        "SWCHA SWCHB INPT4 INPT5 CXCLR CXM0P CXM1P CXP0FB CXP1FB CXM0FB CXM1FB CXBLPF CXPPMM "
        "INTIM TIM64T WSYNC VSYNC VBLANK");
    d.operators = QStringLiteral("+ - * / = < > <= >= <> & | ^ ! ( ) [ ] { } : , . &&  || #");
    d.LineCommentMarker = QStringLiteral(";");
    d.lineComment2 = QStringLiteral("rem");
    d.stringDelimiters = QStringLiteral("\"");
    d.caseSensitive = true;
    d.prefixedNumbers = true;
    return d;
}

QsciLexer* createLexer(const QString& name, QObject* parent)
{
    // A language definition found under this name wins over the QScintilla lexers. Those are
    // matched case-insensitively, and any other name gets a DefinitionLexer with an empty
    // definition.
    if (const auto definition = EditorGlobals::instance().FindLanguageDefinition(name))
        return new DefinitionLexer(*definition, parent);
    const QString n = name.toLower();
    if (n == QLatin1String("c/c++"))
        return new QsciLexerCPP(parent);
    if (n == QLatin1String("java"))
        return new QsciLexerJava(parent);
    if (n == QLatin1String("pascal"))
        return new QsciLexerPascal(parent);
    if (n == QLatin1String("sql"))
        return new QsciLexerSQL(parent);
    if (n == QLatin1String("html"))
        return new QsciLexerHTML(parent);
    if (n == QLatin1String("xml"))
        return new QsciLexerXML(parent);
    return new DefinitionLexer(LanguageDefinition{}, parent);
}

int elementForStyle(QsciLexer* lexer, int style)
{
    // A DefinitionLexer style indexes a fixed table of element numbers, and an out-of-range style
    // gets the same number as style 0.
    if (qobject_cast<DefinitionLexer*>(lexer)) {
        static const int table[DefinitionLexer::StyleCount] = {4, 14, 6, 8, 10, 16, 12, 18, 20, 22, 24};
        return style >= 0 && style < DefinitionLexer::StyleCount ? table[style] : 4;
    }
    // For other lexers the style's description is searched for words in a fixed order, and the
    // first word found decides. For example, a description holding both "tag" and "attribute" gets
    // the attribute's number, and "Pre-processor" counts as a keyword through "processor".
    const QString d = lexer->description(style).toLower();
    if (d.contains(QLatin1String("comment")))
        return 14;
    if (d.contains(QLatin1String("entity")))
        return 20;
    if (d.contains(QLatin1String("attribute")))
        return 24;
    if (d.contains(QLatin1String("tag")))
        return 22;
    if (d.contains(QLatin1String("string")) || d.contains(QLatin1String("character"))
        || d.contains(QLatin1String("regular expression")))
        return 16;
    if (d.contains(QLatin1String("number")))
        return 6;
    if (d.contains(QLatin1String("keyword")) || d.contains(QLatin1String("processor")))
        return 8;
    if (d.contains(QLatin1String("operator")))
        return 10;
    return 4;
}

// ---- WordSet ---------------------------------------------------------------------------

quint32 WordSet::hash(const char* word, int length)
{
    quint32 h = 2166136261u;   // FNV-1a
    // Each byte is mixed in as unsigned, so bytes above 0x7F hash the same whatever the signedness
    // of char.
    for (int k = 0; k < length; ++k)
        h = (h ^ static_cast<unsigned char>(word[k])) * 16777619u;
    return h;
}

void WordSet::insert(const QByteArray& word)
{
    // Empty words are refused because an empty slot marks free space in the table, and a word
    // already there is not added twice.
    if (word.isEmpty() || contains(word.constData(), int(word.size())))
        return;
    // The table grows before it is more than half full. With 8 words in 16 slots, a 9th gives
    // (8+1)*2 = 18 > 16, so the words are rehashed into 32 slots. Sizes stay powers of two from
    // 16, so `& mask` picks a slot and probing always finds a free one.
    if ((count + 1) * 2 > table.size()) {
        const QList<QByteArray> old = std::exchange(table, QList<QByteArray>(qMax<qsizetype>(16, table.size() * 2)));
        // count restarts at 0 because each old word is inserted again and counted anew.
        count = 0;
        for (const QByteArray& w : old)
            if (!w.isEmpty())
                insert(w);
    }
    const qsizetype mask = table.size() - 1;
    qsizetype at = hash(word.constData(), int(word.size())) & mask;
    // Linear probing: the next slot is tried, wrapping past the end.
    while (!table[at].isEmpty())
        at = (at + 1) & mask;
    table[at] = word;
    ++count;
}

bool WordSet::contains(const char* word, int length) const
{
    // A set nothing was inserted into has no table, and its mask would be -1.
    if (table.isEmpty())
        return false;
    const qsizetype mask = table.size() - 1;
    // Probing stops at the first empty slot. Words are never removed, so a word not met before
    // that slot is not in the set.
    for (qsizetype at = hash(word, length) & mask; !table[at].isEmpty(); at = (at + 1) & mask) {
        const QByteArray& w = table[at];
        if (w.size() == length && std::memcmp(w.constData(), word, size_t(length)) == 0)
            return true;
    }
    return false;
}

// ---- DefinitionLexer -------------------------------------------------------------------

DefinitionLexer::DefinitionLexer(const LanguageDefinition& definition, QObject* parent)
    : QsciLexerCustom(parent), name(definition.name.toUtf8()),
      caseSensitive(definition.caseSensitive), tagBased(definition.style == 1),
      prefixedNumbers(definition.prefixedNumbers)
{
    // Words are stored folded to lower case when the language ignores case, and inList looks them
    // up folded the same way. The begin and end scope words share one set.
    auto fillSet = [this](WordSet& set, const QString& list) {
        for (const QByteArray& w : words(list))
            set.insert(folded(w));
    };
    fillSet(keywords, definition.keywords);
    fillSet(scopeWords, definition.scopeBegin);
    fillSet(scopeWords, definition.scopeEnd);
    fillSet(tagElements, definition.tagElements);
    fillSet(tagAttributes, definition.tagAttributes);
    fillSet(tagEntities, definition.tagEntities);
    // Operators are grouped by first byte, and that byte is flagged so styleProcedural calls
    // operatorAt only where an operator can start.
    for (const QByteArray& op : words(definition.operators)) {
        const auto first = static_cast<unsigned char>(op.at(0));
        operatorsByFirstByte[first].append(op);
        starts[first] |= StartsOperator;
    }
    // Longest first, so operatorAt matches "<=" rather than "<" followed by "=".
    for (QList<QByteArray>& ops : operatorsByFirstByte)
        std::sort(ops.begin(), ops.end(),
                  [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
    // When case is ignored, a marker's first byte is flagged in both cases, so "REM" is tried as
    // well as "rem".
    auto markStart = [this](const QByteArray& marker) {
        const auto first = static_cast<unsigned char>(marker.at(0));
        starts[first] |= StartsMarker;
        if (!caseSensitive) {
            starts[static_cast<unsigned char>(std::tolower(first))] |= StartsMarker;
            starts[static_cast<unsigned char>(std::toupper(first))] |= StartsMarker;
        }
    };
    for (const QString& marker : {definition.LineCommentMarker, definition.lineComment2}) {
        // Markers are trimmed and empty ones dropped, so a missing second line comment adds
        // nothing.
        const QByteArray m = marker.trimmed().toUtf8();
        if (!m.isEmpty()) {
            lineComments.append(m);
            markStart(m);
        }
    }
    blockStart = definition.blockCommentStart.trimmed().toUtf8();
    blockEnd = definition.blockCommentEnd.trimmed().toUtf8();
    // Only the block start is flagged; the end is searched for only while a line is in
    // BlockCommentState.
    if (!blockStart.isEmpty())
        markStart(blockStart);
    // Every character of every delimiter word opens a string, and stringEnd closes it at the same
    // character.
    for (const QByteArray& w : words(definition.stringDelimiters))
        for (const char c : w)
            starts[static_cast<unsigned char>(c)] |= StartsString;
    const QByteArray esc = definition.escapeChar.trimmed().toUtf8();
    // Only the escape's first byte is used; 0 means strings have no escape.
    escape = esc.isEmpty() ? 0 : esc.at(0);
}

const char* DefinitionLexer::language() const
{
    return name.isEmpty() ? "Text" : name.constData();
}

QString DefinitionLexer::description(int style) const
{
    static const char* const names[StyleCount] = {
        "Default", "Comment", "Number", "Keyword", "Operator", "String", "Scope keyword",
        "Tag text", "Tag entity", "Tag element", "Tag attribute"};
    return style >= 0 && style < StyleCount ? QString::fromLatin1(names[style]) : QString();
}

void DefinitionLexer::setEditor(QsciScintilla* newEditor)
{
    // The paint filter moves with the lexer. The old editor's viewport stops triggering
    // colourShownLines, and only a line-local lexer watches paints, since only it leaves text
    // marked as uncoloured. The indicator is set hidden so the marks never show.
    if (QsciScintilla* previous = editor())
        previous->viewport()->removeEventFilter(this);
    QsciLexerCustom::setEditor(newEditor);
    if (newEditor && lineLocal()) {
        newEditor->SendScintilla(B::SCI_INDICSETSTYLE, UncolouredIndicator, B::INDIC_HIDDEN);
        newEditor->viewport()->installEventFilter(this);
    }
}

bool DefinitionLexer::eventFilter(QObject* watched, QEvent* event)
{
    // Colouring runs before the paint is handled, so the marked lines are drawn with their colours
    // in that same paint.
    if (event->type() == QEvent::Paint)
        colourShownLines();
    return QsciLexerCustom::eventFilter(watched, event);
}

void DefinitionLexer::colourShownLines()
{
    // Before the view is drawn, shown text that was passed over while it lay above the view
    // (see styleText) is coloured: Scintilla takes it as coloured already. Text coloured since
    // carries no mark and is not coloured again, so a redraw costs no colouring, however long
    // the lines shown; an edited line Scintilla asks for itself.
    QsciScintilla* e = editor();
    const long endStyled = e->SendScintilla(B::SCI_GETENDSTYLED);
    const long first = e->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, e->SendScintilla(B::SCI_GETFIRSTVISIBLELINE));
    const long from = e->SendScintilla(B::SCI_POSITIONFROMLINE, first);
    // Nothing shown has been styled yet; Scintilla asks for that text itself through styleText.
    if (from >= endStyled)
        return;
    const long next = first + e->SendScintilla(B::SCI_LINESONSCREEN) + 2;   // after the last line shown
    const long end = next < e->SendScintilla(B::SCI_GETLINECOUNT) ? e->SendScintilla(B::SCI_POSITIONFROMLINE, next)
                                                                   : e->SendScintilla(B::SCI_GETLENGTH);
    // Only text that Scintilla already counts as styled is checked here; text past endStyled is
    // still requested by Scintilla.
    const long to = qMin(endStyled, end);
    const long uncoloured = firstUncoloured(from, to);
    if (uncoloured >= to)
        return;
    // styleRange starts at the start of the line holding the first mark, and colourFrom clears the
    // marks it colours over.
    styleRange(uncoloured, to);
    // Colouring moved Scintilla's styling position, and it can run past endStyled to a line end.
    // This sets the styled end back where it stood, so Scintilla's own requests go on from there.
    e->SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
}

long DefinitionLexer::firstUncoloured(long from, long to) const
{
    QsciScintilla* e = editor();
    // A mark at from means the uncoloured run starts right there.
    if (e->SendScintilla(B::SCI_INDICATORVALUEAT, UncolouredIndicator, from))
        return from;
    // The end of the unmarked run is where the next mark starts (0 when nothing is marked).
    const long next = e->SendScintilla(B::SCI_INDICATOREND, UncolouredIndicator, from);
    return next > from ? qMin(next, to) : to;
}

void DefinitionLexer::markUncoloured(long from, long to, bool uncoloured)
{
    if (to <= from)
        return;
    QsciScintilla* e = editor();
    // The current indicator is shared with the editor's other indicators, so it is saved and put
    // back around the fill.
    const long current = e->SendScintilla(B::SCI_GETINDICATORCURRENT);
    e->SendScintilla(B::SCI_SETINDICATORCURRENT, UncolouredIndicator);
    e->SendScintilla(uncoloured ? B::SCI_INDICATORFILLRANGE : B::SCI_INDICATORCLEARRANGE,
                     static_cast<unsigned long>(from), to - from);
    e->SendScintilla(B::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(current));
}

void DefinitionLexer::styleText(int start, int end)
{
    QsciScintilla* e = editor();
    if (!e || end <= start)
        return;
    if (lineLocal()) {
        // Nothing draws the lines above the first one shown; they are marked, and coloured
        // when drawn.
        const long firstShown = e->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, e->SendScintilla(B::SCI_GETFIRSTVISIBLELINE));
        const long shownFrom = e->SendScintilla(B::SCI_POSITIONFROMLINE, firstShown);
        if (start < shownFrom) {
            // Only the part above the view is marked; colourShownLines colours it if it scrolls
            // into view.
            markUncoloured(start, qMin<long>(end, shownFrom), true);
            if (end <= shownFrom) {
                // Telling Scintilla the range is styled keeps it from asking for the range again.
                e->SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(end), 0L);
                return;
            }
            start = int(shownFrom);
        }
        // Colouring restarts after the last plain blank before Scintilla's styled end, not at the
        // line start (see restartPoint).
        colourFrom(restartPoint(start, e->SendScintilla(B::SCI_GETENDSTYLED)), end);
        return;
    }
    // With line states kept, colouring always starts at a line start, so the previous line's state
    // applies.
    styleRange(start, end);
}

void DefinitionLexer::styleRange(long start, long end)
{
    QsciScintilla* e = editor();
    if (!e || end <= start)
        return;
    // The start is rounded back to the start of its line, since styleLine colours whole lines.
    colourFrom(e->SendScintilla(B::SCI_POSITIONFROMLINE, e->SendScintilla(B::SCI_LINEFROMPOSITION, start)), end);
}

long DefinitionLexer::restartPoint(long lineStart, long endStyled) const
{
    // Where a line's colours depend on that line alone, a blank coloured as plain text starts
    // nothing that goes on past it (strings and comments colour their blanks as their own), and
    // what follows it is coloured as at the start of a line. Colouring starts again after the
    // last such blank before the first byte Scintilla has no colours for, so a key typed on a
    // line of megabytes colours the few bytes after it instead of the line.
    QsciScintilla* e = editor();
    const long line = e->SendScintilla(B::SCI_LINEFROMPOSITION, lineStart);
    // Colouring restarts at the line start in three cases: nothing on the line before endStyled
    // has colours yet, the line is too long to be coloured at all, or a mark shows that part of it
    // was passed over.
    if (endStyled <= lineStart || e->SendScintilla(B::SCI_LINELENGTH, line) > LongestColouredLine
        || firstUncoloured(lineStart, endStyled) < endStyled)
        return lineStart;
    // Only the last ChunkBytes before endStyled are scanned, so the cost stays bounded however
    // long the line. Example: for a line starting at 1000 with endStyled 5000, and a Default blank
    // at 4990 with none after it, colouring restarts at 4991.
    const long from = qMax(lineStart, endStyled - ChunkBytes);
    const auto* text = reinterpret_cast<const char*>(e->SendScintilla(B::SCI_GETRANGEPOINTER, from, endStyled - from));
    for (long at = endStyled - from; at > 0; --at) {
        const char c = text[at - 1];
        if ((c == ' ' || c == '\t') && e->SendScintilla(B::SCI_GETSTYLEAT, from + at - 1) == Default)
            return from + at;
    }
    return lineStart;
}

void DefinitionLexer::colourFrom(long pos, long end)
{
    QsciScintilla* e = editor();
    const long length = e->SendScintilla(B::SCI_GETLENGTH);
    long line = e->SendScintilla(B::SCI_LINEFROMPOSITION, pos);
    const long from = pos;
    // to runs to the end of the line holding the last wanted byte, so every line is coloured
    // whole. Example: with end 150 inside a line covering 120..199 and more lines after it, to =
    // 200.
    const long lastLine = e->SendScintilla(B::SCI_LINEFROMPOSITION, qMin<long>(end, length) - 1);
    const long lines = e->SendScintilla(B::SCI_GETLINECOUNT);
    const long to = lastLine + 1 < lines ? e->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine + 1) : length;
    const bool keepStates = !lineLocal();
    // With states kept, colouring resumes in the state the previous line ended in; a line-local
    // lexer always starts in NormalState.
    int state = keepStates && line > 0 ? int(e->SendScintilla(B::SCI_GETLINESTATE, line - 1)) : NormalState;
    e->SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(pos), 0L);
    auto lineEndOf = [&](long l) { return l + 1 < lines ? e->SendScintilla(B::SCI_POSITIONFROMLINE, l + 1) : length; };
    while (pos < to) {
        const long lineEnd = lineEndOf(line);
        // A line longer than the limit from pos is styled Default in one call, and its state
        // passes on unchanged.
        if (lineEnd - pos > LongestColouredLine) {
            e->SendScintilla(B::SCI_SETSTYLING, static_cast<unsigned long>(lineEnd - pos), long(Default));
            if (keepStates)
                e->SendScintilla(B::SCI_SETLINESTATE, line, state);
            pos = lineEnd;
            ++line;
            continue;
        }
        // A piece of whole lines: up to the end of the line holding its last wanted byte, or up
        // to the start of that line when it is too long to colour.
        long pieceEnd = to;
        // Example: with 200 KiB left, the piece ends at the end of the line holding pos + 64 KiB.
        // If that line is over the limit and starts after pos, the piece stops at its start, so
        // the next pass styles that line Default.
        if (to - pos > ChunkBytes) {
            const long pieceLine = e->SendScintilla(B::SCI_LINEFROMPOSITION, pos + ChunkBytes);
            const long pieceLineStart = e->SendScintilla(B::SCI_POSITIONFROMLINE, pieceLine);
            const long pieceLineEnd = lineEndOf(pieceLine);
            pieceEnd = pieceLineEnd - pieceLineStart > LongestColouredLine && pieceLineStart > pos
                           ? pieceLineStart
                           : qMin(to, pieceLineEnd);
        }
        // The piece fits in an int: it is at most ChunkBytes plus one line no longer than
        // LongestColouredLine.
        const int size = int(pieceEnd - pos);
        text.resize(size + 1);   // and Scintilla's closing zero
        styles.resize(size);
        e->SendScintilla(B::SCI_GETTEXTRANGE, pos, pieceEnd, text.data());
        for (int at = 0; at < size;) {
            // Each line of the piece is coloured on its own; the state one line leaves is the
            // state the next line starts in.
            const int n = lineLength(text.constData() + at, size - at);
            styleLine(text.constData() + at, n, &state, styles.data() + at);
            // Only what carries from line to line: a change of line state redraws the view.
            if (keepStates)
                e->SendScintilla(B::SCI_SETLINESTATE, line, state);
            at += n;
            ++line;
        }
        // One call per piece writes its styles and advances Scintilla's styling position by size.
        e->SendScintilla(B::SCI_SETSTYLINGEX, static_cast<unsigned long>(size), styles.constData());
        pos = pieceEnd;
    }
    coloured += to - from;
    // The range now has colours, so its uncoloured marks are cleared; the check first skips the
    // clear when no mark is there.
    if (lineLocal() && firstUncoloured(from, to) < to)
        markUncoloured(from, to, false);
}

void DefinitionLexer::styleLine(const char* s, int n, int* state, char* out) const
{
    if (tagBased)
        styleTagged(s, n, state, out);
    else
        styleProcedural(s, n, state, out);
}

QByteArray DefinitionLexer::folded(const QByteArray& word) const
{
    return caseSensitive ? word : word.toLower();
}

bool DefinitionLexer::markerAt(const char* s, int n, int i, const QByteArray& marker) const
{
    const int m = int(marker.size());
    if (m == 0 || i + m > n)
        return false;
    // Case-insensitive markers are compared with qstrnicmp, so "REM" and "Rem" match "rem".
    const bool same = caseSensitive ? std::memcmp(s + i, marker.constData(), size_t(m)) == 0
                                    : qstrnicmp(s + i, marker.constData(), size_t(m)) == 0;
    if (!same)
        return false;
    // A marker made of letters ("rem") is a word of its own, never the start of a longer one.
    if (isWordChar(marker.at(0))) {
        if (i > 0 && isWordChar(s[i - 1]))
            return false;
        if (i + m < n && isWordChar(s[i + m]))
            return false;
    }
    return true;
}

int DefinitionLexer::lineCommentAt(const char* s, int n, int i) const
{
    // The first marker that matches wins. The result is its length, or 0 when none matches, so
    // callers use it as a truth test.
    for (const QByteArray& marker : lineComments)
        if (markerAt(s, n, i, marker))
            return int(marker.size());
    return 0;
}

int DefinitionLexer::operatorAt(const char* s, int n, int i) const
{
    // Because each bucket is sorted longest first, the first operator that fits is the longest
    // one; the bounds check keeps memcmp inside the line.
    for (const QByteArray& op : operatorsByFirstByte[static_cast<unsigned char>(s[i])])
        if (i + op.size() <= n && std::memcmp(s + i, op.constData(), size_t(op.size())) == 0)
            return int(op.size());
    return 0;
}

bool DefinitionLexer::inList(const WordSet& set, const char* word, int length) const
{
    if (set.isEmpty())
        return false;
    if (caseSensitive)
        return set.contains(word, length);
    // When case is ignored, the word is lowered into a 64-byte stack buffer to match the folded
    // set; a longer word takes a heap copy instead.
    char buffer[64];
    if (length > int(sizeof buffer)) {
        const QByteArray lower = QByteArray(word, length).toLower();
        return set.contains(lower.constData(), length);
    }
    for (int k = 0; k < length; ++k)
        buffer[k] = char(std::tolower(static_cast<unsigned char>(word[k])));
    return set.contains(buffer, length);
}

int DefinitionLexer::stringEnd(const char* s, int n, int i) const
{
    // A string ends at its closing delimiter or, unclosed, at the end of its line.
    const char delimiter = s[i];
    int j = i + 1;
    while (j < n && !isLineEnd(s[j])) {
        // An escape skips the byte after it unless that byte ends the line. With '\' as the
        // escape, the quote in \" does not close the string.
        if (escape && s[j] == escape && j + 1 < n && !isLineEnd(s[j + 1])) {
            j += 2;
            continue;
        }
        if (s[j] == delimiter)
            return j + 1;
        ++j;
    }
    // An unclosed string stops at the first line-end byte, which is then styled Default.
    return j;
}

void DefinitionLexer::styleProcedural(const char* s, int n, int* state, char* out) const
{
    int i = 0;
    while (i < n) {
        if (*state == BlockCommentState) {
            // With no end marker, or none on this line, the rest of the line is comment and
            // BlockCommentState carries on to the next line.
            const qsizetype k = blockEnd.isEmpty() ? -1 : QByteArrayView(s + i, n - i).indexOf(blockEnd);
            const int end = k < 0 ? n : i + int(k + blockEnd.size());
            fill(out, i, end, Comment);
            if (k >= 0)
                *state = NormalState;
            i = end;
            continue;
        }
        const char c = s[i];
        if (isLineEnd(c)) {
            out[i++] = Default;
            continue;
        }
        const quint8 kind = starts[static_cast<unsigned char>(c)];
        if (kind & StartsMarker) {
            // The block start is tried before the line comments, so a line comment marker that is
            // a prefix of the block marker cannot take it.
            if (markerAt(s, n, i, blockStart)) {
                const int end = i + int(blockStart.size());
                fill(out, i, end, Comment);
                i = end;
                *state = BlockCommentState;
                continue;
            }
            if (lineCommentAt(s, n, i)) {
                // A line comment runs to the end of the line's content, leaving the line end to be
                // styled Default.
                const int end = contentEnd(s, n);
                fill(out, i, end, Comment);
                i = end;
                continue;
            }
        }
        if (kind & StartsString) {
            const int end = stringEnd(s, n, i);
            fill(out, i, end, String);
            i = end;
            continue;
        }
        // Numbers start only at a word start. In "a$1F" nothing is a number, while "$1F", "%0101"
        // and "1.5" are, each running over word bytes and dots.
        const bool wordStart = i == 0 || !isWordChar(s[i - 1]);
        const char next = i + 1 < n ? s[i + 1] : 0;
        const bool prefixed = prefixedNumbers
                              && ((c == '$' && std::isxdigit(static_cast<unsigned char>(next)))
                                  || (c == '%' && (next == '0' || next == '1')));
        if (wordStart && (isDigit(c) || prefixed)) {
            int j = i + 1;
            while (j < n && (isWordChar(s[j]) || s[j] == '.'))
                ++j;
            fill(out, i, j, Number);
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            // A word in both lists is coloured as a keyword.
            const int style = inList(keywords, s + i, j - i)     ? Keyword
                              : inList(scopeWords, s + i, j - i) ? Scope
                                                                 : Default;
            fill(out, i, j, style);
            i = j;
            continue;
        }
        if (kind & StartsOperator) {
            if (const int len = operatorAt(s, n, i)) {
                fill(out, i, i + len, Operator);
                i += len;
                continue;
            }
        }
        out[i++] = Default;
    }
}

void DefinitionLexer::styleTagged(const char* s, int n, int* state, char* out) const
{
    static const QByteArray htmlCommentStart("<!--"), htmlCommentEnd("-->");
    // The definition's block markers serve as comment markers, and HTML's are used when none are
    // given.
    const QByteArray& commentStart = blockStart.isEmpty() ? htmlCommentStart : blockStart;
    const QByteArray& commentEnd = blockEnd.isEmpty() ? htmlCommentEnd : blockEnd;
    auto nameEnd = [&](int j) {
        while (j < n && (isWordChar(s[j]) || s[j] == '-' || s[j] == ':' || s[j] == '.'))
            ++j;
        return j;
    };
    auto known = [&](const WordSet& set, int from, int to) {
        // An empty word list accepts every name, so a definition without tag lists colours every
        // tag name, attribute and entity.
        return set.isEmpty() || inList(set, s + from, to - from);
    };
    int i = 0;
    while (i < n) {
        if (*state == BlockCommentState) {
            const qsizetype k = QByteArrayView(s + i, n - i).indexOf(commentEnd);
            const int end = k < 0 ? n : i + int(k + commentEnd.size());
            fill(out, i, end, Comment);
            if (k >= 0)
                *state = NormalState;
            i = end;
            continue;
        }
        const char c = s[i];
        if (*state == InTagState) {
            // Inside a tag, only '>' or "/>" closes it; until then the state carries over to
            // following lines when states are kept.
            if (c == '>' || (c == '/' && i + 1 < n && s[i + 1] == '>')) {
                const int len = c == '>' ? 1 : 2;
                fill(out, i, i + len, TagElement);
                i += len;
                *state = NormalState;
            } else if ((starts[static_cast<unsigned char>(c)] & StartsString) || c == '"' || c == '\'') {
                const int end = stringEnd(s, n, i);
                fill(out, i, end, String);
                i = end;
            } else if (isWordChar(c)) {
                const int end = nameEnd(i);
                fill(out, i, end, known(tagAttributes, i, end) ? TagAttribute : Default);
                i = end;
            } else {
                // Only '=' counts as an operator inside a tag; other bytes are Default.
                out[i] = char(c == '=' ? Operator : Default);
                ++i;
            }
            continue;
        }
        if (QByteArrayView(s + i, n - i).startsWith(commentStart)) {
            fill(out, i, i + int(commentStart.size()), Comment);
            i += int(commentStart.size());
            *state = BlockCommentState;
            continue;
        }
        // A tag opens at '<', with an optional '/', '!' or '?'. Its name is made of word bytes,
        // '-', ':' and '.', and is coloured as an element only when known; the '<' takes the same
        // style as the name.
        if (c == '<') {
            int j = i + 1;
            if (j < n && (s[j] == '/' || s[j] == '!' || s[j] == '?'))
                ++j;
            const int end = nameEnd(j);
            fill(out, i, end, known(tagElements, j, end) ? TagElement : TagText);
            i = end;
            *state = InTagState;
            continue;
        }
        if (c == '&') {
            int j = i + 1;
            while (j < n && (isWordChar(s[j]) || s[j] == '#'))
                ++j;
            // An entity needs at least one name byte and a closing ';', as in "&amp;"; otherwise
            // the '&' falls through to tag text.
            if (j < n && s[j] == ';' && j > i + 1 && known(tagEntities, i + 1, j)) {
                fill(out, i, j + 1, TagEntity);
                i = j + 1;
                continue;
            }
        }
        out[i++] = TagText;
    }
}

} // namespace platform::editorlexers
