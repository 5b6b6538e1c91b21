#pragma once
// The program's main window: the MDI frame holding the document and tool windows, with its
// menus, the two toolbars, the docking panels, the document tab strip and the status bar.
// It owns the frame and dispatches; the work lives in the modules and the forms.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "app/MainFrame.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QUrl;
class DocTabStrip;
class frmDoc;
class frmProperties;
class frmNav;
class frmOutput;
class OutputPanelHost;

namespace Commands {
struct Command;
}

namespace platform {
class DockHost;
class EditorControl;
}

class frmMain : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the program, nullptr when none exists.
    static frmMain* instance();

    // The command line: the program's arguments after its name (argv as the application object
    // leaves it) joined with one blank, as the bytes the system gave: a file's name need not be
    // UTF-8, and no string would name such a file.
    static QByteArray CommandLineFromArguments(int argc, const char* const argv[]);
    // The file the command line names: a double quote at either end is removed; nothing else.
    static QByteArray PathFromCommandLine(const QByteArray& commandLine);
    void SetCommandLine(const QByteArray& commandLine) { m_commandLine = commandLine; }

    // The main window's load: flat tab strip, start-up sequence, macro toolbar hidden.
    void Form_Load();
    void StartUp();
    void CloseAllDocuments();

    // Tests: called with the step number (1-based) before each start-up step.
    static void SetStartUpProbe(std::function<void(int)> probe);
    // How File > Exit ends the program (tests replace it).
    static void SetEndProgram(std::function<void()> end);
    // Ends the program as File > Exit does, for a signal from outside (a logout, a closed
    // terminal, Ctrl+C): nobody is there to answer, so nothing is asked. The build stops, the
    // documents close without their unsaved changes, and the macros, the window's placement
    // and the view options are written as at every exit.
    void EndWithoutAsking();

    // Parts of the frame.
    QMdiArea* mdiArea() const override { return m_mdi; }
    DocTabStrip* tb() const override { return m_tb; }
    QWidget* picBottom() const { return m_picBottom; }
    QToolBar* tBar() const override { return m_tBar; }
    QToolBar* tbMacro() const override { return m_tbMacro; }
    platform::DockHost* fDock() const { return m_dock; }
    frmNav* nav() const override { return m_nav; }
    // The Debug Output panel's form, made at the first call or when the panel first shows.
    frmOutput* output();
    QLabel* StatusPanel(int panel) const override;
    QWidget* dialogParent() override { return this; }
    // A menu item or menu by its name. Asking for a name the command table does not declare is a
    // fault of the caller: it throws instead of handing out a null pointer.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const override;
    // The same lookup for callers that skip what is missing: nullptr for an unknown name.
    QAction* findAction(const QString& name) const override { return m_actions.value(name); }
    // The Language menu array `lang`: the eight languages, the separator, loaded languages.
    const QList<QAction*>& lang() const override { return m_lang; }
    QAction* AddLanguageItem(const QString& caption);

    // Makes a document window the active document; focusing it also gives its editor the focus.
    void ActivateDocument(frmDoc* doc) override;
    void FocusDocument(frmDoc* doc) override;

    // Menu commands of the frame.
    void close_Click();
    void exit_Click();
    void closeall_Click() { CloseAllDocuments(); }
    void tilehor_Click();
    void tilever_Click();
    void arrangeicons_Click();
    void cascade_Click();
    void toolbar_Click();
    void statusbar2_Click();
    void quicknav_Click();
    void MDebugOutput_Click();
    void hlline_Click();
    void whitespace_Click();
    void lang_Click(int index);
    void fDock_PanelShown(const QString& panelName);
    void fDock_PanelClosed(const QString& panelName);
    void tb_MouseDown(Qt::MouseButton button);
    void tb_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    // Opens dropped files in list order.
    void OpenDroppedFiles(const QList<QUrl>& urls) override;

    // Tool launchers.
    void mnuSpriteEditor_Click();
    void mnuAnimate_Click();
    void mnuPlayfieldEditor_Click();
    void mnuStdPlayfield_Click();
    void mnucmprun_Click();
    void genhelp_Click();
    void about_Click();
    // Opens Readme.txt of the program folder as a document; no control calls it.
    void OpenReadme();

    // The Compile menu (frmMainBuild.cpp): the compile command on the active document, and
    // the build configurations' list dialog.
    void mnuCompile_Click();
    void mnuBuildConfig_Click();

    // File associations, templates and quick-bar text (frmMainTemplates.cpp).
    void fileassoc_Click();
    void template_Click();
    // Puts the text of the qbar file named by a toolbar button's key over the active
    // document's selection; no toolbar of the main window carries such a button.
    void InsertQuickBarText(const QString& key);

    // The internal browser and the web links (frmMainBrowse.cpp).
    // Shows the one browser window, focused, and sends it to address.
    static void ShowInBrowser(const QString& address);
    // Window > "Show File in Browser": the active document's text as a page, scripts off.
    void inbrowser_Click();
    // The language's web site in the desktop's browser.
    void VisitLanguageSite();
    void VisitLanguageSite2();
    // The language's web site and the four source-code sites in the internal browser.
    void BrowseLanguageSite();
    void BrowseCodeSite1();
    void BrowseCodeSite2();
    void BrowseCodeSite3();
    void BrowseCodeSite4();

    // Edit and Search commands (frmMainEdit.cpp); each acts on the active document.
    void undo_Click();
    void redo_Click();
    void cut_Click();
    void copy_Click();
    void paste_Click();
    void delete_Click();
    void selectall_Click();
    void selectline_Click();
    void datetime_Click();
    void find_Click();
    void findnext_Click();
    void findprev_Click();
    void mnuReplace_Click();
    void goto_Click();
    void mnuNLine_Click();
    void mnuLPrev_Click();
    void countall_Click();
    void editor_Click();
    void ToggleBookmark();
    void PrevBookmark();
    void NextBookmark();
    void ClearBookmarks();
    void CommentSelection();
    void UncommentSelection();
    // Puts str over the active document's selection; nothing without an active document.
    void AddText(QString& str);
    // A modal message box; msgStyle holds the classic button and icon flags.
    void MessageBox(const QString& msgStr, qint32 msgStyle, const QString& msgTitle);

    // File commands (frmMainFile.cpp).
    void new_Click();
    void open_Click();
    void mnuRec_Click(int index);
    void save_Click();
    void saveas_Click();
    void saveall_Click();
    void prints_Click();
    void printsetup_Click();
    void properties_Click();
    void save2_Click();
    void saveas2_Click();
    void print2_Click();
    // The remote browser, to open a remote file or save the active document to a server;
    // no menu item or button calls these.
    void OpenFromFtp();
    void SaveToFtp();
    // Tests: how Document Properties shows its filled dialog (modal by default).
    static void SetPropertiesShow(std::function<void(frmProperties&)> show);

    // A toolbar button's click (or a key without a button), by its key.
    void tBar_ButtonClick(const QString& key);
    // Runs a command table row's command; a failure is logged and skipped.
    void RunCommand(const Commands::Command& row);

    // The standard toolbar's own commands.
    void reload_Click();
    void QuickTag();
    void help_Key();
    void UpdateUndoRedoButtons();

    // The active document's editor, nullptr when no document is active.
    static platform::EditorControl* ActiveEditor();
    // Runs an editor command on the active document's editor; nothing without one.
    void RunEditorCommand(int command, int data = 0);

    // Macros (frmMainMacros.cpp): the Macros menu, the macro toolbar and the macro files.
    void mac_Click(int index);        // Macro 1..10: plays a macro in the active document
    void mnuCreate_Click();           // starts or stops recording in the active document
    void mnuSave_Click();             // Save Macro's: macros/0.dem .. macros/9.dem
    void mnuMacBar_Click();           // shows or hides the macro toolbar
    // The macro toolbar's click, by the button's key ("mac1".."mac10", "cmac").
    void tbMacro_ButtonClick(const QString& key);
    // Imports every macro file of the macros folder ("<number>...dem").
    void LoadMacros();
    void LoadMacroFile(const QString& path, int index);
    // Writes the bytes of macro index to path; false when the slot is empty or the write fails.
    bool SaveMacro(const QString& path, int index);

    // No menu of the frame's own on its bars and panels: the View items show and hide them.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildFrame();
    void BuildStatusBar();
    void BuildMenus();
    void BuildToolbars();
    // A menu under parent (the menu bar when null), or one shown only as a pop-up.
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption, bool popupOnly);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcut = QString(), std::function<void()> handler = {});
    void FillWindowList();
    void SubWindowActivated(QMdiSubWindow* window);
    void UpdateInsertPanel();
    void UpdateLockPanels();

    bool Form_QueryUnload();
    void Form_Unload();
    // The end of File > Exit once the main window has closed.
    void EndProgram();
    void OpenCommandLineFile();
    void RemoveEditorKeyBindings();
    // The child windows the arrangement commands act on, in stacking order.
    QList<QMdiSubWindow*> ArrangeableWindows() const;
    void TileWindows(bool sideBySide);

    QMdiArea* m_mdi = nullptr;
    QWidget* m_picBottom = nullptr;
    DocTabStrip* m_tb = nullptr;
    QToolBar* m_tBar = nullptr;
    QToolBar* m_tbMacro = nullptr;
    platform::DockHost* m_dock = nullptr;
    frmNav* m_nav = nullptr;
    OutputPanelHost* m_outputHost = nullptr;
    QList<QLabel*> m_panels;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QList<QAction*> m_lang;
    QMenu* m_tabmenu = nullptr;
    QByteArray m_commandLine;
    bool m_unloaded = false;
};
