#include "build/LongText.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace LongText {
namespace {

// Each slice goes in between two turns of the window's events.
constexpr qsizetype kSlice = 256 * 1024;
// Lines go into the box this many to a paragraph, the others joined by line separators: the
// box's cost lies in its paragraphs far more than in its characters, and a compiler writes many
// short lines. The box hands each separator out as a line feed again (its text and its copies),
// and shows it as a line break.
constexpr int kLinesPerParagraph = 16;

// Where the slice that starts at from ends: after the last line feed within reach, never between
// the CR and the LF of one line end.
qsizetype sliceEnd(const QString& text, qsizetype from)
{
    qsizetype to = std::min(from + kSlice, text.size());
    if (to == text.size())
        return to;
    const qsizetype lineFeed = text.lastIndexOf(u'\n', to - 1);
    if (lineFeed >= from)
        return lineFeed + 1;
    return text.at(to - 1) == u'\r' && text.at(to) == u'\n' ? to + 1 : to;
}

// A slice as the box takes it: every line end (CR LF, a lone CR or LF) one line break, all but
// every kLinesPerParagraph-th of them a line separator. lines counts the line ends so far.
QString inParagraphs(QStringView slice, int& lines)
{
    QString converted;
    converted.reserve(slice.size());
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < slice.size(); ++i) {
        const QChar ch = slice[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        converted += slice.sliced(lineStart, i - lineStart);
        if (ch == u'\r' && i + 1 < slice.size() && slice[i + 1] == u'\n')
            ++i;
        converted += ++lines % kLinesPerParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
        lineStart = i + 1;
    }
    converted += slice.sliced(lineStart);
    return converted;
}

} // namespace

bool FillTextBox(QPlainTextEdit* box, const QString& text)
{
    QPointer<QPlainTextEdit> alive(box);
    QTextDocument* const shown = box->document();
    bool changed = false;
    QObject watch;
    QObject::connect(shown, &QTextDocument::contentsChange, &watch, [&changed] { changed = true; });

    // Built apart from the box, the text costs the box nothing until it is shown: no layout, no
    // repaint and no notice to a screen reader for each slice.
    QPointer<QTextDocument> filled = new QTextDocument(box);
    filled->setUndoRedoEnabled(false);
    filled->setDefaultFont(shown->defaultFont());
    filled->setDefaultTextOption(shown->defaultTextOption());
    filled->setDocumentMargin(shown->documentMargin());
    filled->setDocumentLayout(new QPlainTextDocumentLayout(filled));
    QTextCursor end(filled);
    int lines = 0;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype to = sliceEnd(text, from);
        end.insertText(inParagraphs(QStringView(text).sliced(from, to - from), lines));
        from = to;
        if (from < text.size()) {
            QCoreApplication::processEvents();
            if (!alive || changed || box->document() != shown) {
                delete filled.data();
                return false;
            }
        }
    }

    // The document the box made itself goes with the swap; one filled here before goes now.
    const bool filledBefore = shown->parent() == box;
    const bool undo = shown->isUndoRedoEnabled();
    box->setDocument(filled);
    filled->setUndoRedoEnabled(undo);
    if (filledBefore)
        shown->deleteLater();
    box->moveCursor(QTextCursor::End);
    return true;
}

} // namespace LongText
