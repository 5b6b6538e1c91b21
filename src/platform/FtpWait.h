#pragma once
// Runs a blocking piece of network work on a worker thread while the window thread keeps
// handling its events, and returns once the work is done. For a short while user input is
// held back (so a second click cannot start a second request); after that a small modal box
// says what is being waited for and offers Cancel, and the other windows take no input
// until the work ends.
#include <QString>
#include <functional>

namespace platform {

struct FtpWaitHooks {
    QString waitingFor;                 // shown in the box: "Waiting for <waitingFor>..."
    std::function<void()> cancel;       // asks the work to stop (window thread)
    std::function<void()> tick;         // runs about every 50 ms while waiting (window thread)
};

void runBesideEventLoop(const std::function<void()>& work, const FtpWaitHooks& hooks);

} // namespace platform
