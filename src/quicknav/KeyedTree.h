#pragma once
// The tag tree and the project tree hold nodes that each carry a key unique within their tree
// and the number of the picture they show. A node whose key is taken, or whose parent key names
// no node, is refused with an exception: the loaders end there and keep what they added.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <stdexcept>

class QTreeWidget;
class QTreeWidgetItem;

namespace quicknav {

class RefusedNode : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Item data roles of a keyed node.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

// Made for one run of loading: it indexes the tree's nodes by key when it is made, and from
// then on sees only the nodes added and cleared through it, so a lookup costs the same however
// large the tree has grown.
class KeyedTree {
public:
    // pictures[n - 1] is picture n.
    KeyedTree(QTreeWidget& tree, QList<QIcon> pictures);

    // Appends a node as the last child of the node keyed parentKey, or after the top-level
    // nodes when parentKey is empty. Throws RefusedNode.
    QTreeWidgetItem* add(const QString& parentKey, const QString& key, const QString& text,
                         int picture);
    QTreeWidgetItem* find(const QString& key) const;
    // Every node at every level.
    int count() const;
    void clear();

    static QString keyOf(const QTreeWidgetItem* node);

private:
    QTreeWidget& m_tree;
    QList<QIcon> m_pictures;
    QHash<QString, QTreeWidgetItem*> m_byKey;
    int m_count = 0;
};

} // namespace quicknav
