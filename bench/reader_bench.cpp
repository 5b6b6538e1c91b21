// Opening a large batari Basic source with a screen reader listening, against opening it with
// none: the peak memory the open adds to the process, the time it takes and the most text one
// announcement carried. Each open runs in a process of its own (so the peak is that open's
// alone), several runs alternating the two. The reader stands in for an assistive tool: it hears
// every announcement the editor makes, as a tool on the accessibility bus would.
//
//   ./reader_bench [--mib N] [--runs N]      (default: 129 MiB, 3 runs)
#include <QApplication>
#include <QAccessibleEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"

#include "platform/ProcessStatus.h"
#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorControl.h"

namespace {

// The most memory the process has held so far, in MiB.
double peakMib()
{
    return std::max<qint64>(0, platform::processStatusKibibytes("VmHWM")) / 1024.0;
}

// In the child: opens the file and prints "<peak MiB added> <seconds> <longest announcement>".
int openOnce(const QString& mode, const QString& path)
{
    platform::EditorControl editor;
    qsizetype longest = 0;
    if (mode == QLatin1String("reader"))
        platform::editoraccessible::setListener([&](QAccessibleEvent* event) {
            if (event->type() == QAccessible::TextInserted)
                longest = qMax(longest, static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size());
            else if (event->type() == QAccessible::TextRemoved)
                longest = qMax(longest, static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().size());
        });
    const double before = peakMib();
    QElapsedTimer timer;
    timer.start();
    if (!editor.LoadFromFile(path)) {
        std::fprintf(stderr, "the editor refused %s\n", qPrintable(path));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%.1f %.3f %lld\n", peakMib() - before, seconds, static_cast<long long>(longest));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const QStringList child = bench::childArguments(2); !child.isEmpty())
        return openOnce(child[0], child[1]);
    const int mib = bench::intOption("--mib", 129);
    const int runs = bench::intOption("--runs", 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bas"));
    bench::writeFile(path, bench::generateSource(qsizetype(mib) << 20));

    std::printf("Opening a %d MiB source (%d runs each)\n", mib, runs);
    struct Case {
        const char* mode;
        bench::Figures peak, seconds;
        qsizetype longest = 0;
    } cases[] = {{"none"}, {"reader"}};
    for (int run = 0; run < runs; ++run)
        for (Case& c : cases) {
            const QList<QByteArray> figures = bench::childFigures({QString::fromLatin1(c.mode), path}, 3);
            c.peak.values.append(figures[0].toDouble());
            c.seconds.values.append(figures[1].toDouble());
            c.longest = qMax(c.longest, qsizetype(figures[2].toLongLong()));
        }
    for (const Case& c : cases)
        std::printf("%-7s peak added %s, open %s, longest announcement %lld characters\n", c.mode,
                    qPrintable(bench::figureText(c.peak, "MiB")), qPrintable(bench::figureText(c.seconds, "s")),
                    static_cast<long long>(c.longest));
    return 0;
}
