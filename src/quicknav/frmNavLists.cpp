// The hidden pages of the Quick Nav panel: inserting tags and snippets into the active
// document, files dropped on the snippet list, and opening a project's members.
#include "quicknav/frmNav.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include "host/DocumentHost.h"
#include "platform/NameBytes.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "quicknav/NavPictures.h"
#include "quicknav/Snippets.h"
#include "quicknav/modVB.h"

// The category under which failed snippet drops are logged at info level.
Q_LOGGING_CATEGORY(lcQuickNav, "quenvo.quicknav")

namespace {

// Only local file URLs count, each made absolute. With no mime data or no URLs the list is empty,
// and the drag handlers treat that as a drop they refuse.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(platform::makeAbsolute(url.toLocalFile()));
    return paths;
}

// Only a Yes answer replaces the snippet; any other answer keeps the existing one.
bool askReplace(const QString& name)
{
    const auto answer = platform::prompter().message(
        "A snippet named \"" + name + "\" already exists.\nDo you want to replace it?",
        platform::MsgButtons::YesNo, platform::MsgIcon::Question, "Replace Snippet");
    return answer == platform::MsgAnswer::Yes;
}

const char* describe(quicknav::SnippetCopy outcome)
{
    switch (outcome) {
    case quicknav::SnippetCopy::Copied:
        return "copied";
    case quicknav::SnippetCopy::NotAFile:
        return "not a regular file";
    case quicknav::SnippetCopy::NoName:
        return "no usable snippet name";
    case quicknav::SnippetCopy::Declined:
        return "existing snippet kept";
    case quicknav::SnippetCopy::Refused:
        return "the snippet's place holds something other than a file";
    case quicknav::SnippetCopy::Failed:
        return "copy failed";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

} // namespace

void frmNav::TagsD_DblClick(QTreeWidgetItem* node)
{
    // Inserts the node's shown text. For a tag this is its text without the leading "+"; a
    // category inserts its own name.
    DocumentHost& host = documentHost();
    if (!node || !host.HasActiveDocument())
        return;
    host.InsertAtCaret(node->text(0));
}

void frmNav::tvMain_DblClick(QTreeWidgetItem* node)
{
    // Project, folder and group nodes carry no member path. A path that does not name a regular
    // file opens nothing.
    const QString path = modVB::MemberPath(node);
    if (platform::isRegularFile(path))
        documentHost().OpenDocument(path);
}

void frmNav::LoadSnippets()
{
    m_lstSnippet->clear();
    // A snippet whose file name is not UTF-8 keeps the name's bytes under kUnreachableRole, which
    // lstSnippet_DblClick checks.
    const QIcon picture = quicknav::images().value(1);
    for (const quicknav::ListedEntry& snippet : quicknav::listSnippets(quicknav::snippetsFolder())) {
        auto* item = new QListWidgetItem(picture, snippet.name, m_lstSnippet);
        if (!snippet.named)
            item->setData(kUnreachableRole, snippet.bytes);
    }
}

void frmNav::lstSnippet_DblClick(QListWidgetItem* item)
{
    DocumentHost& host = documentHost();
    if (!item || !host.HasActiveDocument())
        return;
    const QVariant unreachable = item->data(kUnreachableRole);
    if (unreachable.isValid()) {
        platform::sayNotUtf8(QStringLiteral("file"), unreachable.toByteArray());
        return;
    }
    // The file name is rebuilt from the shown name plus ".snippet". If the read fails, nothing is
    // inserted.
    const platform::TextReadResult snippet =
        platform::readTextFile(quicknav::snippetsFolder() + u'/' + item->text() + ".snippet");
    if (snippet.ok)
        host.InsertAtCaret(snippet.text);
}

void frmNav::DropOnSnippets(const QStringList& paths)
{
    // Each path is copied on its own, and a replace prompt can appear for each one. The list is
    // refilled once, after all copies.
    for (const QString& path : paths) {
        const quicknav::SnippetCopy outcome =
            quicknav::copyIntoSnippets(path, quicknav::snippetsFolder(), askReplace);
        if (outcome != quicknav::SnippetCopy::Copied)
            qCInfo(lcQuickNav).nospace() << "dropped file not made a snippet: " << path << " ("
                                         << describe(outcome) << ")";
    }
    LoadSnippets();
}

// Only a list of files may be dropped on the snippet list.
bool frmNav::SnippetDropEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast serves both cases. Returning
        // true keeps the list widget from handling drops by itself.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = droppedFiles(drop->mimeData());
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        DropOnSnippets(paths);
        return true;
    }
    default:
        return false;
    }
}
