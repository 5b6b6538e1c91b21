/*
 * Wraps a QTreeWidget with a hash from key to node and a count of nodes. Both are filled by one
 * walk over the tree at construction and then kept in step by add and clear. A node's key and
 * picture number are stored on column 0 under kKeyRole and kPictureRole.
 */
#include "quicknav/KeyedTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace quicknav {

KeyedTree::KeyedTree(QTreeWidget& tree, QList<QIcon> pictures)
    : m_tree(tree), m_pictures(std::move(pictures))
{
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
        ++m_count;
        const QString key = keyOf(*it);
        if (!m_byKey.contains(key))  // the first node of a key, as a walk would find it
            m_byKey.insert(key, *it);
    }
}

QTreeWidgetItem* KeyedTree::add(const QString& parentKey, const QString& key,
                                const QString& text, int picture)
{
    // The key is checked before the parent, so a duplicate is refused even when its parent is
    // missing; no node is created when either check throws.
    if (find(key))
        throw RefusedNode("key already in the tree: " + key.toStdString());
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = find(parentKey);
        if (!parent)
            throw RefusedNode("no parent node keyed " + parentKey.toStdString());
    }
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kKeyRole, key);
    node->setData(0, kPictureRole, picture);
    // Picture numbers start at 1; 0 or a number past the list is stored on the node, but no icon
    // is set.
    if (picture >= 1 && picture <= m_pictures.size())
        node->setIcon(0, m_pictures[picture - 1]);
    if (parent)
        parent->addChild(node);
    else
        m_tree.addTopLevelItem(node);
    m_byKey.insert(key, node);
    ++m_count;
    return node;
}

QTreeWidgetItem* KeyedTree::find(const QString& key) const
{
    return m_byKey.value(key);
}

int KeyedTree::count() const
{
    return m_count;
}

void KeyedTree::clear()
{
    m_tree.clear();
    m_byKey.clear();
    m_count = 0;
}

QString KeyedTree::keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

} // namespace quicknav
