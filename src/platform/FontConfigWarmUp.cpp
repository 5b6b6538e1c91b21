#include "platform/FontConfigWarmUp.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <string>

namespace platform {
namespace {

// Qt's X11 connection takes the launcher's start-up id out of the environment while the
// application object is made, that is while the thread reads the environment. Taking an
// entry out moves every later entry one place back, under a reader's feet (fontconfig looks
// up HOME and the XDG folders); put last beforehand, taking it out moves no other entry.
void putStartUpIdLast()
{
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id)
        return;
    const std::string kept = id;
    ::unsetenv("DESKTOP_STARTUP_ID");
    ::setenv("DESKTOP_STARTUP_ID", kept.c_str(), 1);
}

} // namespace

// fontconfig makes its one configuration with an atomic exchange, so the thread's FcInit and
// Qt's later one share it. It reads numbers in its files by the locale: on a copy of the
// process's locale of its own, the thread reads nothing the application object's own
// setlocale call changes.
FontConfigWarmUp::FontConfigWarmUp()
{
    putStartUpIdLast();
    const locale_t own = ::duplocale(LC_GLOBAL_LOCALE);
    m_thread = std::thread([own] {
        if (own)
            ::uselocale(own);
        FcInit();
        if (own) {
            ::uselocale(LC_GLOBAL_LOCALE);
            ::freelocale(own);
        }
    });
}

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
