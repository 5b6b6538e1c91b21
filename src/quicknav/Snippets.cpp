/*
 * Snippets are files ending in ".snippet" in the program's snippets folder. listSnippets shows
 * their names without that ending. copyIntoSnippets adds a dropped file under its name minus its
 * last extension. It checks the source, the name, the folder and any existing target in that
 * order, and asks replace only when a regular file would be overwritten. It writes through
 * QSaveFile, so a failed copy leaves an existing snippet untouched.
 */
#include "quicknav/Snippets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/ProgramFolder.h"

namespace quicknav {
namespace {

const QString kEnding = QStringLiteral(".snippet");

bool copyBytes(QFile& from, QSaveFile& to)
{
    char buffer[64 * 1024];
    for (;;) {
        // Copies in 64 KB pieces: a read of -1 ends the copy as failed, and a read of 0 means the
        // end of the file.
        const qint64 got = from.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (to.write(buffer, got) != got)
            return false;
    }
}

} // namespace

QString snippetsFolder()
{
    return platform::programPath("snippets");
}

QList<ListedEntry> listSnippets(const QString& folder)
{
    QList<ListedEntry> snippets;
    for (ListedEntry file : listFiles(folder)) {
        if (!file.name.endsWith(kEnding, Qt::CaseSensitive))
            continue;
        file.name.chop(kEnding.size());
        snippets.append(file);
    }
    return snippets;
}

QString snippetNameFor(const QString& droppedPath)
{
    const QString component = droppedPath.mid(droppedPath.lastIndexOf(u'/') + 1);
    const qsizetype dot = component.lastIndexOf(u'.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar", and ".bashrc" becomes "", which
    // the caller refuses as NoName.
    return dot < 0 ? component : component.left(dot);
}

SnippetCopy copyIntoSnippets(const QString& source, const QString& folder,
                             const std::function<bool(const QString& name)>& replace)
{
    if (!platform::isRegularFile(source))
        return SnippetCopy::NotAFile;
    const QString name = snippetNameFor(source);
    if (name.isEmpty() || name.startsWith(u'.'))
        return SnippetCopy::NoName;
    if (!QFileInfo(folder).isDir())
        return SnippetCopy::Failed;
    const QString target = folder + u'/' + name + kEnding;
    const QFileInfo existing(target);
    // A link at the target is refused even when it points to a regular file, so nothing is written
    // through it.
    if (existing.isSymLink() || (existing.exists() && !platform::isRegularFile(target)))
        return SnippetCopy::Refused;
    if (existing.exists() && !replace(name))
        return SnippetCopy::Declined;
    QFile from(source);
    QSaveFile to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return SnippetCopy::Failed;
    if (!copyBytes(from, to)) {
        to.cancelWriting();
        return SnippetCopy::Failed;
    }
    return to.commit() ? SnippetCopy::Copied : SnippetCopy::Failed;
}

} // namespace quicknav
