#pragma once
// Puts a long text, such as a compiler's output, into a plain-text box without freezing the
// window.
#include <QPlainTextEdit>
#include <QString>
#include <QtGlobal>

namespace LongText {

// A plain-text box for long texts. A line too long to lay out at once (a layout holds the whole
// paragraph it draws) is shown in pieces, each a paragraph of its own; the box's text and its
// copies hand the line out whole.
class Box : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The whole text, every line end a line feed.
    QString Text() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString textBetween(int from, int to) const;
};

// Replaces the whole text of box by text and puts the caret at its end; every line end (CR LF,
// a lone CR or LF) becomes one line break. The
// new text is built apart from the box, a slice at a time with the window's events run in
// between, and then shown at once; until then the box shows what it had. When the box's text
// changes meanwhile (Clear, another text, the user typing) or the box goes away, the filling
// ends and the box keeps what it has: false then.
bool FillTextBox(Box* box, const QString& text);

// The most recent part of a compiler's output as it is shown: when earlier output was dropped,
// led by a line that says how much, "[... 5.0 MiB of earlier output dropped ...]".
QString KeptOutput(const QString& text, qint64 droppedBytes);

} // namespace LongText
