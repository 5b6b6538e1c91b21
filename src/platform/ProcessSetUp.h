#pragma once
// What every run of the program sets in its own process before anything else: main() calls it
// first, and a test that runs the program's code in a child process under a limit calls it too.
#include <functional>

namespace platform {

// A write past the file-size limit (ulimit -f) must fail as a write the disk refuses, with
// EFBIG and the usual message, instead of ending the program with every open document. The
// programs it starts meet the limit as they do when started from a shell.
//
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C in the terminal that started
// the program) are caught, so that the program can end as it does at File > Exit: a build runs
// in a process group of its own and would run on after the program, and settings not yet
// written would be lost. Until listenForEndSignals() is called, such a signal ends the program
// at once, as it always did: there is nothing yet to keep. A signal the program was started
// with ignored (nohup) stays ignored.
void setUpProcess();

// Called once the window is up, before the event loop runs: from then on the first SIGTERM,
// SIGHUP or SIGINT calls end from this thread's event loop, never inside the signal handler.
// end must end the program; signals that come while it does belong to the same end, unless
// the first has waited several seconds in vain (the window's thread is stuck): then a signal
// ends the program at once.
void listenForEndSignals(std::function<void()> end);

// Called last in main(): when a signal asked the program to end, the program ends by that
// signal once it has ended its own way, so that whoever started it (a shell, a session) sees
// how it ended; otherwise it returns.
void endAsSignalled();

} // namespace platform
