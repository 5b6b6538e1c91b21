#pragma once
// A look inside an editor control, for tests and benchmarks: what it draws (styles, margins,
// markers) and the widgets its keys and mouse clicks go to. The program itself goes through
// EditorControl's own interface only. Reading what an editor draws gives a hidden editor its
// look first, as showing it would.
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace platform {
class EditorControl;
}

namespace platform::editorprobe {

// The widget that takes the editor's keys, and the one its text is drawn in (mouse, drops).
QWidget* keyTarget(EditorControl& editor);
QWidget* textArea(EditorControl& editor);

// Selects from the anchor to the caret (lines from 0, columns from 1), as a drag would.
void select(EditorControl& editor, int anchorLine, int anchorColumn, int caretLine, int caretColumn);
// The same as a rectangular selection.
void selectRectangle(EditorControl& editor, int anchorLine, int anchorColumn, int caretLine,
                     int caretColumn);

// The style a character is drawn in, its line coloured first whether shown or not.
int styleAt(EditorControl& editor, int line, int column);
// The style a character has now, without colouring anything.
int currentStyleAt(EditorControl& editor, int line, int column);
// The bytes our lexer has coloured in the editor so far (-1: another lexer colours it).
qint64 colouredBytes(EditorControl& editor);
// The language name of the lexer in use.
QString lexerLanguage(EditorControl& editor);
// A style's text colour as &HBBGGRR&.
qint32 styleForeground(EditorControl& editor, int style);
int marginWidth(EditorControl& editor, int margin);
// The label drawn beside a line when the numbering is not plain decimal from 1.
QString marginText(EditorControl& editor, int line);
bool bookmarked(EditorControl& editor, int line);
bool struckThrough(EditorControl& editor, int line, int column);
// True while the caret blinks.
bool caretBlinks(EditorControl& editor);
// True when the editor's document counts positions in 64 bits.
bool largeDocument(EditorControl& editor);

// The memory the editors take as left when they load a file or a macro grows the text, in
// bytes (-1: what the system and the process's limits say).
void setAvailableMemory(qint64 bytes);
// What the memory check counts for loading a text of this many bytes of UTF-8 in this many
// lines, a listening screen reader's share included.
qint64 loadingBytes(qint64 textBytes, qint64 lines);
// What the memory check counts for pasting these bytes of UTF-8 (a block copied as a rectangle,
// or a plain text) where the editor's selection stands now.
qint64 pastingBytes(EditorControl& editor, QByteArrayView utf8, bool rectangular);

} // namespace platform::editorprobe
