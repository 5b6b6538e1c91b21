/*
 * Fills the Quick Nav project tree from project and group files. LoadVBGroup clears the tree and
 * adds a "Group" root. While a GroupReading guard keeps InGroup true, it passes each Project or
 * StartupProject file to LoadVBProject, which then adds its project under that root without
 * clearing. LoadVBProject adds a project node keyed "Project" plus the project's name. For each
 * member line it creates that kind's folder node on first use, then a member node keyed by the
 * cleaned path and storing it for MemberPath. An unreadable project, group or form file throws
 * std::runtime_error.
 */
#include "quicknav/modVB.h"

#include <QDir>
#include <QTreeWidget>
#include <optional>
#include <stdexcept>

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/modGeneral.h"
#include "quicknav/ItemReader.h"
#include "quicknav/KeyedTree.h"
#include "quicknav/NavPictures.h"
#include "quicknav/frmNav.h"

namespace modVB {

// True only while LoadVBGroup runs; the GroupReading guard and Reset set it back to false.
bool InGroup = false;

namespace {

// One role above quicknav::kPictureRole, so the two roles never coincide.
constexpr int kMemberPathRole = quicknav::kPictureRole + 1;

struct MemberKind {
    QString folderKeyPrefix;
    QString folderText;
    int picture;
};

// The folder node and picture of each kind of member, by the key of its project-file line.
const MemberKind* kindOf(const QString& key)
{
    // A folder node's key is the prefix plus the project name. For example, Form members of
    // project "P" go under "FormP", and UserControl members under "USERP".
    static const MemberKind form{"Form", "Forms", 3};
    static const MemberKind module{"Module", "Modules", 4};
    static const MemberKind classModule{"Class", "Class Modules", 5};
    static const MemberKind userControl{"USER", "User Controls", 6};
    static const MemberKind related{"RES", "Related Documents", 7};
    if (key == u"Form")
        return &form;
    if (key == u"Module")
        return &module;
    if (key == u"Class")
        return &classModule;
    if (key == u"UserControl")
        return &userControl;
    if (key == u"ResFile32")
        return &related;
    return nullptr;
}

// The picture of each kind's folder node.
constexpr int kFolderPicture = 12;

// Without a live panel the loaders do nothing.
QTreeWidget* panelTree()
{
    frmNav* nav = frmNav::current();
    return nav ? nav->tvMain() : nullptr;
}

QString readWhole(const QString& path)
{
    const platform::TextReadResult file = platform::readTextFile(path);
    if (!file.ok)
        throw std::runtime_error("cannot read " + path.toStdString() + ": "
                                 + file.error.toStdString());
    return file.text;
}

// The folder of a file, ending in "/"; "" when the path has no "/".
QString folderOf(const QString& path)
{
    // For example, "/a/b.vbp" gives "/a/", and "b.vbp" gives "" because lastIndexOf returns −1.
    return path.left(path.lastIndexOf(u'/') + 1);
}

// A path written in a project or group file, taken relative to folder.
QString memberPath(const QString& folder, const QString& written)
{
    // cleanPath folds "." and ".." after joining. For example, "/a/b/" with "../c.frm" gives
    // "/a/c.frm".
    return QDir::cleanPath(folder + platform::toForwardSlashes(written));
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The text from the first occurrence of marker up to the end of its line.
QString lineFrom(const QString& text, const QString& marker)
{
    const qsizetype start = text.indexOf(marker);
    if (start < 0)
        return QString();
    qsizetype end = start;
    // The line ends at CR or LF, so CRLF files work too. For example, text containing `Name="P"`
    // followed by CRLF, with marker "Name=", gives `Name="P"`.
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(start, end - start);
}

struct Member {
    QString path;
    QString text;
};

// The member an item of a project file names, nullopt when the item names none.
std::optional<Member> memberFor(const QString& key, const QString& item, const QString& folder)
{
    // For example, "Module=Mod1; mod1.bas" in folder "/p/" gives path "/p/mod1.bas" and text "Mod1
    // (mod1.bas)".
    if (key == u"Module" || key == u"Class") {
        QString name;
        const QString file = SplitNameAndFile(item, name);
        if (file.isEmpty())
            return std::nullopt;
        const QString path = memberPath(folder, file);
        return Member{path, name + " (" + fileNameOf(path) + ")"};
    }
    if (key == u"Form" || key == u"UserControl") {
        // The shown name comes from the form or control file's VB_Name attribute. This reads that
        // file and throws if it cannot be read.
        const QString path = memberPath(folder, ValueAfterEquals(item));
        return Member{path, GetVBName(path) + " (" + fileNameOf(path) + ")"};
    }
    // ResFile32: a quoted path, relative to the project's folder like every other member.
    const QString written = GetQuoted(item);
    if (written.isEmpty())
        return std::nullopt;
    const QString path = memberPath(folder, written);
    return Member{path, "(" + fileNameOf(path) + ")"};
}

// Clears InGroup however the reading of a group ends.
struct GroupReading {
    // Sets InGroup for the guard's lifetime. The destructor also clears it when an exception
    // leaves the group reading early.
    GroupReading() { InGroup = true; }
    ~GroupReading() { InGroup = false; }
    GroupReading(const GroupReading&) = delete;
    GroupReading& operator=(const GroupReading&) = delete;
};

} // namespace

void LoadVBProject(const QString& path)
{
    if (QTreeWidget* tree = panelTree())
        LoadVBProject(*tree, path);
}

void LoadVBGroup(const QString& path)
{
    if (QTreeWidget* tree = panelTree())
        LoadVBGroup(*tree, path);
}

void LoadVBProject(QTreeWidget& tree, const QString& path)
{
    // A file that is missing, or has no "Name=", leaves the tree untouched.
    if (!platform::isRegularFile(path))
        return;
    const QString text = readWhole(path);
    if (!text.contains(u"Name="))
        return;
    quicknav::KeyedTree nodes(tree, quicknav::imgProj());
    // Outside a group the tree is replaced; inside one the project joins the group's nodes.
    if (!InGroup)
        nodes.clear();
    const QString name = GetQuoted(lineFrom(text, "Name="));
    QTreeWidgetItem* project =
        nodes.add(InGroup ? QStringLiteral("Group") : QString(), "Project" + name, name, 2);
    const QString folder = folderOf(path);
    // A path with no "/" keeps only the project node, with no members and not expanded.
    if (folder.isEmpty())
        return;
    for (const QString& item : quicknav::readItems(text)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = item.left(equals);
        const MemberKind* kind = kindOf(key);
        if (!kind)
            continue;
        const std::optional<Member> member = memberFor(key, item, folder);
        if (!member)
            continue;
        const QString folderKey = kind->folderKeyPrefix + name;
        // A kind's folder node is made at its first member, so kinds without members get no
        // folder.
        if (!nodes.find(folderKey))
            nodes.add("Project" + name, folderKey, kind->folderText, kFolderPicture);
        QTreeWidgetItem* node = nodes.add(folderKey, member->path, member->text, kind->picture);
        node->setData(0, kMemberPathRole, member->path);
    }
    project->setExpanded(true);
}

void LoadVBGroup(QTreeWidget& tree, const QString& path)
{
    if (!platform::isRegularFile(path))
        return;
    // InGroup stays true for every LoadVBProject call below, so none of them clears the tree.
    GroupReading reading;
    quicknav::KeyedTree nodes(tree, quicknav::imgProj());
    nodes.clear();
    nodes.add(QString(), "Group", fileNameOf(path), 1)->setExpanded(true);
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return;
    for (const QString& item : quicknav::readItems(readWhole(path))) {
        const qsizetype equals = item.indexOf(u'=');
        const QString key = item.left(equals);
        // The value after "=" is a project path relative to the group file's folder. Other keys,
        // and items without "=", are skipped.
        if (equals >= 0 && (key == u"Project" || key == u"StartupProject"))
            LoadVBProject(tree, memberPath(folder, item.mid(equals + 1)));
    }
}

QString GetQuoted(const QString& text)
{
    QString rest;
    return modGeneral::SplitQuoted(text, rest);
}

QString ValueAfterEquals(const QString& item)
{
    const qsizetype equals = item.indexOf(u'=');
    return equals < 0 ? QString() : item.mid(equals + 1);
}

QString SplitNameAndFile(const QString& item, QString& name)
{
    const qsizetype equals = item.indexOf(u'=');
    const qsizetype semicolon = item.indexOf(u';');
    // No "=" at all, or no ";" after it (a missing ";" gives −1), returns empty and leaves name
    // untouched. For example, "Class=C1;  c1.cls" sets name "C1" and returns "c1.cls", with the
    // spaces skipped.
    if (equals < 0 || semicolon < equals)
        return QString();
    name = item.mid(equals + 1, semicolon - equals - 1);
    qsizetype file = semicolon + 1;
    while (file < item.size() && item[file] == u' ')
        ++file;
    return item.mid(file);
}

QString GetVBName(const QString& path)
{
    // Reads the whole file each time, and throws if it cannot be read.
    return GetQuoted(lineFrom(readWhole(path), "Attribute VB_Name = "));
}

QString MemberPath(const QTreeWidgetItem* node)
{
    // Empty for a null node or a node without a stored member path.
    return node ? node->data(0, kMemberPathRole).toString() : QString();
}

void Reset()
{
    InGroup = false;
}

} // namespace modVB
