#include "build/LongText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace LongText {
namespace {

// Each slice goes in between two turns of the window's events.
constexpr qsizetype kSlice = 256 * 1024;
// Lines go into the box several to a paragraph, joined by line separators: the box's cost lies
// in its paragraphs far more than in its characters, and a compiler writes many short lines. A
// paragraph ends at the first line end once it holds kParagraphLines lines and kParagraphChars
// characters, or kLongParagraph characters whatever its lines. The box hands each separator out
// as a line feed again (its text and its copies), and shows it as a line break.
constexpr int kParagraphLines = 16;
constexpr qsizetype kParagraphChars = 1024;
constexpr qsizetype kLongParagraph = 2 * 1024;
// A line that takes a paragraph past this many characters goes on in a paragraph of its own,
// marked as the same line: laying out a paragraph costs memory and time for every character in
// it, and a line of megabytes would hold the window for seconds.
constexpr qsizetype kLongestParagraph = 4 * 1024;
// The mark of a paragraph that goes on with the line before it.
constexpr int kSameLine = 1;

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

// Writes slices of a text into a document as the box takes them: every line end (CR LF, a lone
// CR or LF) one line break, most of them line separators, and a line too long for one
// paragraph in several.
class ParagraphWriter {
public:
    explicit ParagraphWriter(QTextDocument* document) : m_document(document) {}

    void write(QStringView slice)
    {
        QString converted;
        converted.reserve(slice.size() + slice.size() / kLongestParagraph + 1);
        QList<int> sameLine; // the paragraphs that go on with the line before
        qsizetype i = 0;
        while (i < slice.size()) {
            qsizetype lineEnd = i;
            while (lineEnd < slice.size() && slice[lineEnd] != u'\n' && slice[lineEnd] != u'\r')
                ++lineEnd;
            appendLinePart(converted, slice.sliced(i, lineEnd - i), sameLine);
            if (lineEnd == slice.size())
                break;
            i = lineEnd + (slice[lineEnd] == u'\r' && lineEnd + 1 < slice.size() && slice[lineEnd + 1] == u'\n' ? 2 : 1);
            ++m_lines;
            if ((m_lines >= kParagraphLines && m_chars >= kParagraphChars) || m_chars >= kLongParagraph)
                newParagraph(converted);
            else {
                converted += QChar(QChar::LineSeparator);
                ++m_chars;
            }
        }
        QTextCursor end(m_document);
        end.movePosition(QTextCursor::End);
        end.insertText(converted);
        for (int number : sameLine)
            m_document->findBlockByNumber(number).setUserState(kSameLine);
    }

private:
    // Characters of one line; where they would take the paragraph past its longest, the line
    // goes on in a new paragraph (never between the halves of a surrogate pair).
    void appendLinePart(QString& converted, QStringView part, QList<int>& sameLine)
    {
        while (m_chars + part.size() > kLongestParagraph) {
            qsizetype room = std::max<qsizetype>(0, kLongestParagraph - m_chars);
            if (room < part.size() && part[room].isLowSurrogate())
                room += room > 0 ? -1 : 1;
            converted += part.first(room);
            part = part.sliced(room);
            newParagraph(converted);
            sameLine.append(m_paragraph);
        }
        converted += part;
        m_chars += part.size();
    }

    void newParagraph(QString& converted)
    {
        converted += u'\n';
        ++m_paragraph;
        m_lines = 0;
        m_chars = 0;
    }

    QTextDocument* m_document;
    int m_paragraph = 0;    // the number of the paragraph being written
    int m_lines = 0;        // its line ends
    qsizetype m_chars = 0;  // its characters
};

} // namespace

bool FillTextBox(Box* box, const QString& text)
{
    QPointer<Box> alive(box);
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
    ParagraphWriter writer(filled);
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype to = sliceEnd(text, from);
        writer.write(QStringView(text).sliced(from, to - from));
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
    // Laid out only now, and then only as far as it is shown: a layout there while filling
    // would lay out the last paragraph again after each piece.
    filled->setDocumentLayout(new QPlainTextDocumentLayout(filled));
    box->setDocument(filled);
    filled->setUndoRedoEnabled(undo);
    if (filledBefore)
        shown->deleteLater();
    box->moveCursor(QTextCursor::End);
    return true;
}

QString Box::Text() const { return textBetween(0, document()->characterCount() - 1); }

QMimeData* Box::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

// The text from position from to position to, as the document's plain text gives it but with
// the paragraphs of one line joined again.
QString Box::textBetween(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        const int start = std::max(from, block.position()) - block.position();
        const int stop = std::min(to, block.position() + block.length() - 1) - block.position();
        if (stop > start)
            text += QStringView(block.text()).sliced(start, stop - start);
        const QTextBlock next = block.next();
        if (!next.isValid() || next.position() > to)
            break;
        if (next.userState() != kSameLine)
            text += u'\n';
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    return text;
}

QString KeptOutput(const QString& text, qint64 droppedBytes)
{
    if (droppedBytes <= 0)
        return text;
    return QStringLiteral("[... %1 of earlier output dropped ...]\n")
               .arg(QLocale::c().formattedDataSize(droppedBytes, 1, QLocale::DataSizeIecFormat)) +
           text;
}

} // namespace LongText
