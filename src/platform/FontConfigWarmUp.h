#pragma once
// fontconfig reads its configuration and its font cache the first time any text is measured,
// which is about a third of the processor time a start takes. A FontConfigWarmUp made at the
// top of main() has a thread of its own do it while the application connects to the display;
// finish() waits for it before the first window measures text.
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
