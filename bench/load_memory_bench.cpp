// What loading a file takes, against what the memory check counts for it: files of lines of 2,
// 12, 80 and 1,000 bytes, each loaded through the editor's own load path into a shown batari
// Basic editor and drawn once, with no screen reader and with one listening. Each load runs in
// a process of its own, so its peak is that load's alone. The peak is the resident memory the
// load adds (what a memory control group charges, and where running short ends the program);
// the estimate must be at or above it in every row. An address-space limit binds mapped memory
// instead, which a load runs out of cleanly: it fails whole, as any failed load does.
//
//   ./load_memory_bench [--mib N]      (default: 64 MiB files)
#include <QAccessibleEvent>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"

#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorProbe.h"

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// A file of lines of this many bytes, the line feed included, about `bytes` long.
QByteArray linesOf(int length, qint64 bytes)
{
    const QByteArray words = "  player0x = player0x + 1 : COLUBK = $4A : pfpixel 4 5 on : drawscreen ";
    QByteArray line;
    while (line.size() < length - 1)
        line += words;
    line.truncate(length - 1);
    line += '\n';
    QByteArray out;
    out.reserve(bytes + length);
    while (out.size() < bytes)
        out += line;
    return out;
}

// In the child: loads the file and prints "<lines> <estimate> <resident peak added>" in bytes.
int loadOnce(bool reader, const QString& path)
{
    platform::EditorControl editor;
    editor.SetLanguageName(QStringLiteral("basic"));
    editor.resize(880, 440);
    editor.show();
    QApplication::processEvents();
    if (reader)
        platform::editoraccessible::setListener([](QAccessibleEvent*) {});
    // The file is ASCII: its text takes as many bytes as the file.
    const qint64 fileBytes = QFileInfo(path).size();
    const qint64 residentBefore = bench::statusBytes("VmRSS");
    bench::resetResidentPeak();
    if (!editor.LoadFromFile(path)) {
        std::fprintf(stderr, "the editor refused %s\n", qPrintable(path));
        return 1;
    }
    QApplication::processEvents();
    editor.repaint();
    const qint64 lines = editor.LineTotal();
    std::printf("%lld %lld %lld\n", static_cast<long long>(lines),
                static_cast<long long>(platform::editorprobe::loadingBytes(fileBytes, lines)),
                static_cast<long long>(bench::statusBytes("VmHWM") - residentBefore));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const QStringList child = bench::childArguments(2); !child.isEmpty())
        return loadOnce(child[0] == QLatin1String("reader"), child[1]);
    const int mib = bench::intOption("--mib", 64);
    QTemporaryDir dir;
    std::printf("%-6s %-6s %9s %11s %12s %9s %7s\n", "line", "reader", "file MiB", "lines", "estimate MiB",
                "peak MiB", "above");
    for (int length : {2, 12, 80, 1000}) {
        const QString path = dir.filePath(QStringLiteral("lines%1.bas").arg(length));
        bench::writeFile(path, linesOf(length, qint64(mib) << 20));
        const double fileMib = QFileInfo(path).size() / MiB;
        for (const char* mode : {"none", "reader"}) {
            const QList<QByteArray> figures = bench::childFigures({QString::fromLatin1(mode), path}, 3);
            const double estimate = figures[1].toDouble() / MiB;
            const double peak = figures[2].toDouble() / MiB;
            std::printf("%-6d %-6s %9.1f %11lld %12.1f %9.1f %6.0f%%%s\n", length, mode, fileMib,
                        figures[0].toLongLong(), estimate, peak, 100.0 * (estimate / peak - 1),
                        estimate < peak ? "  SHORT" : "");
            std::fflush(stdout);
        }
    }
    return 0;
}
