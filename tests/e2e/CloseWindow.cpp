/*
 * Opens its own X connection, sends the window a WM_PROTOCOLS client message carrying
 * WM_DELETE_WINDOW, flushes it with XSync and disconnects; without a display it silently does
 * nothing.
 */
#include "e2e/CloseWindow.h"

#include <X11/Xlib.h>

namespace sv::e2e {

void closeWindow(unsigned long window) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
}

}  // namespace sv::e2e
