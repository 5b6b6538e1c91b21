// How long the Quick Nav panel takes to list a folder of 10,000 files, from choosing the
// folder to a painted file list (icons of the rows on screen included), and to load a tags
// file of 10,000 lines at start-up.
// Run by hand: QT_QPA_PLATFORM=offscreen ./quicknav_bench
#include "quicknav/FileIcons.h"
#include "quicknav/frmNav.h"
#include "quicknav/modTags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Wall-clock and processor time per round, in milliseconds: on a busy machine the processor
// time shows the work itself.
void measure(const char* what, int rounds, const std::function<void()>& work)
{
    QElapsedTimer wall;
    const std::clock_t cpu = std::clock();
    wall.start();
    for (int i = 0; i < rounds; ++i)
        work();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6 / rounds;
    const double cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC / rounds;
    std::printf("%-52s %8.1f ms wall %8.1f ms cpu\n", what, wallMs, cpuMs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString big = root.filePath("big");
    const QString small = root.filePath("small");
    QDir().mkpath(big);
    QDir().mkpath(small);
    const char* endings[] = {".bas", ".txt", ".c", ".h", ".png", ".bin", "", ".tar.gz", ".asm", ".md"};
    for (int i = 0; i < 10000; ++i) {
        QFile file(big + QStringLiteral("/File%1%2").arg(i, 5, 10, QChar('0')).arg(endings[i % 10]));
        file.open(QIODevice::WriteOnly);
    }
    QFile(small + "/one.bas").open(QIODevice::WriteOnly);

    frmNav nav;
    nav.resize(260, 700);
    nav.show();
    // The panel's pictures are looked up from just after its first frame on.
    QElapsedTimer shown;
    shown.start();
    while (!quicknav::themeLookupsAllowed() && shown.elapsed() < 5000)
        app.processEvents();

    const auto listAndPaint = [&](const QString& folder) {
        nav.SetDir1Path(folder);
        nav.File1()->viewport()->repaint();
    };
    measure("first listing of 10,000 files, painted", 1, [&] { listAndPaint(big); });
    measure("a one-file folder, then 10,000 files again, painted", 20, [&] {
        listAndPaint(small);
        listAndPaint(big);
    });
    measure("scroll to the end and paint", 20, [&] {
        nav.File1()->scrollToTop();
        nav.File1()->viewport()->repaint();
        nav.File1()->scrollToBottom();
        nav.File1()->viewport()->repaint();
    });

    // 100 categories of 99 tags each, one item a line.
    const QString tags = root.filePath("tags.dat");
    {
        QFile file(tags);
        file.open(QIODevice::WriteOnly);
        for (int category = 0; category < 100; ++category) {
            file.write(QStringLiteral("Category%1\r\n").arg(category).toUtf8());
            for (int tag = 0; tag < 99; ++tag)
                file.write(QStringLiteral("+tag%1\r\n").arg(tag).toUtf8());
        }
    }
    QTreeWidget tree;
    measure("loading a tags file of 10,000 lines", 3, [&] {
        tree.clear();
        modTags::LoadTags(tree, tags);
    });
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++nodes;
    std::printf("(%d nodes in the tree)\n", nodes);
    return 0;
}
