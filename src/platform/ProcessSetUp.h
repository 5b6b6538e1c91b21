#pragma once
// What every run of the program sets in its own process before anything else: main() calls it
// first, and a test that runs the program's code in a child process under a limit calls it too.

namespace platform {

// A write past the file-size limit (ulimit -f) must fail as a write the disk refuses, with
// EFBIG and the usual message, instead of ending the program with every open document.
void setUpProcess();

} // namespace platform
