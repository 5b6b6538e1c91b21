// What capturing 10 MB of compiler output costs: a fake compiler writes 9 MB of message lines
// on standard output and 1 MB on standard error, run the way the compile command runs it, its
// output shown in the Debug Output panel. For the whole run and for its two halves (the
// capture itself, then filling the panel) it reports wall-clock time, the program's own
// processor time (the child's is not counted) and the longest the window's event loop went
// without running a 10 ms timer, which is how long the window could not answer; at the end the
// median of the whole runs and the longest gap seen in any of them.
// Run by hand: QT_QPA_PLATFORM=offscreen ./capture_bench [rounds]
#include "build/frmOutput.h"
#include "platform/Platform.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Hands back a text collected before, at once: the panel's half of the work alone.
class ReadyShell : public platform::Shell {
public:
    QString text;
    bool openDefault(const QString&) override { return false; }
    int startDetached(const platform::StartRequest&) override { return platform::kStartOtherFailure; }
    platform::CaptureResult runCaptured(const platform::CaptureRequest&, platform::CaptureControl*) override
    {
        return {platform::kStartSuccess, text, 0, false};
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString compiler = root.filePath("compiler.sh");
    {
        QFile script(compiler);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "yes 'game.bas (1234): warning: a message as long as compilers write them' | head -c 9437184\n"
                     "yes 'game.bas (99): error: and some on standard error as well' | head -c 1048576 >&2\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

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
        if (captured.text.size() != 10485760)
            std::printf("  unexpected size %lld\n", static_cast<long long>(captured.text.size()));

        auto ready = std::make_unique<ReadyShell>();
        ready->text = captured.text;
        platform::setShell(std::move(ready));
        measure("  panel filled with 10 MB", [&] {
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
