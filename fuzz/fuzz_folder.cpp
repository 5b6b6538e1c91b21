// The Quick Nav folder reader on a folder laid out from arbitrary bytes: files, folders, pipes
// and links (to a file, a folder, a pipe or nothing), their names made of the input's bytes,
// UTF-8 or not. Every file and every folder that is not hidden (a link as what it points to) is
// listed once, in order; an entry listed as named is reached by a path made of its name, and
// one that is not has a name no path gives. The snippets listed are the files ending in
// ".snippet".
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

#include "FuzzSupport.h"
#include "platform/NameBytes.h"
#include "platform/Windows1252.h"
#include "quicknav/FolderListing.h"
#include "quicknav/Snippets.h"

namespace {

enum Made { File, Folder, Other };

bool inOrder(const quicknav::ListedEntry& a, const quicknav::ListedEntry& b)
{
    const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a.name != b.name ? a.name < b.name : a.bytes < b.bytes;
}

void check(const QString& folder, const QList<quicknav::ListedEntry>& listed, const QSet<QByteArray>& expected,
           bool wantFolder)
{
    QSet<QByteArray> seen;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const quicknav::ListedEntry& entry = listed[i];
        if (!expected.contains(entry.bytes) || seen.contains(entry.bytes))
            std::abort();
        seen.insert(entry.bytes);
        if (i > 0 && !inOrder(listed[i - 1], entry))
            std::abort();
        if (entry.named) {
            const QFileInfo info(folder + u'/' + entry.name);
            if (QFile::encodeName(entry.name) != entry.bytes || (wantFolder ? !info.isDir() : !info.isFile()))
                std::abort();
        } else if (platform::isValidUtf8(entry.bytes) || platform::encodeWindows1252(entry.name) != entry.bytes
                   || platform::notUtf8Message(QStringLiteral("file"), entry.bytes).isEmpty()) {
            std::abort();
        }
    }
    if (seen.size() != expected.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_folder", false, {"listed"});
    return 0;
}

// Entries separated by "/": the first byte of each chooses what it is (0 a file, 1 a folder,
// 2 a pipe, 3 a link to the entry before it, 4 a link to nothing), the rest is its name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = platform::programPath(QStringLiteral("listed"));
    const QByteArray raw = QFile::encodeName(folder);
    fuzzsupport::emptyFolder(raw);
    QSet<QByteArray> files;
    QSet<QByteArray> folders;
    QByteArray previous;
    Made previousMade = Other;
    int made = 0;
    for (const QByteArray& part : fuzzsupport::bytesOf(data, size).split('/')) {
        if (part.isEmpty() || made == 16)
            continue;
        const QByteArray name = fuzzsupport::entryName(part.mid(1));
        if (name.isEmpty())
            continue;
        const QByteArray path = raw + '/' + name;
        struct stat existing;
        if (::lstat(path.constData(), &existing) == 0)
            continue;
        // A name the system refuses (one too long, say) makes nothing.
        Made what = Other;
        bool done = false;
        switch (part[0] % 5) {
        case 0:
            done = fuzzsupport::writeRawFile(path, part);
            what = File;
            break;
        case 1:
            done = ::mkdir(path.constData(), 0700) == 0;
            what = Folder;
            break;
        case 2:
            done = ::mkfifo(path.constData(), 0600) == 0;
            break;
        case 3:
            done = !previous.isEmpty() && ::symlink(previous.constData(), path.constData()) == 0;
            what = previousMade;
            break;
        default:
            done = ::symlink("nothing-here", path.constData()) == 0;
            break;
        }
        if (!done)
            continue;
        ++made;
        previous = name;
        previousMade = what;
        if (name.startsWith('.'))
            continue;
        if (what == File)
            files.insert(name);
        else if (what == Folder)
            folders.insert(name);
    }

    const QList<quicknav::ListedEntry> listedFiles = quicknav::listFiles(folder);
    check(folder, listedFiles, files, false);
    check(folder, quicknav::listFolders(folder), folders, true);

    QList<quicknav::ListedEntry> snippets;
    for (quicknav::ListedEntry file : listedFiles)
        if (file.bytes.endsWith(".snippet")) {
            file.name.chop(8);
            snippets.append(file);
        }
    const QList<quicknav::ListedEntry> listedSnippets = quicknav::listSnippets(folder);
    if (listedSnippets.size() != snippets.size())
        std::abort();
    for (qsizetype i = 0; i < snippets.size(); ++i)
        if (listedSnippets[i].name != snippets[i].name || listedSnippets[i].bytes != snippets[i].bytes
            || listedSnippets[i].named != snippets[i].named)
            std::abort();
    return 0;
}
