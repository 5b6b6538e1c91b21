/*
 * Reads the tags file with readItems and adds each category as a top-level node with picture 1.
 * Each "+" item becomes a child of the last category, with picture 2. A file that cannot be read
 * adds nothing.
 */
#include "quicknav/modTags.h"

#include <QFileInfo>
#include <QTreeWidget>

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "quicknav/ItemReader.h"
#include "quicknav/KeyedTree.h"
#include "quicknav/NavPictures.h"
#include "quicknav/frmNav.h"

namespace modTags {

void LoadTags()
{
    // Without a tags file the hidden tag tree is not made.
    const QString path = platform::programPath("temp/tags.dat");
    frmNav* nav = frmNav::current();
    if (nav && QFileInfo::exists(path))
        LoadTags(*nav->TagsD(), path);
}

void LoadTags(QTreeWidget& tree, const QString& path)
{
    const platform::TextReadResult file = platform::readTextFile(path);
    if (!file.ok)
        return;
    quicknav::KeyedTree tags(tree, quicknav::images());
    QString category;
    for (const QString& item : quicknav::readItems(file.text)) {
        // An empty quoted item ("") has nothing to show or insert.
        if (item.isEmpty())
            continue;
        if (!item.startsWith(u'+')) {
            tags.add(QString(), item, item, 1);
            category = item;
            continue;
        }
        if (category.isEmpty())
            throw quicknav::RefusedNode("a tag before the first category");
        const QString text = item.mid(1);
        // The key is the tag's text plus the tree's node count before adding. For example, "+foo"
        // with 3 nodes already present is keyed "foo3", so repeated tag texts still get distinct
        // keys.
        tags.add(category, text + QString::number(tags.count()), text, 2);
    }
}

} // namespace modTags
