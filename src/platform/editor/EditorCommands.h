#pragma once
// The editor command numbers the program passes to EditorControl::ExecuteEditorCommand.
namespace platform::editorcommands {

enum Command {
    TabLeft = 127,
    SelectAllKey = 129,
    SelectLine = 136,
    SelectAll = 137,
    CutAlternate = 139,     // Shift+Del
    Redo = 140,
    CopyAlternate = 160,    // Ctrl+Ins
    Copy = 161,
    TabRight = 163,
    GoToLine = 168,         // data -1: ask for the line
    Replace = 169,
    FindPrevious = 174,
    FindNext = 176,
    Find = 178,
    DeleteSelection = 195,
    Undo = 197,
    Cut = 198,
    ToggleBookmark = 204,
    PreviousBookmark = 205,
    NextBookmark = 206,
    ClearBookmarks = 207,
    RecordMacro = 213,      // starts recording; run again, stops it
    PlayMacro1 = 214,       // 214..223 play macro slots 0..9
    PlayMacro10 = 223,
    EditorOptionsDialog = 224,
};

} // namespace platform::editorcommands
