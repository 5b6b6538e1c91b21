#include "quicknav/KeyedTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace quicknav {

KeyedTree::KeyedTree(QTreeWidget& tree, QList<QIcon> pictures)
    : m_tree(tree), m_pictures(std::move(pictures))
{
}

QTreeWidgetItem* KeyedTree::add(const QString& parentKey, const QString& key,
                                const QString& text, int picture)
{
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
    if (picture >= 1 && picture <= m_pictures.size())
        node->setIcon(0, m_pictures[picture - 1]);
    if (parent)
        parent->addChild(node);
    else
        m_tree.addTopLevelItem(node);
    return node;
}

QTreeWidgetItem* KeyedTree::find(const QString& key) const
{
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it)
        if (keyOf(*it) == key)
            return *it;
    return nullptr;
}

int KeyedTree::count() const
{
    int n = 0;
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it)
        ++n;
    return n;
}

void KeyedTree::clear()
{
    m_tree.clear();
}

QString KeyedTree::keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

} // namespace quicknav
