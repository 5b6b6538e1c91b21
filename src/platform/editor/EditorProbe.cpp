/*
 * Tests read an editor control's insides through two routes. EditorProbeAccess uses the control's
 * d member to give the editor its look and to run the memory counts. The free functions find the
 * QScintilla widget among the control's children and query it with Scintilla messages. Readers of
 * what is drawn go through styled(), which applies the look first; selection, marker and indicator
 * calls use sci() directly. Lines count from 0 and columns from 1, and positionOf turns both into
 * byte positions.
 */
#include "platform/editor/EditorProbe.h"

#include <Qsci/qsciscintilla.h>

#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorLexers.h"

namespace platform {

struct EditorProbeAccess {
    // What an editor draws with: its look, which a hidden editor has not taken yet, given to it.
    static QsciScintilla* styledScintilla(EditorControl& editor)
    {
        editor.d->ensureStyled();
        return editor.d->sci;
    }
    static qint64 loadingBytes(qint64 textBytes, qint64 lines)
    {
        return EditorControl::Impl::loadingBytes({textBytes, lines});
    }
    static qint64 pastingBytes(EditorControl& editor, QByteArrayView utf8, bool rectangular)
    {
        return editor.d->pastingBytes(utf8, rectangular);
    }
};

} // namespace platform

namespace platform::editorprobe {

namespace {

using B = QsciScintillaBase;

QsciScintilla* sci(EditorControl& editor)
{
    // Looks only among direct children and by type, so the widget is found without reaching the
    // private data.
    return editor.findChild<QsciScintilla*>(QString(), Qt::FindDirectChildrenOnly);
}

QsciScintilla* styled(EditorControl& editor)
{
    return EditorProbeAccess::styledScintilla(editor);
}

long positionOf(EditorControl& editor, int line, int column)
{
    QsciScintilla* s = sci(editor);
    const long start = s->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    return column <= 1 ? start : s->SendScintilla(B::SCI_POSITIONRELATIVE, start, column - 1);
}

} // namespace

QWidget* keyTarget(EditorControl& editor)
{
    return sci(editor);
}

QWidget* textArea(EditorControl& editor)
{
    return sci(editor)->viewport();
}

void select(EditorControl& editor, int anchorLine, int anchorColumn, int caretLine, int caretColumn)
{
    const long anchor = positionOf(editor, anchorLine, anchorColumn);
    const long caret = positionOf(editor, caretLine, caretColumn);
    // SCI_SETSEL takes the anchor first, so a caret before the anchor gives a backward selection,
    // as dragging upwards would.
    sci(editor)->SendScintilla(B::SCI_SETSEL, anchor, caret);
}

void selectRectangle(EditorControl& editor, int anchorLine, int anchorColumn, int caretLine,
                     int caretColumn)
{
    QsciScintilla* s = sci(editor);
    // The anchor is placed before the caret, the same order select uses.
    s->SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHOR, positionOf(editor, anchorLine, anchorColumn));
    s->SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARET, positionOf(editor, caretLine, caretColumn));
}

int styleAt(EditorControl& editor, int line, int column)
{
    QsciScintilla* s = styled(editor);
    const long start = s->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    const long end = s->SendScintilla(B::SCI_GETLINEENDPOSITION, line);
    if (auto* lexer = qobject_cast<editorlexers::DefinitionLexer*>(s->lexer())) {
        // Lines before it carry a block comment's state into it: they are coloured too.
        lexer->styleRange(lexer->lineLocal() ? start : 0, end + 1);
    } else {
        // Any other lexer colours the whole document (-1 runs to the end) before the style is
        // read.
        s->SendScintilla(B::SCI_COLOURISE, 0, -1);
    }
    return currentStyleAt(editor, line, column);
}

int currentStyleAt(EditorControl& editor, int line, int column)
{
    // Reads the style byte stored now, so text no lexer has reached keeps whatever style it
    // already held.
    return int(styled(editor)->SendScintilla(B::SCI_GETSTYLEAT, positionOf(editor, line, column)));
}

qint64 colouredBytes(EditorControl& editor)
{
    const auto* lexer = qobject_cast<editorlexers::DefinitionLexer*>(styled(editor)->lexer());
    // qobject_cast yields null both when no lexer is set and when another lexer is, and either
    // case gives -1.
    return lexer ? lexer->colouredBytes() : -1;
}

QString lexerLanguage(EditorControl& editor)
{
    QsciLexer* lexer = styled(editor)->lexer();
    // An editor with no lexer gives an empty string.
    return lexer ? QString::fromLatin1(lexer->language()) : QString();
}

qint32 styleForeground(EditorControl& editor, int style)
{
    return qint32(styled(editor)->SendScintilla(B::SCI_STYLEGETFORE, style));
}

int marginWidth(EditorControl& editor, int margin)
{
    return int(styled(editor)->SendScintilla(B::SCI_GETMARGINWIDTHN, margin));
}

QString marginText(EditorControl& editor, int line)
{
    QsciScintilla* s = styled(editor);
    // Called with a null buffer, SCI_MARGINGETTEXT returns only the length; the second call fills
    // a buffer of exactly that size, and QByteArray adds its own terminator.
    const long length = s->SendScintilla(B::SCI_MARGINGETTEXT, line, static_cast<char*>(nullptr));
    QByteArray text(int(length), '\0');
    s->SendScintilla(B::SCI_MARGINGETTEXT, line, text.data());
    return QString::fromUtf8(text);
}

bool bookmarked(EditorControl& editor, int line)
{
    // Tests one bit, 1 << BookmarkMarker, of the line's marker mask, so other markers on the line
    // do not count.
    return (sci(editor)->SendScintilla(B::SCI_MARKERGET, line) & (1 << editorlayout::BookmarkMarker)) != 0;
}

bool struckThrough(EditorControl& editor, int line, int column)
{
    // A nonzero indicator value at the character's position means the strike indicator covers it.
    return sci(editor)->SendScintilla(B::SCI_INDICATORVALUEAT, editorlayout::StrikeIndicator,
                                      positionOf(editor, line, column))
           != 0;
}

} // namespace platform::editorprobe

namespace platform::editorprobe {

bool caretBlinks(EditorControl& editor)
{
    // A caret period of 0 turns blinking off.
    return sci(editor)->SendScintilla(B::SCI_GETCARETPERIOD) > 0;
}

bool largeDocument(EditorControl& editor)
{
    // Masks the document options with the large-text bit alone.
    return sci(editor)->SendScintilla(B::SCI_GETDOCUMENTOPTIONS) & B::SC_DOCUMENTOPTION_TEXT_LARGE;
}

void setAvailableMemory(qint64 bytes)
{
    editorcapacity::setAvailableMemory(bytes);
}

qint64 loadingBytes(qint64 textBytes, qint64 lines)
{
    // Impl::loadingBytes takes the byte and line counts as one brace-built value.
    return EditorProbeAccess::loadingBytes(textBytes, lines);
}

qint64 pastingBytes(EditorControl& editor, QByteArrayView utf8, bool rectangular)
{
    return EditorProbeAccess::pastingBytes(editor, utf8, rectangular);
}

} // namespace platform::editorprobe
