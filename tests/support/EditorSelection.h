#pragma once
// Selects from anchor to caret (lines from 0, columns from 1), with the anchor kept where it is.
namespace platform { class EditorControl; }

void selectRange(platform::EditorControl& e, int anchorLine, int anchorCol, int caretLine, int caretCol);
