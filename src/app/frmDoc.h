#pragma once
// The document window: a maximised child of the main window's MDI area whose whole client
// area is one editor control. It keeps its tab on the main window's tab strip, marks itself
// changed on the first edit, keeps the caret text and the highlighted line up to date, records
// a line history, asks whether to save when it closes, and frees its slot when it unloads.
#include <QList>
#include <QMdiSubWindow>
#include <QString>

#include "platform/editor/EditorControl.h"

class frmDoc : public QMdiSubWindow {
    Q_OBJECT
public:
    // The settings carrier is the one instance that is never a document: it gets no tab.
    enum class Role { Document, SettingsCarrier };
    explicit frmDoc(Role role = Role::Document, QWidget* parent = nullptr);
    ~frmDoc() override;

    // Public fields, in their declaration order.
    qint32 TabNum = 0;
    bool Changed = false;
    QString filename;
    platform::SelectionRange r;
    bool FTP = false;
    bool IsFile = false;
    QString FTPAccount;
    QString ftpDir;

    // The slot number as decimal text ("" for the settings carrier).
    QString Tag;
    int Slot() const;
    // The full path, "Untitled N" or the remote file name.
    QString Caption() const;
    void SetCaption(const QString& caption);

    platform::EditorControl* rt = nullptr;

    // Line history and comment commands, and the tab refresh.
    void NextLine();
    void PrevLine();
    void CommentBlock();
    void UncommentBlock();
    void DoAct();
    // Takes the text of its file again; a file that cannot be read is reported, and the
    // document keeps its text, name and changed state.
    void Reload();

    bool NextLineAvailable() const { return m_nextAvailable; }
    bool PrevLineAvailable() const { return m_prevAvailable; }
    const QList<qint32>& LineHistory() const { return m_lineHistory; }
    qint32 HistoryPosition() const { return m_historyPosition; }

    // Run by the main window when the MDI area activates this window.
    void Form_Activate();

    // The caret panel's text for the numbers as written (the frame sizes the panel by it).
    static QString CaretPositionText(const QString& line, const QString& column, const QString& lines);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool Form_QueryUnload();
    void Form_Unload();
    void rt_TextChanged();
    void rt_SelectionChanged();
    void rt_GotFocus();
    void rt_MouseButton(int button, int shift, int x, int y);

    void SyncLanguage();
    void CheckLanguageMenu();
    void ClearLineHistory();
    void WorkOutLineHistoryCommands();
    void RefreshTab(bool select);
    void ShowCaretPosition();

    // The document command states; the groups themselves belong to the main window.
    void EnableMacroButtons();
    void EnableDocumentMenus();
    void EnableDocumentButtons();
    void UpdateEditButtons();
    void DisableMacroButtons();
    void DisableDocumentMenus();
    void DisableDocumentButtons();

    Role m_role;
    bool m_unloaded = false;
    QList<qint32> m_lineHistory;
    qint32 m_historyPosition = 0;
    bool m_nextAvailable = false;
    bool m_prevAvailable = false;
};
