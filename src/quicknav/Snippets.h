#pragma once
// Snippet files: a snippet named N is the file "N.snippet" in the snippets folder of the
// program's folder, and its whole content is the snippet's text.
#include <QString>
#include <QStringList>
#include <functional>

#include "quicknav/FolderListing.h"

namespace quicknav {

QString snippetsFolder();
// The snippets listed for a folder: every file, not hidden, whose name ends in ".snippet"
// (lower case), named less that ending; files whose names are not UTF-8 by the rule the file
// list follows (FolderListing.h).
QList<ListedEntry> listSnippets(const QString& folder);
// The name a dropped file takes: its last path component less the text from the last "."
// on ("/code/a.b.c" gives "a.b", "/code/README" gives "README").
QString snippetNameFor(const QString& droppedPath);

enum class SnippetCopy {
    Copied,
    NotAFile,   // a folder, a device, a pipe or nothing at all: never read
    NoName,     // the name would be empty or start with "." (a hidden file, never listed)
    Declined,   // a snippet of that name exists and the user kept it
    Refused,    // the target exists but is not a plain file (a link, a folder): left alone
    Failed,     // no snippets folder, or reading or writing failed
};

// Copies a dropped file into folder as snippetNameFor(source) + ".snippet". Writes nothing
// anywhere else; an existing snippet is replaced only when replace(name) agrees, and whole
// (a failed copy leaves the old snippet as it was).
SnippetCopy copyIntoSnippets(const QString& source, const QString& folder,
                             const std::function<bool(const QString& name)>& replace);

} // namespace quicknav
