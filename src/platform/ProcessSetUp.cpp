#include "platform/ProcessSetUp.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
// How long the first signal may wait for the window's thread to take it up. The end itself
// takes well under this (the settings store waits about 2 s at most); a signal after it means
// the thread is stuck, and the program ends at once.
constexpr long long kStuckNs = 5'000'000'000LL;

// The handler only writes the signal's number here; the window's thread reads it.
int g_wake[2] = {-1, -1};
std::atomic<bool> g_listening{false};
std::atomic<int> g_endSignal{0};
std::atomic<long long> g_firstSignalAt{0};

long long monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Ends the process by the signal's own action. Safe inside a signal handler.
[[noreturn]] void endBy(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
    // Inside the handler the signal is held back until it is let through here.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);
}

void onEndSignal(int signal)
{
    const int savedErrno = errno;
    if (!g_listening.load())
        endBy(signal);
    const long long now = monotonicNs();
    long long first = 0;
    if (g_firstSignalAt.compare_exchange_strong(first, now))
        g_endSignal.store(signal);
    else if (now - first > kStuckNs)
        endBy(signal);
    // Non-blocking: when the pipe is full, the window has a byte to wake it already.
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
    errno = savedErrno;
}

void catchEndSignals()
{
    if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their own action
    for (int signal : kEndSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction caught {};
        caught.sa_handler = &onEndSignal;
        sigemptyset(&caught.sa_mask);
        for (int other : kEndSignals)
            sigaddset(&caught.sa_mask, other);
        caught.sa_flags = SA_RESTART;
        ::sigaction(signal, &caught, nullptr);
    }
}

// Caught rather than ignored: the write past the limit then fails with EFBIG all the same, and a
// caught signal goes back to its default in every program this one starts (an ignored one would
// stay ignored there, and a compiler writing past the limit would carry on with a cut file).
void onFileSizeLimit(int) {}

void passOverFileSizeLimit()
{
    struct sigaction passed {};
    passed.sa_handler = &onFileSizeLimit;
    sigemptyset(&passed.sa_mask);
    passed.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &passed, nullptr);
}

} // namespace

void setUpProcess()
{
    passOverFileSizeLimit();
    if (g_wake[0] < 0)
        catchEndSignals();
}

void listenForEndSignals(std::function<void()> end)
{
    if (g_wake[0] < 0 || g_listening.load())
        return;
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end), ending = false]() mutable {
        char bytes[64];
        while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
        }
        // The end runs window events (a build's wait returns through them): a signal that comes
        // meanwhile belongs to the same end.
        if (ending)
            return;
        ending = true;
        end();
    });
    g_listening.store(true);
}

void endAsSignalled()
{
    const int signal = g_endSignal.load();
    if (signal == 0)
        return;
    std::fflush(nullptr);
    endBy(signal);
}

} // namespace platform
