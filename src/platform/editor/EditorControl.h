#pragma once
// The syntax-colouring editor control `rt` of every document window. A thin, named layer
// over QsciScintilla: nothing outside this folder talks to Scintilla directly.
//
// Numbering: lines count from 0, columns from 1, in characters. QuerySelection gives
// Start = anchor, End = caret. After a write to SelectionText the inserted text is selected.
// Writing Text and LoadFromFile clear the undo history and raise no TextChanged. TextChanged is
// raised as each edit begins (before the text holds it).
//
// Large texts: a file goes to Scintilla as bytes, into a document that counts positions in 64
// bits (a text may pass 2 GiB), only the lines shown are coloured, and nothing a keystroke does
// costs time in proportion to the text; screen readers get a text interface that keeps to that
// (EditorAccessible.h).
//
// Look: the language, font, colours and margins an editor is given reach Scintilla when the
// editor is first shown (or first prints, runs a command or moves its caret); before that they
// are only kept, so a new document's settings and language cost one styling and one font.
//
// NumberingStyle: 1 decimal, 2 hexadecimal, 3 octal, 4 binary; any other number draws decimal.
// The flag of QuerySelection is accepted for callers' sake: the range always runs from the
// anchor (Start) to the caret (End).
#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "platform/TextFile.h"

namespace platform {

struct SelectionRange {
    qint32 StartLine = 0;
    qint32 StartColumn = 1;
    qint32 EndLine = 0;
    qint32 EndColumn = 1;
};

struct EditorFont {
    QString name;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

class EditorControl : public QWidget {
    Q_OBJECT
public:
    explicit EditorControl(QWidget* parent = nullptr);
    ~EditorControl() override;

    // Text and files.
    QString Text() const;
    void SetText(const QString& text);
    // False (text unchanged) when the file cannot be read, is not a regular file or is larger
    // than the memory left could hold. A UTF-8 byte-order mark is no part of the text.
    bool LoadFromFile(const QString& path);
    // Writes in the encoding and line ends the text was loaded with (atomically), with the
    // byte-order mark the file had.
    bool SaveToFile(const QString& path, bool saveAs, QString* error = nullptr);
    TextEncoding Encoding() const;
    // How the text is stored (its encoding and byte-order mark), for text that came from
    // elsewhere than a file; SaveToFile writes it so.
    TextFormat Format() const;
    void SetFormat(TextFormat format);

    // Language by name ("" for none).
    QString LanguageName() const;
    void SetLanguageName(const QString& name);

    // Selection and caret.
    QString SelectionText() const;
    void SetSelectionText(const QString& text);
    SelectionRange QuerySelection(bool normalised = false) const;
    void MoveCaret(qint32 line, qint32 column);
    qint32 LineTotal() const;
    void SetMarkedLine(qint32 line);   // -1 for none
    qint32 MarkedLine() const;
    bool WhitespaceVisible() const;
    void SetWhitespaceVisible(bool on);

    // Options.
    bool SelectionBoundsOption() const;
    void SetSelectionBoundsOption(bool on);
    bool LeftMarginOption() const;
    void SetLeftMarginOption(bool on);
    bool LineTipsOption() const;
    void SetLineTipsOption(bool on);
    bool NumberingOption() const;
    void SetNumberingOption(bool on);
    qint32 NumberingStart() const;
    void SetNumberingStart(qint32 start);
    qint32 NumberingStyle() const;
    void SetNumberingStyle(qint32 style);
    EditorFont Font() const;
    void SetFont(const EditorFont& font);
    // index 0..30; -1 means the element's default colour. Colours are &HBBGGRR& numbers.
    qint32 GetElementColour(int index) const;
    void SetElementColour(int index, qint32 colour);
    // While one lives, the font, colour and margin settings restyle the editor only once, as
    // the last one ends: applying all stored settings costs one pass instead of one for each.
    class AppearanceBatch {
    public:
        explicit AppearanceBatch(EditorControl& editor);
        ~AppearanceBatch();
        AppearanceBatch(const AppearanceBatch&) = delete;
        AppearanceBatch& operator=(const AppearanceBatch&) = delete;

    private:
        EditorControl& m_editor;
    };

    // Commands by number; data is passed for go-to (-1) only.
    void ExecuteEditorCommand(int command, int data = 0);

    bool UndoAvailable() const;
    bool RedoAvailable() const;
    bool CutAvailable() const;
    bool CopyAvailable() const;
    bool PasteAvailable() const;
    void UndoEdit();
    void RedoEdit();
    void CutSelection();
    void CopySelection();
    void PasteClipboard();

    // PrintText(0, 13) prints, PrintText(0, 12) opens the printer set-up.
    void PrintText(int flags, int what);
    // The title of the document the text belongs to (its window's caption): the print dialog
    // shows it and print jobs carry its file name.
    void SetDocumentTitle(const QString& title);

    // True while the text is in overtype mode (the INS panel follows it).
    bool Overtype() const;

    // True while this control records a macro (command 213 started it).
    bool RecordingMacro() const;

signals:
    void GotFocus();
    void TextChanged();
    void SelectionChanged();
    // button 2 = right. The three numbers carry nothing the program reads.
    void MouseButton(int button, int shift, int x, int y);
    // Files were dropped on the text; they are not pasted into it.
    void FilesDropped(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class EditorGlobals;
    friend struct EditorProbeAccess;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
