#include "platform/KeyboardLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace platform {

std::optional<LockKeys> readLockKeys()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    unsigned int indicators = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success)
        return std::nullopt;
    // The core keyboard's first two indicators are Caps Lock and Num Lock.
    return LockKeys{(indicators & 0x1) != 0, (indicators & 0x2) != 0};
}

} // namespace platform
