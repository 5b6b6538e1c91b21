// What the settings lock costs the window, and whether programs writing the settings at once
// lose a value.
//  stall: a child program holds the settings lock for some seconds while this program changes a
//    setting and its store retries; a 1 ms timer ticks all along, and the longest gap between
//    two ticks is the longest the window could not answer (beside a control run of the same
//    length with nothing held, for what the machine's load alone costs). Then the child lets go: how long the
//    retry takes to write the change. Last, with the lock held again, how long the exit waits.
//  writers N V B: N programs each write V values of their own, one write each, beside B busy
//    loops, and stay open until their retries have written what waited for the lock (the
//    settings test's writer program); then the values the file lacks are counted.
// Run by hand: ./settings_lock_bench stall [seconds held]
//              ./settings_lock_bench writers 64 100 8
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using platform::FileRegistryStore;

namespace {

// The child that holds the lock as another program would, until its input ends.
int holdLock(const char* lockPath)
{
    const int fd = ::open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLKW, &whole) != 0)
        return 1;
    std::printf("locked\n");
    std::fflush(stdout);
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
    return 0;
}

class LockHolder {
public:
    explicit LockHolder(const QString& lockPath)
    {
        m_child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), lockPath});
        while (!m_child.canReadLine() && m_child.waitForReadyRead(10000)) {
        }
        if (m_child.readLine() != "locked\n") {
            std::fprintf(stderr, "the child did not take the lock\n");
            std::exit(1);
        }
    }
    ~LockHolder() { letGo(); }
    void letGo()
    {
        m_child.closeWriteChannel();
        m_child.waitForFinished(10000);
    }

private:
    QProcess m_child;
};

// Runs the event loop for ms while a 1 ms timer ticks, doing work first thing; the longest gap
// between two ticks.
qint64 longestGapWhileRunning(int ms, const std::function<void()>& work)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    QEventLoop loop;
    QTimer::singleShot(5, &loop, work);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return std::max(longest, sinceTick.elapsed());
}

int stall(int heldMs)
{
    QTemporaryDir dir;
    FileRegistryStore store(dir.filePath(QStringLiteral("registry.json")));
    store.setValue("Quenvo\\font\\", "size", "10");
    // What the machine alone costs the ticks: the same wait with nothing held and nothing to write.
    std::printf("control, no lock held: longest gap between 1 ms ticks %lld ms\n",
                static_cast<long long>(longestGapWhileRunning(heldMs, [] {})));
    {
        LockHolder holder(store.lockPath());
        qint64 changeMs = 0;
        const qint64 gap = longestGapWhileRunning(heldMs, [&] {
            QElapsedTimer change;
            change.start();
            store.setValue("Quenvo\\font\\", "name", "Liberation Mono");
            changeMs = change.elapsed();
        });
        std::printf("lock held %d ms: longest gap between 1 ms ticks %lld ms (the change itself %lld ms), %s\n",
                    heldMs, static_cast<long long>(gap), static_cast<long long>(changeMs),
                    store.hasPending() ? "change still waiting" : "CHANGE WRITTEN UNDER A HELD LOCK");
        QElapsedTimer written;
        written.start();
        holder.letGo();
        const QDeadlineTimer limit(30000);
        while (store.hasPending() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("lock let go: the retry wrote the change after %lld ms\n",
                    static_cast<long long>(written.elapsed()));
    }
    LockHolder holder(store.lockPath());
    store.setValue("Quenvo\\font\\", "name", "Liberation Sans");
    QElapsedTimer exit;
    exit.start();
    const bool flushed = store.flushPending(FileRegistryStore::kExitWaitMs);
    std::printf("exit with the lock held: waited %lld ms, %s\n", static_cast<long long>(exit.elapsed()),
                flushed ? "WRITTEN UNDER A HELD LOCK" : "gave up (the log names the values)");
    return 0;
}

QString writerKey(int writer) { return QStringLiteral("Quenvo\\writer") + QString::number(writer); }

int writers(int count, int values, int busy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.json"));
    std::atomic<bool> done{false};
    std::vector<std::thread> loops;
    for (int b = 0; b < busy; ++b)
        loops.emplace_back([&done] {
            while (!done.load(std::memory_order_relaxed)) {
            }
        });
    QElapsedTimer wall;
    wall.start();
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int w = 0; w < count; ++w) {
        auto& program = programs.emplace_back(std::make_unique<QProcess>());
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(QStringLiteral(WRITER_PROGRAM),
                       {QStringLiteral("--write-values"), path, QString::number(w), QString::number(values)});
    }
    int failed = 0;
    for (auto& program : programs)
        if (!program->waitForFinished(600000) || program->exitStatus() != QProcess::NormalExit
            || program->exitCode() != 0)
            ++failed;
    done = true;
    for (auto& loop : loops)
        loop.join();
    FileRegistryStore store(path);
    int lost = 0;
    for (int w = 0; w < count; ++w)
        for (int v = 0; v < values; ++v)
            if (store.value(writerKey(w), QString::number(v)) != QString::number(v * w))
                ++lost;
    std::printf("%d writers x %d values beside %d busy loops: %d of %d values lost, %d writers failed, %lld ms\n",
                count, values, busy, lost, count * values, failed, static_cast<long long>(wall.elapsed()));
    return lost == 0 && failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "stall") == 0)
        return stall(argc >= 3 ? std::atoi(argv[2]) * 1000 : 5000);
    if (argc == 5 && qstrcmp(argv[1], "writers") == 0)
        return writers(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: %s stall [seconds held] | writers N V B\n", argv[0]);
    return 2;
}
