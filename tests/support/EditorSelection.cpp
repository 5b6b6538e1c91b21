#include "support/EditorSelection.h"

#include <Qsci/qsciscintilla.h>

#include "platform/editor/EditorControl.h"

void selectRange(platform::EditorControl& e, int anchorLine, int anchorCol, int caretLine, int caretCol)
{
    using B = QsciScintillaBase;
    e.MoveCaret(anchorLine, anchorCol);
    const long anchor = e.scintilla()->SendScintilla(B::SCI_GETCURRENTPOS);
    e.MoveCaret(caretLine, caretCol);
    const long caret = e.scintilla()->SendScintilla(B::SCI_GETCURRENTPOS);
    e.scintilla()->SendScintilla(B::SCI_SETSEL, anchor, caret);
}
