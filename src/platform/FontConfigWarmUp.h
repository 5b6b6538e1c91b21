#pragma once
// fontconfig reads its configuration and its font cache the first time any text is measured,
// which is about a third of the processor time a start takes. A FontConfigWarmUp made at the
// top of main() has a thread of its own do it while the application connects to the display;
// finish() waits for it before the first window measures text.
//
// glibc marks setenv and setlocale unsafe beside a thread that reads the environment or the
// locale, as fontconfig does while it parses its files: main() sets what it changes in the
// environment and the locale before it makes the warm-up, and nothing may change them between
// then and finish() but the application object's own start, which the warm-up is made safe
// beside.
#include <thread>

namespace platform {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until fontconfig is ready. Text measured before this would make fontconfig read
    // everything a second time rather than wait.
    void finish();

private:
    std::thread m_thread;
};

} // namespace platform
