// The document window's public commands: line history, comment blocks, tab refresh, reload.
#include "app/frmDoc.h"

#include "app/StandardToolbar.h"
#include "app/modApp.h"
#include "platform/Steps.h"
#include "platform/editor/EditorGlobals.h"

namespace {
// The line comment marker of the editor's language, "" when it has none.
QString CommentMarker(const platform::EditorControl& editor)
{
    const auto definition =
        platform::EditorGlobals::instance().FindLanguageDefinition(editor.LanguageName());
    return definition ? definition->LineCommentMarker : QString();
}
} // namespace

// m_historyPosition is 1-based: position p shows entry p-1. With three recorded lines, position 2
// moves to 3 and puts the caret at column 1 of entry 2. At position 3, the guard returns because 4
// > 3.
void frmDoc::NextLine()
{
    if (m_historyPosition + 1 > m_lineHistory.size())
        return;
    ++m_historyPosition;
    rt->MoveCaret(m_lineHistory[m_historyPosition - 1], 1);
    WorkOutLineHistoryCommands();
}

void frmDoc::PrevLine()
{
    // Position 1 is the first entry, so there is nothing before it. From position 2, the caret
    // returns to entry 0.
    if (m_historyPosition <= 1)
        return;
    --m_historyPosition;
    rt->MoveCaret(m_lineHistory[m_historyPosition - 1], 1);
    WorkOutLineHistoryCommands();
}

void frmDoc::CommentBlock()
{
    if (rt->LanguageName().isEmpty())
        return;
    const QString marker = CommentMarker(*rt);
    if (marker.isEmpty())
        return;
    // Every line of the selection gets the marker prepended. This includes the empty piece that
    // split leaves after a trailing newline: "a\nb\n" becomes three pieces, each with the marker
    // in front.
    QStringList pieces = rt->SelectionText().split('\n');
    for (QString& piece : pieces)
        piece.prepend(marker);
    modApp::ReplaceSelection(rt, pieces.join('\n'));
}

void frmDoc::UncommentBlock()
{
    if (rt->LanguageName().isEmpty())
        return;
    const QString marker = CommentMarker(*rt);
    if (marker.isEmpty())
        return;
    QString text = rt->SelectionText();
    // Every occurrence of the marker anywhere in the selection is removed, not just those at line
    // starts.
    text.remove(marker, Qt::CaseSensitive);
    modApp::ReplaceSelection(rt, text);
}

void frmDoc::DoAct()
{
    RefreshTab(true);
}

void frmDoc::Reload()
{
    if (!IsFile)
        return;
    // Changed is cleared and the tab refreshed only after a successful read. A failed read returns
    // before either step.
    if (!StandardToolbar::Reload(rt, IsFile, Caption())) {
        modApp::ReportUnreadable(Caption());
        return;
    }
    Changed = false;
    runStep([&] { DoAct(); });
}
