// The editor control's look: language, colours, font, margins, line numbering and options.
#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorNumbering.h"

namespace platform {

namespace {

using B = QsciScintillaBase;
using namespace editorlayout;
namespace ec = editorcolours;

QFont qfontOf(const EditorFont& f)
{
    QFont font(f.name);
    font.setPointSize(qMax(1, f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

} // namespace

// ---- Set-up ----------------------------------------------------------------------------

void EditorControl::Impl::setupView()
{
    send(B::SCI_SETMARGINS, MarginCount);
    // Every margin starts as a plain colour strip that shows no markers and takes no clicks. The
    // left margin alone is then given the bookmark marker's bit, so bookmarks are drawn there and
    // in no other margin.
    for (int m = 0; m < MarginCount; ++m) {
        send(B::SCI_SETMARGINTYPEN, m, B::SC_MARGIN_COLOUR);
        send(B::SCI_SETMARGINMASKN, m, 0);
        send(B::SCI_SETMARGINSENSITIVEN, m, 0);
    }
    send(B::SCI_SETMARGINMASKN, LeftMargin, 1 << BookmarkMarker);
    send(B::SCI_MARKERDEFINE, BookmarkMarker, B::SC_MARK_BOOKMARK);
    // HighlightMarker tints a whole line's background; applyMargins gives it its colour.
    send(B::SCI_MARKERDEFINE, HighlightMarker, B::SC_MARK_BACKGROUND);
    // The strike indicator draws struck text when the font asks for strikethrough, since qfontOf
    // never sets strike-out on the QFont.
    send(B::SCI_INDICSETSTYLE, StrikeIndicator, B::INDIC_STRIKE);
    // The horizontal scroll range follows the widest line shown so far, so short texts get
    // no scroll bar; tracking only looks at drawn lines, which keeps large files cheap.
    send(B::SCI_SETSCROLLWIDTH, 1);
    send(B::SCI_SETSCROLLWIDTHTRACKING, 1);
    // The slider's value is a visible-line index, which showLineTip turns into a document line
    // before labelling it.
    QObject::connect(sci->verticalScrollBar(), &QScrollBar::sliderMoved, q,
                     [this](int value) { showLineTip(value); });
    // Before the editor is styled, applyLexer only keeps the new lexer; Scintilla gets it at
    // ensureStyled.
    applyLexer();
}

// The new lexer for languageName is parented to the control. If the editor is not yet styled, the
// lexer is only held and the old one is freed at once, so giving a language to an editor that was
// never shown costs no styling. Once the editor is styled, attachLexer frees the old lexer only
// after Scintilla has taken the new one.
void EditorControl::Impl::applyLexer()
{
    QsciLexer* old = std::exchange(lexer, editorlexers::createLexer(languageName, q));
    if (!styled) {
        delete old;   // never given to Scintilla
        return;
    }
    attachLexer(old);
}

// styled is set before attachLexer, so the holdBack calls inside applyStyles do not hold the work
// back again. Anything held back earlier is dropped because attachLexer ends in a full
// applyStyles, and that covers margins and numbers too.
void EditorControl::Impl::ensureStyled()
{
    if (styled)
        return;
    styled = true;
    heldBack = Restyle::None;   // everything kept so far goes now
    attachLexer(nullptr);
}

void EditorControl::Impl::attachLexer(QsciLexer* old)
{
    // Scintilla takes the lexer's fonts as it is set and loads them at the next measurement
    // (the document swap below is one): the lexer carries the editor's font by then, so no
    // font of the lexer's own is ever looked up.
    const QFont font = qfontOf(this->font);
    styleLexer(font, textColour(), paperColour());
    // QScintilla colours the whole text when a lexer is set. The lexer is set on an empty
    // stand-in document instead, and the text styled afresh from where it is shown.
    const ViewPlace place = viewPlace();
    // The document's reference count is raised before the view switches to a fresh empty document
    // (pointer 0), so the switch does not free the real text. RELEASEDOCUMENT then brings the
    // count back down once the document is attached again.
    const long document = send(B::SCI_GETDOCPOINTER);
    replacingText = true;
    send(B::SCI_ADDREFDOCUMENT, 0, document);
    send(B::SCI_SETDOCPOINTER, 0, 0);
    sci->setLexer(lexer);
    send(B::SCI_SETDOCPOINTER, 0, document);
    send(B::SCI_RELEASEDOCUMENT, 0, document);
    applyLexerToDocument();
    replacingText = false;
    // The view place was taken before the swap because switching documents loses the scroll place.
    restoreViewPlace(place);
    send(B::SCI_STARTSTYLING, 0);
    // The old lexer is freed only now, after setLexer has replaced it inside Scintilla.
    delete old;
    watchEdits();
    // This may be held back if an appearance batch is open.
    applyStyles();
}

void EditorControl::Impl::applyLexerToDocument()
{
    // Scintilla keeps the lexer, its keywords and its properties with the document, so what
    // setLexer gave the stand-in goes to the document itself too; the styles belong to the view.
    if (qobject_cast<editorlexers::DefinitionLexer*>(lexer)) {
        // A DefinitionLexer styles the text through container lexing, so the document gets
        // SCLEX_CONTAINER and takes no keywords or properties from it.
        send(B::SCI_SETLEXER, B::SCLEX_CONTAINER);
        return;
    }
    // A lexer that has a name is set by language name, and one without a name is set by numeric
    // id.
    if (const char* name = lexer->lexer())
        sci->SendScintilla(B::SCI_SETLEXERLANGUAGE, 0UL, name);
    else
        send(B::SCI_SETLEXER, static_cast<unsigned long>(lexer->lexerId()));
    // QsciLexer numbers its keyword sets from 1 and Scintilla from 0, so set n is given keywords(n
    // + 1). A set the lexer lacks is sent as "", so no words from an earlier lexer stay behind.
    constexpr int KeywordSets = 9;
    for (int set = 0; set < KeywordSets; ++set) {
        const char* words = lexer->keywords(set + 1);
        sci->SendScintilla(B::SCI_SETKEYWORDS, static_cast<unsigned long>(set), words ? words : "");
    }
    lexer->refreshProperties();   // they reach the document through the editor
}

// ---- Colours and font ------------------------------------------------------------------

QColor EditorControl::Impl::elementColour(int element, const QColor& fallback) const
{
    // Colours are kept as &HBBGGRR& numbers. toColor resolves system colours against the palette
    // and gives the fallback for -1.
    return ec::toColor(colours[size_t(element)], fallback);
}

QColor EditorControl::Impl::textColour() const
{
    // An unset Text element follows the application palette's Text colour.
    return elementColour(ec::Text, QApplication::palette().color(QPalette::Text));
}

QColor EditorControl::Impl::paperColour() const
{
    // An unset Window element follows the palette's Base colour.
    return elementColour(ec::Window, QApplication::palette().color(QPalette::Base));
}

// This returns true, and remembers the work, while a batch is open or the editor is not yet
// styled. std::max keeps the step highest in Restyle's order. The batch's end runs only that step,
// and applyStyles calls applyMargins, which calls refreshNumbers. So a held Numbers followed by a
// held Styles runs all three once.
bool EditorControl::Impl::holdBack(Restyle restyle)
{
    if (appearanceBatches == 0 && styled)
        return false;
    heldBack = std::max(heldBack, restyle);
    return true;
}

EditorControl::AppearanceBatch::AppearanceBatch(EditorControl& editor) : m_editor(editor)
{
    // Batches nest: only the count going back to 0 applies anything.
    ++m_editor.d->appearanceBatches;
}

EditorControl::AppearanceBatch::~AppearanceBatch()
{
    Impl& d = *m_editor.d;
    // Before styling, the held work is left for ensureStyled, which drops it and restyles in full.
    if (--d.appearanceBatches > 0 || !d.styled)
        return;
    const Impl::Restyle pending = std::exchange(d.heldBack, Impl::Restyle::None);
    if (pending == Impl::Restyle::Styles)
        d.applyStyles();
    else if (pending == Impl::Restyle::Margins)
        d.applyMargins();
    else if (pending == Impl::Restyle::Numbers)
        d.refreshNumbers(true);
}

// Scintilla style numbers run from 0 to 127. A style with an empty description is unused by the
// lexer and left alone. Each used style takes the editor's font, its element's colour and, from
// element + 1, its background: every background element follows its foreground in Element.
void EditorControl::Impl::styleLexer(const QFont& qfont, const QColor& text, const QColor& paper)
{
    lexer->setDefaultFont(qfont);
    lexer->setDefaultColor(text);
    lexer->setDefaultPaper(paper);
    for (int style = 0; style < 128; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        const int element = editorlexers::elementForStyle(lexer, style);
        lexer->setFont(qfont, style);
        lexer->setColor(elementColour(element, text), style);
        lexer->setPaper(elementColour(element + 1, paper), style);
    }
}

// STYLE_DEFAULT gets the same colours as the lexer's styles, so areas no lexer style covers show
// the editor's paper. The caret and the strike indicator share the text colour.
void EditorControl::Impl::applyStyles()
{
    if (holdBack(Restyle::Styles))
        return;
    const QFont qfont = qfontOf(font);
    const QColor text = textColour();
    const QColor paper = paperColour();
    sci->setFont(qfont);
    styleLexer(qfont, text, paper);
    sci->SendScintilla(B::SCI_STYLESETFORE, B::STYLE_DEFAULT, text);
    sci->SendScintilla(B::SCI_STYLESETBACK, B::STYLE_DEFAULT, paper);
    sci->setCaretForegroundColor(text);
    sci->SendScintilla(B::SCI_INDICSETFORE, StrikeIndicator, text);
    applyMargins();
}

// The left margin is 16 pixels wide with a 1-pixel divider, and both shrink to width 0 when the
// option is off. The divider before the text is always 1 pixel wide.
void EditorControl::Impl::applyMargins()
{
    if (holdBack(Restyle::Margins))
        return;
    const QPalette palette = QApplication::palette();
    const QColor left = elementColour(ec::Left, palette.color(QPalette::Window));
    sci->setMarginsFont(qfontOf(font));
    sci->setMarginsForegroundColor(elementColour(ec::LineNumber, palette.color(QPalette::Text)));
    sci->setMarginsBackgroundColor(elementColour(ec::LineNumberBk, palette.color(QPalette::Window)));
    sci->SendScintilla(B::SCI_SETMARGINBACKN, LeftMargin, left);
    sci->SendScintilla(B::SCI_SETMARGINBACKN, LeftDividerMargin, elementColour(ec::Divider, left));
    sci->SendScintilla(B::SCI_SETMARGINBACKN, TextDividerMargin,
                       elementColour(ec::VDivider, palette.color(QPalette::Mid)));
    send(B::SCI_SETMARGINWIDTHN, LeftMargin, leftMargin ? 16 : 0);
    send(B::SCI_SETMARGINWIDTHN, LeftDividerMargin, leftMargin ? 1 : 0);
    send(B::SCI_SETMARGINWIDTHN, TextDividerMargin, 1);

    const QColor bookmarkBack = elementColour(ec::BookmarkBk, QColor(0, 192, 255));
    sci->SendScintilla(B::SCI_MARKERSETFORE, BookmarkMarker,
                       elementColour(ec::Bookmark, palette.color(QPalette::Text)));
    sci->SendScintilla(B::SCI_MARKERSETBACK, BookmarkMarker, bookmarkBack);
    // With the left margin hidden a bookmark tints its line, so it stays visible.
    send(B::SCI_MARKERDEFINE, BookmarkLineMarker,
         leftMargin ? B::SC_MARK_EMPTY : B::SC_MARK_BACKGROUND);
    // The line tint is the bookmark's background colour, lightened.
    sci->SendScintilla(B::SCI_MARKERSETBACK, BookmarkLineMarker, bookmarkBack.lighter(150));
    sci->SendScintilla(B::SCI_MARKERSETBACK, HighlightMarker,
                       elementColour(ec::Highlight, QColor(255, 255, 0)));
    // With the selection-bounds option off, a selection fills out to the right edge at each line
    // end; with it on, the selection stops at the last character.
    send(B::SCI_SETSELEOLFILLED, selectionBounds ? 0 : 1);
    // The margin font may have changed, so the number margin is measured again.
    refreshNumbers(true);
}

// A zero or negative length draws nothing. The current indicator is set on every call because
// other indicators may have been made current since.
void EditorControl::Impl::applyStrike(long position, long length)
{
    if (length <= 0)
        return;
    send(B::SCI_SETINDICATORCURRENT, StrikeIndicator);
    send(B::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), length);
}

// ---- Line numbers ----------------------------------------------------------------------

void EditorControl::Impl::refreshNumbers(bool layoutChanged)
{
    // Held back in a batch or before styling. When numbering is off, the margin is only hidden and
    // the labels are left as they are.
    if (holdBack(Restyle::Numbers))
        return;
    if (!numbering) {
        send(B::SCI_SETMARGINWIDTHN, NumberMargin, 0);
        return;
    }
    const long lines = lineCount();
    // Only a start of 1 with a decimal style matches Scintilla's own SC_MARGIN_NUMBER; every other
    // combination is drawn as right-aligned margin text.
    const bool native = numberingStart == 1 && editornumbering::isDecimal(numberingStyle);
    // Scintilla draws plain numbers itself: the margin changes only with the number of lines.
    if (native && !layoutChanged && lines == numberedLines)
        return;
    numberedLines = lines;
    const QString widest = native ? QString::number(lines)
                                  : editornumbering::widestLabel(numberingStart, numberingStyle, lines);
    // The width is measured on nines as long as the widest label, at least two, with "_" added for
    // padding. For example, 1234 lines measure "_9999", and 5 lines measure "_99".
    const QByteArray sample = (QStringLiteral("_") + QString(qMax<qsizetype>(widest.size(), 2), '9')).toUtf8();
    const long width = sci->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_LINENUMBER, sample.constData());
    // Type and width are sent again only when the layout changed or the width moved, so typing
    // that adds no digit sends nothing.
    if (layoutChanged || numberWidth != width) {
        send(B::SCI_SETMARGINTYPEN, NumberMargin, native ? B::SC_MARGIN_NUMBER : B::SC_MARGIN_RTEXT);
        send(B::SCI_SETMARGINWIDTHN, NumberMargin, width);
        numberWidth = width;
    }
    if (native)
        return;
    // Only the lines on screen get their label: scrolling and edits refresh them.
    const long first = send(B::SCI_DOCLINEFROMVISIBLE, send(B::SCI_GETFIRSTVISIBLELINE));
    const long last = qMin(lines, first + send(B::SCI_LINESONSCREEN) + 2);
    for (long line = first; line < last; ++line) {
        const QByteArray label = editornumbering::label(numberingStart, numberingStyle, line).toUtf8();
        sci->SendScintilla(B::SCI_MARGINSETTEXT, line, label.constData());
        send(B::SCI_MARGINSETSTYLE, line, B::STYLE_LINENUMBER);
    }
}

// The slider value is a visible line. It is mapped to its document line, which can differ when
// lines are hidden, and labelled in the editor's numbering. The tip sits at the scroll bar's left
// edge, halfway down.
void EditorControl::Impl::showLineTip(int value)
{
    if (!lineTips)
        return;
    const long line = send(B::SCI_DOCLINEFROMVISIBLE, value);
    QScrollBar* bar = sci->verticalScrollBar();
    const QString tip = QStringLiteral("Line %1").arg(
        editornumbering::label(numberingStart, numberingStyle, line));
    QToolTip::showText(bar->mapToGlobal(QPoint(0, bar->height() / 2)), tip, bar);
}

// ---- Properties ------------------------------------------------------------------------

QString EditorControl::LanguageName() const
{
    return d->languageName;
}

void EditorControl::SetLanguageName(const QString& name)
{
    // The same name in other letter case, with a lexer already made, only changes the stored
    // spelling; no lexer is rebuilt.
    if (name.compare(d->languageName, Qt::CaseInsensitive) == 0 && d->lexer) {
        d->languageName = name;
        return;
    }
    d->languageName = name;
    // Any other name, or no lexer yet, builds a new lexer even when the name is unchanged.
    d->applyLexer();
}

bool EditorControl::SelectionBoundsOption() const { return d->selectionBounds; }
bool EditorControl::LeftMarginOption() const { return d->leftMargin; }
bool EditorControl::LineTipsOption() const { return d->lineTips; }
bool EditorControl::NumberingOption() const { return d->numbering; }
qint32 EditorControl::NumberingStart() const { return d->numberingStart; }
qint32 EditorControl::NumberingStyle() const { return d->numberingStyle; }

void EditorControl::SetSelectionBoundsOption(bool on)
{
    d->selectionBounds = on;
    d->applyMargins();
}

void EditorControl::SetLeftMarginOption(bool on)
{
    d->leftMargin = on;
    d->applyMargins();
}

void EditorControl::SetLineTipsOption(bool on)
{
    // This is only stored: showLineTip reads it each time the slider moves.
    d->lineTips = on;
}

void EditorControl::SetNumberingOption(bool on)
{
    d->numbering = on;
    d->refreshNumbers(true);
}

void EditorControl::SetNumberingStart(qint32 start)
{
    d->numberingStart = start;
    d->refreshNumbers(true);
}

void EditorControl::SetNumberingStyle(qint32 style)
{
    d->numberingStyle = style;
    d->refreshNumbers(true);
}

EditorFont EditorControl::Font() const
{
    return d->font;
}

void EditorControl::SetFont(const EditorFont& font)
{
    const bool wasStruck = d->font.strikethrough;
    // A blank or whitespace-only name keeps the current face; every other field is taken as given.
    const QString name = font.name.trimmed().isEmpty() ? d->font.name : font.name;
    d->font = font;
    d->font.name = name;
    d->applyStyles();
    // The strike indicator is redrawn over the whole text only when strikethrough flips. An
    // unchanged setting leaves per-range strikes alone.
    if (wasStruck != font.strikethrough) {
        const long length = d->send(B::SCI_GETLENGTH);
        d->send(B::SCI_SETINDICATORCURRENT, StrikeIndicator);
        if (font.strikethrough)
            d->applyStrike(0, length);
        else
            d->send(B::SCI_INDICATORCLEARRANGE, 0, length);
    }
}

qint32 EditorControl::GetElementColour(int index) const
{
    // Out-of-range indexes answer -1, the same number an unset element holds.
    if (index < 0 || index >= ec::ElementCount)
        return -1;
    return d->colours[size_t(index)];
}

void EditorControl::SetElementColour(int index, qint32 colour)
{
    // Out-of-range indexes are ignored and nothing is restyled.
    if (index < 0 || index >= ec::ElementCount)
        return;
    d->colours[size_t(index)] = colour;
    d->applyStyles();
}

} // namespace platform
