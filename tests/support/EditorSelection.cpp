/*
 * Forwards a test's anchor-and-caret selection to the editor probe's select call.
 */
#include "support/EditorSelection.h"

#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorProbe.h"

void selectRange(platform::EditorControl& e, int anchorLine, int anchorCol, int caretLine, int caretCol)
{
    platform::editorprobe::select(e, anchorLine, anchorCol, caretLine, caretCol);
}
