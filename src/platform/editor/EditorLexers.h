#pragma once
// Colouring: a lexer of our own driven by a language definition (as a .lng record gives it),
// the built-in batari Basic definition, and QScintilla's own lexers for the other built-in
// language names. Every lexer styles only what the editor asks for (what is shown), so a
// large text costs nothing until it is scrolled to.
#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QList>
#include <QSet>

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
    void styleText(int start, int end) override;

    // Styles one line of text from `state` (carried from the line before); returns the runs
    // as (length, style) pairs and the state at the line's end. Public so it can be tested
    // without an editor.
    struct Run {
        int length;
        int style;
    };
    QList<Run> styleLine(const QByteArray& line, int* state) const;

private:
    void styleProcedural(const QByteArray& s, int* state, QList<Run>& runs) const;
    void styleTagged(const QByteArray& s, int* state, QList<Run>& runs) const;
    bool markerAt(const QByteArray& s, int i, const QByteArray& marker) const;
    QByteArray folded(const QByteArray& word) const;
    int operatorAt(const QByteArray& s, int i) const;
    bool inList(const QSet<QByteArray>& set, const char* word, int length) const;
    int stringEnd(const QByteArray& s, int i) const;

    QByteArray name;
    bool caseSensitive;
    bool tagBased;
    bool prefixedNumbers;
    QSet<QByteArray> keywords, scopeWords, tagElements, tagAttributes, tagEntities;
    QList<QByteArray> operators;   // longest first
    QList<QByteArray> lineComments;
    QByteArray blockStart, blockEnd;
    QByteArray stringDelimiters;
    char escape = 0;
};

} // namespace platform::editorlexers
