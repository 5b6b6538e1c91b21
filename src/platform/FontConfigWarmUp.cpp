#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// fontconfig makes its one configuration with an atomic exchange, so the thread's FcInit and
// Qt's later one share it.
FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    finish();
}

void FontConfigWarmUp::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
