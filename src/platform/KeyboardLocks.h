#pragma once
// The Caps Lock and Num Lock states, read from the X server's keyboard indicators.
#include <optional>

namespace platform {

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// nullopt where the states cannot be read (no X11 display, e.g. offscreen or Wayland).
std::optional<LockKeys> readLockKeys();

} // namespace platform
