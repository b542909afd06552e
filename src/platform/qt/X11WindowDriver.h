#pragma once
// Other programs' windows on an X11 display (also XWayland): EWMH for the
// window list, titles, owners and activation, XTest for keystrokes.
#include <memory>

#include "platform/WindowDriver.h"

namespace sv {

// The driver for this desktop: X11 when the display and XTest are there,
// otherwise one that explains why PAT's windows cannot be driven (a Wayland
// session without XWayland, no display, a build without X11).
std::unique_ptr<WindowDriver> makeDesktopWindowDriver();

}  // namespace sv
