#pragma once
// The editor control's private state, shared by the files that implement its concerns
// (EditorControl.cpp, EditorAppearance.cpp, EditorCommands.cpp, EditorPrinting.cpp) and by
// EditorGlobals and EditorProbe.
#include <Qsci/qsciscintilla.h>

#include <QPointer>
#include <array>

#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorCapacity.h"
#include "platform/editor/EditorColours.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorMacros.h"

class QsciLexer;

namespace platform {

class EditorScintilla;

// Marker numbers and margins the control uses.
namespace editorlayout {
constexpr int BookmarkMarker = 1;        // the symbol in the left margin
constexpr int BookmarkLineMarker = 2;    // the line tint while the left margin is hidden
constexpr int HighlightMarker = 3;       // the marked line
constexpr int LeftMargin = 0;
constexpr int LeftDividerMargin = 1;
constexpr int NumberMargin = 2;
constexpr int TextDividerMargin = 3;
constexpr int MarginCount = 4;
constexpr int StrikeIndicator = 8;
} // namespace editorlayout

struct EditorControl::Impl {
    EditorControl* q = nullptr;
    QsciScintilla* sci = nullptr;
    QsciLexer* lexer = nullptr;
    TextFormat format;
    QString languageName;
    QString documentTitle;
    std::unique_ptr<editoraccessible::Announcer> announcer;

    // Set while the control itself replaces the whole text: no TextChanged then.
    bool replacingText = false;
    bool inKey = false;
    QString replacedText;   // the text before a replacement, kept only for a listening tool
    long lastAnchor = -1;
    long lastCaret = -1;
    long caretPeriod = 0;        // the caret's blink period where it blinks
    bool steadyCaret = false;    // the caret stands on a line too long to blink on
    int highlightHandle = -1;
    long numberWidth = -1;
    long numberedLines = -1;

    bool selectionBounds = true;
    bool leftMargin = false;
    bool lineTips = true;
    bool numbering = true;
    qint32 numberingStart = 1;
    qint32 numberingStyle = 1;
    EditorFont font;
    std::array<qint32, editorcolours::ElementCount> colours = editorcolours::defaultColours();

    editormacros::MacroRecorder* recorder = nullptr;
    long qsciDocument = 0;   // QScintilla's own document, kept aside (see useLargeDocument)

    long send(unsigned int msg, unsigned long w = 0, long l = 0) const
    {
        return sci->SendScintilla(msg, w, l);
    }

    // Positions <-> (line from 0, column from 1 in characters).
    long lineCount() const;
    // The characters between two positions.
    long countCharacters(long start, long end) const;
    void positionToLineColumn(long pos, qint32* line, qint32* column) const;
    // The text between two positions, NUL characters included.
    QString textRange(long start, long end) const;
    long lineColumnToPosition(qint32 line, qint32 column) const;

    // The whole text replaced: begin, append the new text's UTF-8 bytes (in pieces, if need
    // be), end. No undo history and no TextChanged; bookmarks and the marked line go.
    // Scintilla's default document keeps positions and line starts in 32 bits, which a text
    // past 2 GiB (or the line index screen readers use) would overflow: the editor shows a
    // document that keeps them in 64 bits, and gives QScintilla its own back before it goes.
    void useLargeDocument();
    void restoreQsciDocument();
    // A text's size as the memory check counts it: its bytes of UTF-8 and its lines (of a
    // growth: the line ends it adds, and the edits of their own it goes in as, if more than one).
    struct TextSize {
        qint64 bytes = 0;
        qint64 lines = 0;
        qint64 edits = 0;
    };
    // The memory loading a text of this size takes, a listening assistive tool's share included.
    static qint64 loadingBytes(TextSize text);
    // False when the editor could not load a text of this size (a file's) in the memory left.
    static bool canHold(TextSize text);
    // The same for the file at path, whose text takes this many bytes of UTF-8.
    static bool canHoldFile(const QString& path, qint64 textBytes);
    // The memory growing a text by growth (an edit, a macro's step) takes, a listening assistive
    // tool's share included; and false when the memory left could not hold it.
    static qint64 growingBytes(TextSize text, TextSize growth);
    static bool canGrow(TextSize text, TextSize growth);
    static bool fitsInMemoryLeft(qint64 bytes);

    // Settings Scintilla keeps with the document, given to each document the editor shows.
    void applyDocumentSettings();

    // Where the view stands: the selection and the scrolled place.
    struct ViewPlace {
        long anchor = 0;
        long caret = 0;
        long firstLine = 0;
        long xOffset = 0;
    };
    ViewPlace viewPlace() const;
    void restoreViewPlace(const ViewPlace& place);

    // Loading a file (see LoadFromFile): the document shown until now is kept aside (one
    // reference held), the text goes into a fresh document, and the kept one is brought back
    // when the text does not come in whole.
    struct KeptDocument {
        long document = 0;
        ViewPlace place;
        TextFormat format;
        int highlightHandle = -1;
    };
    KeptDocument keepDocument();
    // Makes room for the text of the file at path, of this many bytes; false when the memory
    // left cannot hold it.
    bool reserveText(const QString& path, qint64 bytes);
    void bringBack(const KeptDocument& kept);

    // freshDocument: the text goes into a document of its own (see KeptDocument).
    void beginReplacingText(bool freshDocument = false);
    void appendBytes(QByteArrayView bytes);
    void endReplacingText();
    void replaceAllText(const QString& text);
    QByteArrayView bytes() const;
    void notifySelection(bool force = false);
    void blinkCaretFor(long caret);
    void onUpdateUi(int updated);
    void onModified(int type, int position, int length);
    bool handleDrop(QEvent* event);
    // The most bytes pasting (or dropping) these bytes of UTF-8 adds to the text, as a block
    // copied as a rectangle or as a plain text; the memory the paste takes; and whether the
    // memory left holds that.
    TextSize pasteGrowth(QByteArrayView bytes, bool rectangular) const;
    qint64 pastingBytes(QByteArrayView bytes, bool rectangular) const;
    bool roomForPaste(QByteArrayView bytes, bool rectangular) const;
    bool isUnboundAltCharacter(const QKeyEvent* key) const;
    void watchEdits();
    void flushStrike();
    long pendingStrikeStart = -1;
    long pendingStrikeEnd = -1;

    // Appearance (EditorAppearance.cpp).
    // Open appearance batches, and the restyling they hold back (the widest pending wins).
    int appearanceBatches = 0;
    enum class Restyle { None, Numbers, Margins, Styles } heldBack = Restyle::None;
    bool holdBack(Restyle restyle);
    // False until the editor is first shown or something needs its look: until then the
    // language, font, colours and margins it is given are only kept, and Scintilla gets them
    // (and loads the fonts) once, as they stand then.
    bool styled = false;
    void ensureStyled();
    void setupView();
    void applyLexer();
    void attachLexer(QsciLexer* old);
    void applyLexerToDocument();
    void styleLexer(const QFont& font, const QColor& text, const QColor& paper);
    void applyStyles();
    void applyMargins();
    void refreshNumbers(bool layoutChanged = false);
    void applyStrike(long position, long length);
    QColor elementColour(int element, const QColor& fallback) const;
    QColor textColour() const;
    QColor paperColour() const;
    void showLineTip(int value);

    // Commands (EditorCommands.cpp).
    void shiftLines(bool right);
    void selectLine();
    void selectAll();
    void goToLine(int data);
    void find();
    void findAgain(bool up);
    void replace();
    void deleteSelection();
    void toggleBookmark();
    void jumpToBookmark(bool next);
    void toggleMacroRecording();
    void playMacroSlot(int slot);
    void editOptions();
};

} // namespace platform
