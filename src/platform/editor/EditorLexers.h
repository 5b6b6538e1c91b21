#pragma once
// Colouring: a lexer of our own driven by a language definition (as a .lng record gives it),
// the built-in batari Basic definition, and QScintilla's own lexers for the other built-in
// language names.
//
// Our lexer colours what is shown. Where a line's colours depend on that line alone (no block
// comments, not tag-based: batari Basic among them), the lines above the first one shown are
// not coloured until they are drawn, so a jump anywhere in a large text costs the lines on
// screen. The text so passed over carries a hidden mark, which Scintilla keeps in place through
// edits; before each drawing the shown lines still marked are coloured, and no others, so a
// redraw of lines already coloured (a line of megabytes among them) colours nothing, and an
// edited line is coloured again from the last plain blank before the edit. Otherwise each line
// keeps the state it ends in, and colouring restarts from the first line Scintilla has no
// styles for.
#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QList>
#include <array>

#include "platform/editor/EditorGlobals.h"

namespace platform::editorlexers {

// The definition registered as "basic": batari Basic's statements and keywords, "rem" and ";"
// comments, and $/% numbers.
LanguageDefinition batariBasicDefinition();

// The lexer for a language name (matched ignoring case): a registered definition first, then
// "c/c++", "java", "pascal", "sql", "html", "xml"; any other name colours nothing.
QsciLexer* createLexer(const QString& name, QObject* parent);

// The colour element (4, 6, ... 24) whose foreground draws a style of the lexer; the element
// after it is the style's background.
int elementForStyle(QsciLexer* lexer, int style);

// Words looked up by their bytes. The lexer looks up every word of the text it colours, and a
// QSet's seeded hash made that a fifth of the time it takes to open a long line.
class WordSet {
public:
    void insert(const QByteArray& word);
    bool contains(const char* word, int length) const;
    bool isEmpty() const { return count == 0; }

private:
    static quint32 hash(const char* word, int length);
    QList<QByteArray> table;   // open addressing, a power of two of them; empty ones are free
    int count = 0;
};

class DefinitionLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum Style {
        Default = 0, Comment, Number, Keyword, Operator, String, Scope, TagText, TagEntity,
        TagElement, TagAttribute, StyleCount
    };
    // The hidden indicator that marks text passed over uncoloured (see styleText).
    static constexpr int UncolouredIndicator = 9;

    explicit DefinitionLexer(const LanguageDefinition& definition, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    void setEditor(QsciScintilla* editor) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Scintilla's request: styles up to `end`, from the first line it has none for.
    void styleText(int start, int end) override;
    // Colours every line from the one holding `start` to the one holding `end - 1`, shown or
    // not (printing, and tests that read styles).
    void styleRange(long start, long end);
    // True when a line's colours depend on that line alone.
    bool lineLocal() const { return !tagBased && blockStart.isEmpty(); }
    // The bytes coloured so far, a byte coloured twice counted twice.
    qint64 colouredBytes() const { return coloured; }

private:
    // Colours one line, its line end included: a style per byte into `styles`. `state` comes
    // from the line before and leaves as the state at the line's end.
    void styleLine(const char* s, int n, int* state, char* styles) const;
    void styleProcedural(const char* s, int n, int* state, char* styles) const;
    void styleTagged(const char* s, int n, int* state, char* styles) const;
    bool markerAt(const char* s, int n, int i, const QByteArray& marker) const;
    int lineCommentAt(const char* s, int n, int i) const;
    int operatorAt(const char* s, int n, int i) const;
    bool inList(const WordSet& set, const char* word, int length) const;
    int stringEnd(const char* s, int n, int i) const;
    QByteArray folded(const QByteArray& word) const;
    void colourShownLines();
    // Colours from `pos`, the start of a line or a restartPoint, to the end of the line holding
    // `end - 1`.
    void colourFrom(long pos, long end);
    // Where colouring may start again on the line starting at `lineStart`, whose bytes up to
    // `endStyled` keep their colours: a point after a plain blank, or the line's start.
    long restartPoint(long lineStart, long endStyled) const;
    // The first marked position in [from, to), or `to`.
    long firstUncoloured(long from, long to) const;
    void markUncoloured(long from, long to, bool uncoloured);

    QByteArray name;
    bool caseSensitive;
    bool tagBased;
    bool prefixedNumbers;
    WordSet keywords, scopeWords, tagElements, tagAttributes, tagEntities;
    // What a byte may start, looked up once per character instead of trying every operator and
    // marker in turn.
    std::array<quint8, 256> starts{};
    std::array<QList<QByteArray>, 256> operatorsByFirstByte;   // longest first
    QList<QByteArray> lineComments;
    QByteArray blockStart, blockEnd;
    char escape = 0;
    // Reused from one request to the next: colouring allocates nothing per line.
    QByteArray text, styles;
    qint64 coloured = 0;
};

} // namespace platform::editorlexers
