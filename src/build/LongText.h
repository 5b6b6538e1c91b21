#pragma once
// Puts a long text, such as a compiler's output, into a plain-text box without freezing the
// window.
#include <QString>

class QPlainTextEdit;

namespace LongText {

// Replaces the whole text of box by text and puts the caret at its end; every line end (CR LF,
// a lone CR or LF) becomes one line break. The
// new text is built apart from the box, a slice at a time with the window's events run in
// between, and then shown at once; until then the box shows what it had. When the box's text
// changes meanwhile (Clear, another text, the user typing) or the box goes away, the filling
// ends and the box keeps what it has: false then.
bool FillTextBox(QPlainTextEdit* box, const QString& text);

} // namespace LongText
