// The rows of the main window's command table, in menu order.
#include "app/Commands.h"

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/Steps.h"
#include "platform/editor/EditorCommands.h"
#include "platform/editor/EditorControl.h"

namespace Commands {
namespace {

using Run = std::function<void(frmMain&)>;

// A frmMain member as a row's command.
Run call(void (frmMain::*member)())
{
    // Captures the member pointer by value, so the row's command calls that member on whichever
    // main window is passed when it runs.
    return [member](frmMain& frame) { (frame.*member)(); };
}

// An editor command by number on the active document.
Run editorCommand(int number)
{
    // The number is one of the platform's editor command numbers; the main window applies it when
    // the row runs.
    return [number](frmMain& frame) { frame.RunEditorCommand(number); };
}

// A frmDoc operation on the active document; nothing without one.
Run onDocument(void (frmDoc::*member)())
{
    // The active document is looked up each time the command runs, not when the table is built, so
    // a row built once follows whichever document is in front.
    return [member](frmMain&) {
        if (frmDoc* doc = modApp::ActiveDocument())
            (doc->*member)();
    };
}

// Builds the rows; each helper appends one and returns it for the place of a key or groups.
class Rows {
public:
    // Parent "" puts the menu on the menu bar. It does not change the current menu, so a following
    // in() call is what sends items into it.
    Command& menu(const QString& name, const QString& parent, const QString& caption,
                  unsigned flags = 0)
    {
        Command row;
        row.kind = Kind::Menu;
        row.item = name;
        row.menu = parent;
        row.caption = caption;
        row.flags = flags;
        return add(std::move(row));
    }
    // Items land in whatever menu the last in() named; an empty run leaves the item doing nothing.
    Command& item(const QString& name, const QString& caption, const QString& shortcut = {},
                  Run run = {}, unsigned flags = 0)
    {
        Command row;
        row.item = name;
        row.menu = m_menu;
        row.caption = caption;
        row.shortcut = shortcut;
        row.flags = flags;
        row.run = std::move(run);
        return add(std::move(row));
    }
    // A key row has no item name and no menu, so FindItem never returns it and AllItemNames skips
    // it.
    Command& key(const QString& key, Run run)
    {
        Command row;
        row.kind = Kind::Key;
        row.key = key;
        row.run = std::move(run);
        return add(std::move(row));
    }
    // The menu that items go into from now on.
    void in(const QString& menu) { m_menu = menu; }

    // Moves the rows out and leaves this builder empty; it is called once, after every section has
    // been added.
    std::vector<Command> take() { return std::move(m_rows); }

private:
    // The returned reference points into m_rows and is valid only until the next add, because
    // push_back may reallocate. button() and groups() must therefore finish with a row before
    // another row is added, which the nested calls here do.
    Command& add(Command row)
    {
        m_rows.push_back(std::move(row));
        return m_rows.back();
    }
    // Table order is menu order; it also decides which row FindKey and FindItem meet first and
    // where GroupMembers splits at the Language menu.
    std::vector<Command> m_rows;
    QString m_menu;
};

// Gives a row a button on the standard toolbar.
Command& button(Command& row, const QString& key, int place, const QString& tooltip,
                bool separatorBefore = false)
{
    // The key may differ from the item name: the "prints" item carries key "print" and "editor"
    // carries "prop".
    row.key = key;
    row.bar = Bar::Standard;
    row.button = place;
    row.tooltip = tooltip;
    // The picture is named after the key, so key "prop" gives ":/icons/prop.png".
    row.icon = QStringLiteral(":/icons/%1.png").arg(key);
    // ButtonSeparatorBefore marks a gap on the toolbar, which is separate from SeparatorBefore,
    // the line in the menu.
    if (separatorBefore)
        row.flags |= ButtonSeparatorBefore;
    return row;
}

// Adds group bits by OR, so a row can gain groups over several calls without losing earlier ones.
Command& groups(Command& row, unsigned g)
{
    row.groups |= g;
    return row;
}

// The standard toolbar's keys are switched off with the last document, and most of them on again
// by the next activation.
constexpr unsigned kDocumentButton = ButtonsOnActivation | ButtonsOnLastClose;

void fileMenu(Rows& r)
{
    // Each menu section declares its menu first and then calls in(), so the items that follow land
    // in it.
    r.menu("file", {}, "&File");
    r.in("file");
    r.item("new", "&New Document", "Ctrl+N", call(&frmMain::new_Click));
    // With no run and the Hidden flag, the row declares the name but does nothing.
    r.item("mnuNewTemplate", "&New From Template", {}, {}, Hidden);
    // Place 2 on the standard bar; Buttons orders buttons by place, not by where their rows sit in
    // the table.
    button(r.item("open", "&Open Document", "Ctrl+O", call(&frmMain::open_Click), SeparatorBefore),
           "open", 2, "Open Document");
    groups(button(r.item("close", "&Close", {}, call(&frmMain::close_Click)), "close", 3,
                  "Close Open Document"),
           DocumentMenus | kDocumentButton);
    // Save gets no button here; the toolbar's save is a separate key row that calls
    // modApp::SaveDocument directly.
    groups(r.item("save", "&Save Document", "Ctrl+S", call(&frmMain::save_Click), SeparatorBefore),
           DocumentMenus);
    groups(button(r.item("saveas", "Save Document &As", "F12", call(&frmMain::saveas_Click)),
                  "saveas", 6, "Save Document As"),
           DocumentMenus | kDocumentButton);
    groups(button(r.item("saveall", "Save A&ll", {}, call(&frmMain::saveall_Click)), "saveall", 5,
                  "Save All Open Documents"),
           DocumentMenus | kDocumentButton);
    r.item("saveftp", "&FTP", {}, {}, Hidden);
    groups(button(r.item("prints", "&Print", "Ctrl+P", call(&frmMain::prints_Click),
                         SeparatorBefore),
                  "print", 8, "Print Document", true),
           DocumentMenus | kDocumentButton);
    groups(r.item("printsetup", "Printer &Setup", {}, call(&frmMain::printsetup_Click)),
           DocumentMenus);
    groups(r.item("properties", "&Document Properties", {}, call(&frmMain::properties_Click),
                  SeparatorBefore),
           DocumentMenus);
    r.menu("mnuRecent", "file", "&Recent Files", SeparatorBefore);
    // Six rows follow, mnuRec_0 to mnuRec_5, all with empty captions. Only mnuRec_0 starts
    // visible, and each lambda holds its own copy of index for mnuRec_Click.
    r.in("mnuRecent");
    // Items 1 to 5 show as the list fills.
    for (int index = 0; index < 6; ++index)
        r.item("mnuRec_" + QString::number(index), QString(), {},
               [index](frmMain& frame) { frame.mnuRec_Click(index); }, index == 0 ? 0u : unsigned(Hidden));
    // Switches back to File, so Exit lands after the Recent Files submenu and not inside it.
    r.in("file");
    r.item("exit", "&Exit", {}, call(&frmMain::exit_Click), SeparatorBefore);
}

void editMenu(Rows& r)
{
    r.menu("edit", {}, "&Edit");
    r.in("edit");
    // Undo and Redo carry no key; the toolbar's undo and redo are key rows of their own.
    groups(r.item("undo", "&Undo", "Ctrl+Z", call(&frmMain::undo_Click)), DocumentMenus);
    groups(r.item("redo", "&Redo", "Ctrl+Y", call(&frmMain::redo_Click)), DocumentMenus);
    // Cut and Paste join EditButtons and ButtonsOnLastClose but not ButtonsOnActivation, unlike
    // the buttons built with kDocumentButton.
    groups(button(r.item("cut", "&Cut", "Ctrl+X", call(&frmMain::cut_Click), SeparatorBefore),
                  "cut", 11, "Cut Selected Text", true),
           DocumentMenus | ButtonsOnLastClose | EditButtons);
    // Copy's button is likewise a separate key row, with an action of its own.
    groups(r.item("copy", "C&opy", "Ctrl+C", call(&frmMain::copy_Click)), DocumentMenus);
    groups(button(r.item("paste", "&Paste", {}, call(&frmMain::paste_Click)), "paste", 13,
                  "Paste Clipboard Contents"),
           DocumentMenus | ButtonsOnLastClose | EditButtons);
    groups(button(r.item("delete", "&Delete", {}, call(&frmMain::delete_Click)), "delete", 14,
                  "Delete Selected Text"),
           DocumentMenus | kDocumentButton);
    groups(r.item("selectall", "&Select All", "Ctrl+A", call(&frmMain::selectall_Click),
                  SeparatorBefore),
           DocumentMenus);
    groups(r.item("selectline", "Select &Line", {}, call(&frmMain::selectline_Click)),
           DocumentMenus);
    groups(r.item("datetime", "Date/Time", "F7", call(&frmMain::datetime_Click), SeparatorBefore),
           DocumentMenus);
}

void searchMenu(Rows& r)
{
    r.menu("search", {}, "&Search");
    r.in("search");
    groups(button(r.item("find", "&Find", "Ctrl+F", call(&frmMain::find_Click)), "find", 16, "Find",
                  true),
           DocumentMenus | kDocumentButton);
    groups(button(r.item("findnext", "Find &Next", "F3", call(&frmMain::findnext_Click)),
                  "findnext", 17, "Find Next"),
           DocumentMenus | kDocumentButton);
    groups(button(r.item("findprev", "Find &Previous", "Ctrl+F3", call(&frmMain::findprev_Click)),
                  "findprev", 18, "Find Previous"),
           DocumentMenus | kDocumentButton);
    groups(r.item("mnuReplace", "&Replace", "Ctrl+H", call(&frmMain::mnuReplace_Click)),
           DocumentMenus);
    groups(r.item("goto", "&Goto Line...", "Ctrl+G", call(&frmMain::goto_Click), SeparatorBefore),
           DocumentMenus);
    // Hidden items still join DocumentMenus, so the group switches them along with the visible
    // ones.
    groups(r.item("mnuNLine", "Next &Line", {}, call(&frmMain::mnuNLine_Click),
                  SeparatorBefore | Hidden),
           DocumentMenus);
    groups(r.item("mnuLPrev", "Previous L&ine", {}, call(&frmMain::mnuLPrev_Click), Hidden),
           DocumentMenus);
    groups(r.item("countall", "Count &All", "Ctrl+F5", call(&frmMain::countall_Click),
                  HiddenSeparatorBefore),
           DocumentMenus);
}

void viewMenu(Rows& r)
{
    // The Language menu's items are the `lang` array, which the language files extend at
    // start-up; the main window adds them.
    r.menu("language", {}, "&Language", Hidden);
    // View is declared right after Language, so every DocumentMenus item from here on falls in the
    // after-Language half of GroupMembers (beforeLanguage false). The View items themselves join
    // no group.
    r.menu("view", {}, "&View");
    r.in("view");
    // Key "prop" at place 15, with a toolbar gap before it; the item is in no group, so it stays
    // enabled with no document open.
    button(r.item("editor", "&Editor Options", {}, call(&frmMain::editor_Click)), "prop", 15,
           "Settings", true);
    r.item("fileassoc", "&File Associations", {}, call(&frmMain::fileassoc_Click), Hidden);
    r.item("template", "&Template Editor", {}, call(&frmMain::template_Click),
           HiddenSeparatorBefore | Hidden);
    r.item("toolbar", "Standard &Toolbar", {}, call(&frmMain::toolbar_Click),
           SeparatorBefore | Checkable | Checked);
    r.item("mnuMacBar", "&Macro Toolbar", {}, call(&frmMain::mnuMacBar_Click), Checkable | Hidden);
    r.item("statusbar2", "MDI &Tab View", {}, call(&frmMain::statusbar2_Click),
           HiddenSeparatorBefore | Checkable | Checked);
    r.item("quicknav", "Quick Nav", {}, call(&frmMain::quicknav_Click),
           SeparatorBefore | Checkable);
    r.item("MDebugOutput", "Debug Output", {}, call(&frmMain::MDebugOutput_Click),
           Checkable | Hidden);
    r.item("hlline", "Highlight Selected Line", {}, call(&frmMain::hlline_Click),
           SeparatorBefore | Checkable);
    r.item("whitespace", "&White Spaces", {}, call(&frmMain::whitespace_Click), Checkable);
}

void buildAndMacroMenus(Rows& r)
{
    // The menu is hidden for the whole run, yet its items join DocumentMenus and are listed after
    // Language.
    r.menu("mnuBuild", {}, "&Compile", Hidden);
    r.in("mnuBuild");
    groups(r.item("mnuCompile", "&Build/Compile", "F5", call(&frmMain::mnuCompile_Click)),
           DocumentMenus);
    groups(r.item("mnuBuildConfig", "&Configure Build Settings", {},
                  call(&frmMain::mnuBuildConfig_Click), SeparatorBefore),
           DocumentMenus);

    r.menu("mnuMacro", {}, "&Macros", Hidden);
    r.in("mnuMacro");
    // Ten rows, mac_1 to mac_10; each lambda holds its own copy of index, so mac_3 calls
    // mac_Click(3).
    for (int index = 1; index <= 10; ++index)
        groups(r.item("mac_" + QString::number(index), "Macro " + QString::number(index), {},
                      [index](frmMain& frame) { frame.mac_Click(index); }),
               DocumentMenus);
    groups(r.item("mnuSave", "&Save Macro's", {}, call(&frmMain::mnuSave_Click), SeparatorBefore),
           DocumentMenus);
    groups(r.item("mnuCreate", "Create Macro", {}, call(&frmMain::mnuCreate_Click),
                  SeparatorBefore),
           DocumentMenus);
}

void windowMenu(Rows& r)
{
    r.menu("window", {}, "&Window");
    r.in("window");
    groups(button(r.item("tilehor", "Tile Horrizontal", {}, call(&frmMain::tilehor_Click)),
                  "tilehor", 21, "Tile Horizontaly", true),
           DocumentMenus | kDocumentButton);
    groups(button(r.item("tilever", "Tile Vertical", {}, call(&frmMain::tilever_Click)), "tilever",
                  22, "Tile Vertically"),
           DocumentMenus | kDocumentButton);
    groups(r.item("arrangeicons", "Arrange Icons", {}, call(&frmMain::arrangeicons_Click)),
           DocumentMenus);
    groups(button(r.item("cascade", "&Casade", {}, call(&frmMain::cascade_Click)), "cascade", 23,
                  "Cascade"),
           DocumentMenus | kDocumentButton);
    groups(r.item("closeall", "Close All Windows", {}, call(&frmMain::closeall_Click),
                  SeparatorBefore),
           DocumentMenus);
    groups(r.item("inbrowser", "Show File in Browser", {}, call(&frmMain::inbrowser_Click),
                  SeparatorBefore | Hidden),
           DocumentMenus);
    // The platform lists the open child windows under it as it opens.
    groups(r.menu("wnlist", "window", "Window List"), DocumentMenus);
}

void toolsAndHelpMenus(Rows& r)
{
    r.menu("mnuTools", {}, "Tools");
    r.in("mnuTools");
    r.item("mnuSpriteEditor", "Sprite Editor", {}, call(&frmMain::mnuSpriteEditor_Click));
    r.item("mnuAnimate", "Sprite Animator", {}, call(&frmMain::mnuAnimate_Click));
    r.item("mnuPlayfieldEditor", "MSK Playfield Editor", {},
           call(&frmMain::mnuPlayfieldEditor_Click), SeparatorBefore);
    r.item("mnuStdPlayfield", "Standard Playfield Editor", {},
           call(&frmMain::mnuStdPlayfield_Click));

    // An empty current menu puts the next item on the menu bar itself, between Tools and Help.
    r.in({});
    r.item("mnucmprun", "Compile and Run", {}, call(&frmMain::mnucmprun_Click));

    r.menu("help", {}, "&Help");
    r.in("help");
    r.item("genhelp", "General Help", "F1", call(&frmMain::genhelp_Click));
    r.item("about", "&About", "F4", call(&frmMain::about_Click));
}

void tabMenu(Rows& r)
{
    // Never on the menu bar: shown only as the tab strip's pop-up menu.
    r.menu("tabmenu", {}, "TabMenu", PopupOnly);
    // These four items are rows of their own with separate names, although close2 runs the same
    // close_Click as File's close.
    r.in("tabmenu");
    r.item("close2", "&Close", {}, call(&frmMain::close_Click));
    r.item("save2", "&Save", {}, call(&frmMain::save2_Click), SeparatorBefore);
    r.item("saveas2", "Save &As", {}, call(&frmMain::saveas2_Click));
    r.item("print2", "&Print", {}, call(&frmMain::print2_Click), SeparatorBefore);
}

// The standard toolbar's keys whose action differs from any menu item's, and the keys that no
// button carries.
void toolbarKeys(Rows& r)
{
    // Looks up the active editor each time the key runs and does nothing when there is none.
    auto onEditor = [](void (platform::EditorControl::*member)()) -> Run {
        return [member](frmMain&) {
            if (platform::EditorControl* rt = frmMain::ActiveEditor())
                (rt->*member)();
        };
    };
    // The toolbar's Undo and Redo refresh their two buttons afterwards, even after a failure.
    auto thenRefresh = [](Run first) -> Run {
        // The outer lambda keeps its own copy of first; the inner [&] only borrows it and frame
        // for the synchronous runStep call.
        return [first](frmMain& frame) {
            runStep([&] { first(frame); });
            frame.UpdateUndoRedoButtons();
        };
    };

    // A new document without touching the active one's language.
    button(r.key("new", [](frmMain&) { modApp::NewDocument(QString()); }), "new", 1,
           "New Document");
    // Never an upload: a document from a server is saved as an untitled one.
    groups(button(r.key("save", [](frmMain&) { modApp::SaveDocument(); }), "save", 4,
                  "Save Document", true),
           kDocumentButton);
    // "reload" has no menu item, so this key is the only place that runs reload_Click.
    groups(button(r.key("reload", call(&frmMain::reload_Click)), "reload", 7,
                  "Reload Open Document"),
           kDocumentButton);
    groups(button(r.key("undo", thenRefresh(onEditor(&platform::EditorControl::UndoEdit))), "undo",
                  9, "Undo", true),
           ButtonsOnLastClose | EditButtons);
    groups(button(r.key("redo", thenRefresh(onEditor(&platform::EditorControl::RedoEdit))), "redo",
                  10, "Redo"),
           ButtonsOnLastClose | EditButtons);
    // Unlike Edit > Copy, the button copies even while the sprite editor is in front.
    groups(button(r.key("copy", onEditor(&platform::EditorControl::CopySelection)), "copy", 12,
                  "Copy Selected Text"),
           ButtonsOnLastClose | EditButtons);
    groups(button(r.key("tabl", editorCommand(platform::editorcommands::TabRight)), "tabl", 19, "Tab Right", true),
           kDocumentButton);
    groups(button(r.key("tabr", editorCommand(platform::editorcommands::TabLeft)), "tabr", 20, "Tab Left"),
           kDocumentButton);

    // These keys have no bar and place 0, so Buttons skips them, yet GroupMembers lists them by
    // key under ButtonsOnLastClose.
    groups(r.key("cblock", onDocument(&frmDoc::CommentBlock)), ButtonsOnLastClose);
    groups(r.key("ublock", onDocument(&frmDoc::UncommentBlock)), ButtonsOnLastClose);
    groups(r.key("tbmark", editorCommand(platform::editorcommands::ToggleBookmark)), ButtonsOnLastClose);
    groups(r.key("nbmark", editorCommand(platform::editorcommands::NextBookmark)), ButtonsOnLastClose);
    groups(r.key("pbmark", editorCommand(platform::editorcommands::PreviousBookmark)), ButtonsOnLastClose);
    groups(r.key("cbmark", editorCommand(platform::editorcommands::ClearBookmarks)), ButtonsOnLastClose);
    groups(r.key("nline", onDocument(&frmDoc::NextLine)), ButtonsOnLastClose);
    groups(r.key("pline", onDocument(&frmDoc::PrevLine)), ButtonsOnLastClose);
    groups(r.key("ctag", call(&frmMain::QuickTag)), ButtonsOnLastClose);
    // In no group, so the help key is never switched off with the documents.
    r.key("help", call(&frmMain::help_Key));
}

// The macro toolbar: one button per macro slot and one to record a macro. The buttons show
// their captions (they have no pictures) and carry no action of their own.
void macroToolbar(Rows& r)
{
    // Eleven buttons: places 1 to 10 play macros and place 11 records one.
    for (int index = 1; index <= 11; ++index) {
        const QString number = QString::number(index);
        // Index 4 gives key "mac4", caption "Macro 4" and tooltip "Play Macro 4"; index 11 gives
        // "cmac", "New Mac" and "Create Macro".
        const QString key = index <= 10 ? "mac" + number : QStringLiteral("cmac");
        // The lambda keeps its own copy of key, since the local variable ends with this loop pass.
        Command& row = r.key(key, [key](frmMain& frame) { frame.tbMacro_ButtonClick(key); });
        row.bar = Bar::Macro;
        row.button = index;
        row.caption = index <= 10 ? "Macro " + number : QStringLiteral("New Mac");
        row.tooltip = index == 1    ? QStringLiteral("Macro 1")
                      : index <= 10 ? "Play Macro " + number
                                    : QStringLiteral("Create Macro");
        // Plain assignment, not groups(): these rows belong to MacroButtons only.
        row.groups = MacroButtons;
    }
}

// The call order is the table's order: menus in menu-bar order first, then the key-only rows,
// which the find functions reach last.
std::vector<Command> buildTable()
{
    Rows r;
    fileMenu(r);
    editMenu(r);
    searchMenu(r);
    viewMenu(r);
    buildAndMacroMenus(r);
    windowMenu(r);
    toolsAndHelpMenus(r);
    tabMenu(r);
    toolbarKeys(r);
    macroToolbar(r);
    return r.take();
}

} // namespace

const std::vector<Command>& Table()
{
    // Built on the first call under C++'s thread-safe static initialisation and never changed
    // afterwards.
    static const std::vector<Command> table = buildTable();
    return table;
}

} // namespace Commands
