// What capturing 10 MB of compiler output costs: a fake compiler writes 9 MB of message lines
// on standard output and 1 MB on standard error, run the way the compile command runs it, its
// output (the part the program keeps) shown in the Debug Output panel. For the whole run and for its two halves (the
// capture itself, then filling the panel) it reports wall-clock time, the program's own
// processor time (the child's is not counted) and the longest the window's event loop went
// without running a 10 ms timer, which is how long the window could not answer; at the end the
// median of the whole runs and the longest gap seen in any of them.
// Run by hand: QT_QPA_PLATFORM=offscreen ./capture_bench [rounds]
//
// With "endless", a compiler that writes without end (yes, or with "no-line-ends" one long
// line) runs into the panel for some seconds (10 by default) before Stop is clicked. It reports
// the program's resident memory when Stop is clicked and after the run, the highest it reached,
// the time from Stop to "Compilation stopped." in the panel, and the longest the window went
// without answering during the flood and after Stop. Stop is clicked early should the program
// pass a ceiling of resident memory (3000 MB by default), so a machine shared with others is
// not run out of memory.
// Run by hand: QT_QPA_PLATFORM=offscreen ./capture_bench endless [seconds] [ceiling MB] [no-line-ends]
#include "build/frmOutput.h"
#include "platform/Platform.h"
#include "platform/ProcessStatus.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

struct Measured {
    double wallMs = 0;
    double cpuMs = 0;
    qint64 longestGapMs = 0;
};

// Runs work while a 10 ms timer ticks; prints the times.
Measured measure(const char* what, const std::function<void()>& work)
{
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    QElapsedTimer wall;
    const std::clock_t cpu = std::clock();
    wall.start();
    sinceTick.start();
    ticker.start();
    work();
    longestGap = std::max(longestGap, sinceTick.elapsed());
    ticker.stop();
    const double cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("%-34s %6lld ms wall %6.0f ms cpu   longest gap %4lld ms\n", what,
                static_cast<long long>(wall.elapsed()), cpuMs, static_cast<long long>(longestGap));
    return {double(wall.elapsed()), cpuMs, longestGap};
}

// A figure of this process in /proc/self/status ("VmRSS", "VmHWM"), in MB.
double statusMegabytes(QByteArrayView field)
{
    const qint64 kib = platform::processStatusKibibytes(field);
    return kib < 0 ? -1 : kib / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Hands back a text collected before, at once: the panel's half of the work alone.
class ReadyShell : public platform::Shell {
public:
    QString text;
    qint64 droppedBytes = 0;
    bool openDefault(const QString&) override { return false; }
    int startDetached(const platform::StartRequest&) override { return platform::kStartOtherFailure; }
    platform::CaptureResult runCaptured(const platform::CaptureRequest&, platform::CaptureControl*) override
    {
        return {platform::kStartSuccess, text, 0, false, droppedBytes};
    }
};

QString writeCompiler(const QTemporaryDir& root, const QByteArray& script)
{
    const QString compiler = root.filePath("compiler.sh");
    QFile file(compiler);
    file.open(QIODevice::WriteOnly);
    file.write(script);
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return compiler;
}

int endless(const QStringList& options)
{
    const double seconds = options.value(0, "10").toDouble();
    const double ceilingMb = options.value(1, "3000").toDouble();
    const bool lineEnds = !options.contains("no-line-ends");
    QTemporaryDir root;
    platform::CaptureRequest request;
    request.start.program = writeCompiler(
        root, lineEnds ? "#!/bin/sh\nexec yes\n" : "#!/bin/sh\nexec tr '\\0' y < /dev/zero\n");
    request.start.workingDir = root.path();

    frmOutput panel;
    panel.resize(900, 300);
    panel.show();
    QCoreApplication::processEvents();
    std::printf("endless output (%s) for %.0f s, before: %.0f MB resident\n", lineEnds ? "yes" : "no line ends",
                seconds, statusMegabytes("VmRSS"));

    QElapsedTimer sinceStart;
    QElapsedTimer sinceStop;
    QElapsedTimer sinceTick;
    qint64 gapFlooding = 0;
    qint64 gapStopping = 0;
    double atStop = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        qint64& gap = sinceStop.isValid() ? gapStopping : gapFlooding;
        gap = std::max(gap, sinceTick.restart());
        if (sinceStop.isValid())
            return;
        const double resident = statusMegabytes("VmRSS");
        if (sinceStart.elapsed() >= qint64(seconds * 1000) || resident >= ceilingMb) {
            atStop = resident;
            std::printf("Stop clicked after %.1f s%s\n", sinceStart.elapsed() / 1000.0,
                        resident >= ceilingMb ? " (the ceiling was passed)" : "");
            sinceStop.start();
            panel.cmdStop()->click();
        }
    });
    sinceStart.start();
    sinceTick.start();
    ticker.start();
    panel.RunCaptured(request);
    const qint64 stopToShown = sinceStop.isValid() ? sinceStop.elapsed() : -1;
    gapStopping = std::max(gapStopping, sinceTick.elapsed());
    ticker.stop();
    const QString text = panel.Text();
    panel.txtOut()->viewport()->repaint();
    QCoreApplication::processEvents();

    std::printf("resident when Stop was clicked  %6.0f MB\n", atStop);
    std::printf("resident after the run         %6.0f MB\n", statusMegabytes("VmRSS"));
    std::printf("highest resident               %6.0f MB\n", statusMegabytes("VmHWM"));
    std::printf("Stop to \"Compilation stopped.\" %6lld ms%s\n", static_cast<long long>(stopToShown),
                text.endsWith("Compilation stopped.") ? "" : "  (the panel does not say it)");
    std::printf("longest gap while flooding     %6lld ms\n", static_cast<long long>(gapFlooding));
    std::printf("longest gap after Stop         %6lld ms\n", static_cast<long long>(gapStopping));
    std::printf("panel holds %lld characters, starting: %s\n", static_cast<long long>(text.size()),
                qPrintable(text.left(60).replace('\n', "\\n")));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == "endless")
        return endless(arguments.mid(2));
    QTemporaryDir root;
    const QString compiler =
        writeCompiler(root, "#!/bin/sh\n"
                            "yes 'game.bas (1234): warning: a message as long as compilers write them' | head -c 9437184\n"
                            "yes 'game.bas (99): error: and some on standard error as well' | head -c 1048576 >&2\n");

    frmOutput panel;
    panel.resize(900, 300);
    panel.show();
    app.processEvents();

    platform::CaptureRequest request;
    request.start.program = compiler;
    request.start.workingDir = root.path();

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> wholeWall;
    std::vector<double> wholeCpu;
    qint64 longestGap = 0;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d\n", round);
        platform::CaptureResult captured;
        measure("  capture alone (platform layer)", [&] { captured = platform::shell().runCaptured(request); });
        if (captured.text.size() + captured.droppedBytes != 10485760)
            std::printf("  unexpected size %lld\n", static_cast<long long>(captured.text.size() + captured.droppedBytes));

        auto ready = std::make_unique<ReadyShell>();
        ready->text = captured.text;
        ready->droppedBytes = captured.droppedBytes;
        platform::setShell(std::move(ready));
        measure("  panel filled with the kept part", [&] {
            panel.RunCaptured(request);
            panel.txtOut()->viewport()->repaint();
        });
        platform::setShell(nullptr);

        const Measured whole = measure("  whole run into the panel", [&] {
            panel.RunCaptured(request);
            panel.txtOut()->viewport()->repaint();
        });
        wholeWall.push_back(whole.wallMs);
        wholeCpu.push_back(whole.cpuMs);
        longestGap = std::max(longestGap, whole.longestGapMs);
    }
    std::printf("whole run, median of %d: %.0f ms wall, %.0f ms cpu; longest gap %lld ms\n", rounds,
                median(wholeWall), median(wholeCpu), static_cast<long long>(longestGap));
    return 0;
}
