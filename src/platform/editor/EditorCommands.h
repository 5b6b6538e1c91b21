#pragma once
// The editor command numbers the program passes to EditorControl::ExecuteEditorCommand, and
// the numbers of the editor's own key bindings.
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
    GoToLine = 168,         // with the data AskForLine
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

// Macro N (1 to 10) plays the command PlayMacroBase + N.
constexpr int PlayMacroBase = PlayMacro1 - 1;

// The data of GoToLine that makes the editor ask for the line.
constexpr int AskForLine = -1;

// The commands the program never runs: start-up removes every key binding the editor holds for
// them, in this order, so the menus' shortcuts reach the program.
constexpr int UnboundCommands[] = {Undo, Redo, Cut, Copy, SelectAllKey, CutAlternate, CopyAlternate};

} // namespace platform::editorcommands
