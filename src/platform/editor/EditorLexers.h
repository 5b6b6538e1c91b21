#pragma once
// Colouring: a lexer of our own driven by a language definition (as a .lng record gives it),
// the built-in batari Basic definition, and QScintilla's own lexers for the other built-in
// language names.
//
// Our lexer colours what is shown. Where a line's colours depend on that line alone (no block
// comments, not tag-based: batari Basic among them), the lines above the first one shown are
// not coloured until they are drawn, so a jump anywhere in a large text costs the lines on
// screen; the shown lines are coloured again before each drawing, which catches lines coloured
// never or before an edit made while they were out of sight. Otherwise each line keeps the state
// it ends in, and colouring restarts from the first line Scintilla has no styles for.
#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QList>
#include <QSet>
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

class DefinitionLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum Style {
        Default = 0, Comment, Number, Keyword, Operator, String, Scope, TagText, TagEntity,
        TagElement, TagAttribute, StyleCount
    };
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

private:
    // Colours one line, its line end included: a style per byte into `styles`. `state` comes
    // from the line before and leaves as the state at the line's end.
    void styleLine(const char* s, int n, int* state, char* styles) const;
    void styleProcedural(const char* s, int n, int* state, char* styles) const;
    void styleTagged(const char* s, int n, int* state, char* styles) const;
    bool markerAt(const char* s, int n, int i, const QByteArray& marker) const;
    int lineCommentAt(const char* s, int n, int i) const;
    int operatorAt(const char* s, int n, int i) const;
    bool inList(const QSet<QByteArray>& set, const char* word, int length) const;
    int stringEnd(const char* s, int n, int i) const;
    QByteArray folded(const QByteArray& word) const;
    void colourShownLines();

    QByteArray name;
    bool caseSensitive;
    bool tagBased;
    bool prefixedNumbers;
    QSet<QByteArray> keywords, scopeWords, tagElements, tagAttributes, tagEntities;
    // What a byte may start, looked up once per character instead of trying every operator and
    // marker in turn.
    std::array<quint8, 256> starts{};
    std::array<QList<QByteArray>, 256> operatorsByFirstByte;   // longest first
    QList<QByteArray> lineComments;
    QByteArray blockStart, blockEnd;
    char escape = 0;
    // Reused from one request to the next: colouring allocates nothing per line.
    QByteArray text, styles;
};

} // namespace platform::editorlexers
