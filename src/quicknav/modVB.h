#pragma once
// The Quick Nav project tree, filled from Visual Basic project (.vbp) and group (.vbg) files:
// each project with its forms, modules, class modules, user controls and related documents,
// grouped into folders by kind. Paths in these files are Windows paths ("\"): they are turned
// into "/" paths and taken relative to the project's (or group's) folder. Only regular files
// are read, so a path naming a device or a pipe never hangs the program.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace modVB {

// True only while a group file is being read: a project read meanwhile hangs under the group
// node and does not clear the tree.
extern bool InGroup;

// Into the Quick Nav panel's project tree. No regular file at path, or a project without a
// "Name=" entry: the tree stays as it was. Throws at a node the tree refuses (a key already
// taken) or a member file that cannot be read; the nodes added before stay.
void LoadVBProject(const QString& path);
void LoadVBGroup(const QString& path);
void LoadVBProject(QTreeWidget& tree, const QString& path);
void LoadVBGroup(QTreeWidget& tree, const QString& path);

// The text between the first two double quotes, "" when there are fewer than two.
QString GetQuoted(const QString& text);
// Everything after the first "=", "" when there is none.
QString ValueAfterEquals(const QString& item);
// A "Module" or "Class" item, name; file: sets name to the text between the first "=" and the
// first ";" and returns the file after the ";" (blanks before it skipped). Without "=" or ";"
// returns "" and leaves name unchanged.
QString SplitNameAndFile(const QString& item, QString& name);
// The name a form or user-control file gives itself on its "Attribute VB_Name = " line, ""
// when it has none. Throws when the file is not a regular file or cannot be read.
QString GetVBName(const QString& path);

// The file a member node of the tree stands for; "" for group, project and folder nodes.
QString MemberPath(const QTreeWidgetItem* node);

// Back to the state of a fresh start.
void Reset();

} // namespace modVB
