#include "platform/editor/EditorLexers.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace platform::editorlexers {

namespace {

using B = QsciScintillaBase;

bool isWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QList<QByteArray> words(const QString& list)
{
    QList<QByteArray> out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& w : list.split(blanks, Qt::SkipEmptyParts))
        out.append(w.toUtf8());
    return out;
}

void addRun(QList<DefinitionLexer::Run>& runs, int length, int style)
{
    if (length <= 0)
        return;
    if (!runs.isEmpty() && runs.last().style == style)
        runs.last().length += length;
    else
        runs.append({length, style});
}

constexpr int NormalState = 0;
constexpr int BlockCommentState = 1;
constexpr int InTagState = 2;

} // namespace

LanguageDefinition batariBasicDefinition()
{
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
    if (qobject_cast<DefinitionLexer*>(lexer)) {
        static const int table[DefinitionLexer::StyleCount] = {4, 14, 6, 8, 10, 16, 12, 18, 20, 22, 24};
        return style >= 0 && style < DefinitionLexer::StyleCount ? table[style] : 4;
    }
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

// ---- DefinitionLexer -------------------------------------------------------------------

DefinitionLexer::DefinitionLexer(const LanguageDefinition& definition, QObject* parent)
    : QsciLexerCustom(parent), name(definition.name.toUtf8()),
      caseSensitive(definition.caseSensitive), tagBased(definition.style == 1),
      prefixedNumbers(definition.prefixedNumbers)
{
    auto fill = [this](QSet<QByteArray>& set, const QString& list) {
        for (const QByteArray& w : words(list))
            set.insert(folded(w));
    };
    fill(keywords, definition.keywords);
    fill(scopeWords, definition.scopeBegin);
    fill(scopeWords, definition.scopeEnd);
    fill(tagElements, definition.tagElements);
    fill(tagAttributes, definition.tagAttributes);
    fill(tagEntities, definition.tagEntities);
    operators = words(definition.operators);
    std::sort(operators.begin(), operators.end(),
              [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
    for (const QString& marker : {definition.LineCommentMarker, definition.lineComment2}) {
        const QByteArray m = marker.trimmed().toUtf8();
        if (!m.isEmpty())
            lineComments.append(m);
    }
    blockStart = definition.blockCommentStart.trimmed().toUtf8();
    blockEnd = definition.blockCommentEnd.trimmed().toUtf8();
    for (const QByteArray& w : words(definition.stringDelimiters))
        stringDelimiters += w;
    const QByteArray esc = definition.escapeChar.trimmed().toUtf8();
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

QByteArray DefinitionLexer::folded(const QByteArray& word) const
{
    return caseSensitive ? word : word.toLower();
}

bool DefinitionLexer::markerAt(const QByteArray& s, int i, const QByteArray& marker) const
{
    const qsizetype n = marker.size();
    if (n == 0 || i + n > s.size())
        return false;
    const char* at = s.constData() + i;
    const bool same = caseSensitive ? std::memcmp(at, marker.constData(), size_t(n)) == 0
                                    : qstrnicmp(at, marker.constData(), size_t(n)) == 0;
    if (!same)
        return false;
    // A marker made of letters ("rem") is a word of its own, never the start of a longer one.
    if (isWordChar(marker.at(0))) {
        if (i > 0 && isWordChar(s.at(i - 1)))
            return false;
        const qsizetype after = i + n;
        if (after < s.size() && isWordChar(s.at(after)))
            return false;
    }
    return true;
}

int DefinitionLexer::operatorAt(const QByteArray& s, int i) const
{
    const qsizetype left = s.size() - i;
    for (const QByteArray& op : operators)
        if (op.size() <= left && std::memcmp(s.constData() + i, op.constData(), size_t(op.size())) == 0)
            return int(op.size());
    return 0;
}

bool DefinitionLexer::inList(const QSet<QByteArray>& set, const char* word, int length) const
{
    if (set.isEmpty())
        return false;
    if (caseSensitive)
        return set.contains(QByteArray::fromRawData(word, length));
    char buffer[64];
    if (length > int(sizeof buffer))
        return set.contains(QByteArray(word, length).toLower());
    for (int k = 0; k < length; ++k)
        buffer[k] = char(std::tolower(static_cast<unsigned char>(word[k])));
    return set.contains(QByteArray::fromRawData(buffer, length));
}

int DefinitionLexer::stringEnd(const QByteArray& s, int i) const
{
    const char delimiter = s.at(i);
    int j = i + 1;
    while (j < s.size()) {
        if (escape && s.at(j) == escape && j + 1 < s.size()) {
            j += 2;
            continue;
        }
        if (s.at(j) == delimiter)
            return j + 1;
        ++j;
    }
    return int(s.size());
}

QList<DefinitionLexer::Run> DefinitionLexer::styleLine(const QByteArray& line, int* state) const
{
    QList<Run> runs;
    if (tagBased)
        styleTagged(line, state, runs);
    else
        styleProcedural(line, state, runs);
    return runs;
}

void DefinitionLexer::styleProcedural(const QByteArray& s, int* state, QList<Run>& runs) const
{
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        if (*state == BlockCommentState) {
            const qsizetype k = blockEnd.isEmpty() ? -1 : s.indexOf(blockEnd, i);
            const int end = k < 0 ? n : int(k + blockEnd.size());
            addRun(runs, end - i, Comment);
            if (k >= 0)
                *state = NormalState;
            i = end;
            continue;
        }
        const char c = s.at(i);
        if (c == '\r' || c == '\n') {
            addRun(runs, 1, Default);
            ++i;
            continue;
        }
        if (!blockStart.isEmpty() && markerAt(s, i, blockStart)) {
            addRun(runs, int(blockStart.size()), Comment);
            i += int(blockStart.size());
            *state = BlockCommentState;
            continue;
        }
        const bool lineComment = std::any_of(lineComments.begin(), lineComments.end(),
                                             [&](const QByteArray& m) { return markerAt(s, i, m); });
        if (lineComment) {
            int end = n;
            while (end > i && (s.at(end - 1) == '\n' || s.at(end - 1) == '\r'))
                --end;
            addRun(runs, end - i, Comment);
            i = end;
            continue;
        }
        if (stringDelimiters.contains(c)) {
            const int end = stringEnd(s, i);
            addRun(runs, end - i, String);
            i = end;
            continue;
        }
        const bool wordStart = i == 0 || !isWordChar(s.at(i - 1));
        const char next = i + 1 < n ? s.at(i + 1) : 0;
        const bool prefixed = prefixedNumbers
                              && ((c == '$' && std::isxdigit(static_cast<unsigned char>(next)))
                                  || (c == '%' && (next == '0' || next == '1')));
        if (wordStart && (isDigit(c) || prefixed)) {
            int j = i + 1;
            while (j < n && (isWordChar(s.at(j)) || s.at(j) == '.'))
                ++j;
            addRun(runs, j - i, Number);
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            const char* word = s.constData() + i;
            const int style = inList(keywords, word, j - i)     ? Keyword
                              : inList(scopeWords, word, j - i) ? Scope
                                                                : Default;
            addRun(runs, j - i, style);
            i = j;
            continue;
        }
        if (const int len = operatorAt(s, i)) {
            addRun(runs, len, Operator);
            i += len;
            continue;
        }
        addRun(runs, 1, Default);
        ++i;
    }
}

void DefinitionLexer::styleTagged(const QByteArray& s, int* state, QList<Run>& runs) const
{
    const int n = int(s.size());
    const QByteArray commentStart = blockStart.isEmpty() ? QByteArray("<!--") : blockStart;
    const QByteArray commentEnd = blockEnd.isEmpty() ? QByteArray("-->") : blockEnd;
    auto nameEnd = [&](int j) {
        while (j < n && (isWordChar(s.at(j)) || s.at(j) == '-' || s.at(j) == ':' || s.at(j) == '.'))
            ++j;
        return j;
    };
    auto known = [&](const QSet<QByteArray>& set, const QByteArray& word) {
        return set.isEmpty() || inList(set, word.constData(), int(word.size()));
    };
    int i = 0;
    while (i < n) {
        if (*state == BlockCommentState) {
            const qsizetype k = s.indexOf(commentEnd, i);
            const int end = k < 0 ? n : int(k + commentEnd.size());
            addRun(runs, end - i, Comment);
            if (k >= 0)
                *state = NormalState;
            i = end;
            continue;
        }
        const char c = s.at(i);
        if (*state == InTagState) {
            if (c == '>' || (c == '/' && i + 1 < n && s.at(i + 1) == '>')) {
                const int len = c == '>' ? 1 : 2;
                addRun(runs, len, TagElement);
                i += len;
                *state = NormalState;
            } else if (stringDelimiters.contains(c) || c == '"' || c == '\'') {
                const int end = stringEnd(s, i);
                addRun(runs, end - i, String);
                i = end;
            } else if (isWordChar(c)) {
                const int end = nameEnd(i);
                addRun(runs, end - i, known(tagAttributes, s.mid(i, end - i)) ? TagAttribute : Default);
                i = end;
            } else {
                addRun(runs, 1, c == '=' ? Operator : Default);
                ++i;
            }
            continue;
        }
        if (s.mid(i, commentStart.size()) == commentStart) {
            addRun(runs, int(commentStart.size()), Comment);
            i += int(commentStart.size());
            *state = BlockCommentState;
            continue;
        }
        if (c == '<') {
            int j = i + 1;
            if (j < n && (s.at(j) == '/' || s.at(j) == '!' || s.at(j) == '?'))
                ++j;
            const int end = nameEnd(j);
            addRun(runs, end - i, known(tagElements, s.mid(j, end - j)) ? TagElement : TagText);
            i = end;
            *state = InTagState;
            continue;
        }
        if (c == '&') {
            int j = i + 1;
            while (j < n && (isWordChar(s.at(j)) || s.at(j) == '#'))
                ++j;
            if (j < n && s.at(j) == ';' && j > i + 1
                && known(tagEntities, s.mid(i + 1, j - i - 1))) {
                addRun(runs, j + 1 - i, TagEntity);
                i = j + 1;
                continue;
            }
        }
        addRun(runs, 1, TagText);
        ++i;
    }
}

namespace {

// Where the line starting at pos ends, its line end included. A lone CR ends a line as it does
// for the editor (a pasted sprite block has them), so a comment never runs on past one.
qsizetype lineEnd(const QByteArray& text, qsizetype pos)
{
    for (qsizetype i = pos; i < text.size(); ++i) {
        if (text.at(i) == '\n')
            return i + 1;
        if (text.at(i) == '\r')
            return i + 1 < text.size() && text.at(i + 1) == '\n' ? i + 2 : i + 1;
    }
    return text.size();
}

} // namespace

void DefinitionLexer::styleText(int start, int end)
{
    QsciScintilla* e = editor();
    if (!e || end <= start)
        return;
    const long length = e->SendScintilla(B::SCI_GETLENGTH);
    long line = e->SendScintilla(B::SCI_LINEFROMPOSITION, start);
    const long from = e->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    // Whole lines: the request is widened to the end of its last line.
    const long lastLine = e->SendScintilla(B::SCI_LINEFROMPOSITION, end - 1);
    const long lines = e->SendScintilla(B::SCI_GETLINECOUNT);
    const long to = lastLine + 1 < lines ? e->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine + 1)
                                         : length;
    QByteArray text(int(to - from), Qt::Uninitialized);
    e->SendScintilla(B::SCI_GETTEXTRANGE, from, to, text.data());
    int state = line > 0 ? int(e->SendScintilla(B::SCI_GETLINESTATE, line - 1)) : NormalState;
    startStyling(int(from));
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype next = lineEnd(text, pos);
        const QByteArray lineText = QByteArray::fromRawData(text.constData() + pos, next - pos);
        for (const Run& run : styleLine(lineText, &state))
            setStyling(run.length, run.style);
        e->SendScintilla(B::SCI_SETLINESTATE, line, state);
        pos = next;
        ++line;
    }
}

} // namespace platform::editorlexers
