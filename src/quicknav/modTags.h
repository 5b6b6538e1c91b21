#pragma once
// The Quick Nav tag tree, filled from the tags file temp/tags.dat in the program's folder:
// an item that does not begin with "+" is a category, an item that begins with "+" a tag of
// the category above it. Nothing in the program writes the file.
#include <QString>

class QTreeWidget;

namespace modTags {

// Loads the tags file into the Quick Nav panel's tag tree. No file: the tree stays as it is.
// Throws quicknav::RefusedNode at an item the tree refuses (a category whose key is taken, a
// tag before the first category, a tag whose key is taken); the nodes added before it stay.
void LoadTags();
// The same into tree from the tags file at path. Adds to the tree; never clears it.
void LoadTags(QTreeWidget& tree, const QString& path);

} // namespace modTags
