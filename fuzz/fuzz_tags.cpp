// The Quick Nav tag tree and project tree on arbitrary files: the tags file, a project (.vbp)
// and a group (.vbg) file, read item by item. A node the tree refuses ends the reading with an
// exception; nothing else may escape, and every node the tree holds carries a key of its own.
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "FuzzSupport.h"
#include "quicknav/ItemReader.h"
#include "quicknav/KeyedTree.h"
#include "quicknav/modTags.h"
#include "quicknav/modVB.h"

namespace {

void checkKeys(QTreeWidget& tree)
{
    QSet<QString> keys;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString key = (*it)->data(0, quicknav::kKeyRole).toString();
        if (keys.contains(key))
            std::abort();
        keys.insert(key);
    }
}

// Runs a loader; a refused node or an unreadable member file is how a loader stops.
template <class F>
void load(QTreeWidget& tree, F&& loader)
{
    try {
        loader();
    } catch (const std::runtime_error&) {
    }
    checkKeys(tree);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_tags", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    quicknav::readItems(QString::fromUtf8(bytes));
    const QString tags = fuzzsupport::writeInput(QStringLiteral("tags.dat"), bytes);
    const QString project = fuzzsupport::writeInput(QStringLiteral("fuzz.vbp"), bytes);
    const QString group = fuzzsupport::writeInput(QStringLiteral("fuzz.vbg"), bytes);

    QTreeWidget tagTree;
    load(tagTree, [&] { modTags::LoadTags(tagTree, tags); });
    QTreeWidget projectTree;
    load(projectTree, [&] { modVB::LoadVBProject(projectTree, project); });
    QTreeWidget groupTree;
    load(groupTree, [&] { modVB::LoadVBGroup(groupTree, group); });
    if (modVB::InGroup)
        std::abort();
    modVB::Reset();
    return 0;
}
