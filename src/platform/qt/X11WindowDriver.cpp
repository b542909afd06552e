#include "platform/qt/X11WindowDriver.h"

#include <cstdlib>
#include <string>

#ifdef SORVANTA_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#endif

namespace sv {
namespace {

constexpr const char* kWaylandOnly =
    "Waylandのセッションでは他のプログラムの画面を探すこともキーを送ることもできません。"
    "PATの操作にはX11（またはXWayland）のセッションが必要です";
constexpr const char* kNoDisplay = "X11の画面（DISPLAY）がないため、PATの画面を操作できません";

#ifdef SORVANTA_HAVE_X11

// Windows vanish between a look-up and the next request: such errors are expected.
int ignoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

class X11WindowDriver : public WindowDriver {
 public:
  explicit X11WindowDriver(Display* display) : dpy_(display), root_(DefaultRootWindow(display)) {
    XSetErrorHandler(ignoreXErrors);
    clientList_ = XInternAtom(dpy_, "_NET_CLIENT_LIST", False);
    wmName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    wmPid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
    activeWindow_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
    supported_ = XInternAtom(dpy_, "_NET_SUPPORTED", False);
    wmState_ = XInternAtom(dpy_, "WM_STATE", False);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor))
      reason_ = "X11の拡張機能XTestがないため、PATにキーを送れません";
  }
  ~X11WindowDriver() override { XCloseDisplay(dpy_); }

  std::string unavailableReason() override { return reason_; }

  std::vector<TopWindow> windowsTitled(const std::string& title) override {
    std::vector<TopWindow> out;
    for (Window w : clients())
      if (titleOf(w) == title) out.push_back({w, pidOf(w), title});
    return out;
  }

  std::vector<TopWindow> allWindows() override {
    std::vector<TopWindow> out;
    for (Window w : clients()) out.push_back({w, pidOf(w), titleOf(w)});
    return out;
  }

  std::optional<TopWindow> focusedWindow() override {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    // None and PointerRoot: keys would go nowhere or under the pointer.
    if (focus == None || focus == PointerRoot) return std::nullopt;
    const std::vector<Window> list = clients();
    const std::set<Window> known(list.begin(), list.end());
    for (Window w = focus; w != 0 && w != root_; w = parentOf(w)) {
      if (known.count(w)) {
        if (supportsActivation() && activeWindow() != w) return std::nullopt;
        return TopWindow{w, pidOf(w), titleOf(w)};
      }
    }
    return std::nullopt;
  }

  bool exists(WindowHandle window) override {
    const std::vector<Window> list = clients();
    return std::find(list.begin(), list.end(), static_cast<Window>(window)) != list.end();
  }

  bool requestActivation(WindowHandle window) override {
    if (supportsActivation()) {
      XEvent ev{};
      ev.xclient.type = ClientMessage;
      ev.xclient.window = window;
      ev.xclient.message_type = activeWindow_;
      ev.xclient.format = 32;
      ev.xclient.data.l[0] = 2;  // from a pager: window managers honour it
      ev.xclient.data.l[1] = CurrentTime;
      XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
      XRaiseWindow(dpy_, window);
      XSetInputFocus(dpy_, window, RevertToParent, CurrentTime);
    }
    XSync(dpy_, False);
    return true;
  }

  bool minimize(WindowHandle window) override {
    const bool ok = XIconifyWindow(dpy_, window, DefaultScreen(dpy_)) != 0;
    XSync(dpy_, False);
    return ok;
  }

  bool typeText(const std::string& utf8) override {
    for (char32_t c : codePoints(utf8)) {
      const KeySym sym =
          (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) ? static_cast<KeySym>(c) : 0x01000000UL | c;
      if (!tapSym(sym)) return false;
    }
    return true;
  }

  bool pressKey(NamedKey key) override { return tapSym(key == NamedKey::Tab ? XK_Tab : XK_Return); }

  bool pressAltLetter(char letter) override {
    const KeyCode alt = XKeysymToKeycode(dpy_, XK_Alt_L);
    if (alt == 0) return false;
    XTestFakeKeyEvent(dpy_, alt, True, CurrentTime);
    XSync(dpy_, False);
    const bool ok = tapSym(static_cast<KeySym>(static_cast<unsigned char>(letter)));
    XTestFakeKeyEvent(dpy_, alt, False, CurrentTime);
    XSync(dpy_, False);
    return ok;
  }

 private:
  static std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char b = static_cast<unsigned char>(s[i]);
      int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
      char32_t c = len == 1 ? b : b & (0x7F >> len);
      for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
      out.push_back(c);
      i += static_cast<std::size_t>(len);
    }
    return out;
  }

  // A window property as read: its type, and its items (32-bit formats) or bytes (8-bit).
  struct Property {
    Atom type = None;
    std::vector<unsigned long> items;
    std::string bytes;
  };

  Property readProperty(Window w, Atom property, Atom type, long maxItems) {
    Property out;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, w, property, 0, maxItems, False, type, &out.type, &format, &count, &after,
                           &data) == Success &&
        data) {
      if (format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.items.assign(items, items + count);
      } else if (format == 8) {
        out.bytes.assign(reinterpret_cast<const char*>(data), count);
      }
    }
    if (data) XFree(data);
    return out;
  }

  std::vector<Window> clients() {
    Property list = readProperty(root_, clientList_, XA_WINDOW, 65536);
    if (list.type == XA_WINDOW) return std::vector<Window>(list.items.begin(), list.items.end());
    // No EWMH window manager: the managed windows are those with WM_STATE.
    std::vector<Window> out;
    collectManaged(root_, 0, out);
    return out;
  }

  void collectManaged(Window w, int depth, std::vector<Window>& out) {
    Window rootRet = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy_, w, &rootRet, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
      if (readProperty(children[i], wmState_, AnyPropertyType, 0).type != None)
        out.push_back(children[i]);
      else if (depth < 2)
        collectManaged(children[i], depth + 1, out);
    }
    if (children) XFree(children);
  }

  Window parentOf(Window w) {
    Window rootRet = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy_, w, &rootRet, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    return parent;
  }

  std::string titleOf(Window w) {
    Property name = readProperty(w, wmName_, utf8_, 4096);
    if (name.type == utf8_) return name.bytes;
    // Older programs: WM_NAME in the locale's or compound-text encoding.
    std::string title;
    XTextProperty prop{};
    if (XGetWMName(dpy_, w, &prop) && prop.value) {
      char** list = nullptr;
      int n = 0;
      if (Xutf8TextPropertyToTextList(dpy_, &prop, &list, &n) >= Success && n > 0 && list) title = list[0];
      if (list) XFreeStringList(list);
      XFree(prop.value);
    }
    return title;
  }

  long pidOf(Window w) {
    const Property pid = readProperty(w, wmPid_, XA_CARDINAL, 1);
    return pid.items.size() == 1 ? static_cast<long>(pid.items[0]) : 0;
  }

  bool supportsActivation() {
    const Property atoms = readProperty(root_, supported_, XA_ATOM, 4096);
    return std::find(atoms.items.begin(), atoms.items.end(), activeWindow_) != atoms.items.end();
  }

  Window activeWindow() {
    const Property active = readProperty(root_, activeWindow_, XA_WINDOW, 1);
    return active.items.size() == 1 ? static_cast<Window>(active.items[0]) : 0;
  }

  // The keycode and shift state of a keysym in the current layout (read at
  // every call: the user may switch layouts); a spare keycode is borrowed
  // for symbols the layout lacks.
  bool tapSym(KeySym sym) {
    KeyCode code = XKeysymToKeycode(dpy_, sym);
    bool shift = false;
    bool borrowed = false;
    if (code != 0) {
      if (XkbKeycodeToKeysym(dpy_, code, 0, 0) != sym) shift = XkbKeycodeToKeysym(dpy_, code, 0, 1) == sym;
    } else {
      code = spareKeycode();
      if (code == 0) return false;
      KeySym syms[2] = {sym, sym};
      XChangeKeyboardMapping(dpy_, code, 2, syms, 1);
      XSync(dpy_, False);
      borrowed = true;
    }
    const KeyCode shiftCode = XKeysymToKeycode(dpy_, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(dpy_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(dpy_, shiftCode, False, CurrentTime);
    XSync(dpy_, False);
    usleep(3000);  // lets the receiving program read the key before the next one
    if (borrowed) {
      usleep(20000);
      KeySym none[2] = {NoSymbol, NoSymbol};
      XChangeKeyboardMapping(dpy_, code, 2, none, 1);
      XSync(dpy_, False);
    }
    return true;
  }

  KeyCode spareKeycode() {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(dpy_, &minCode, &maxCode);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &per);
    if (!map) return 0;
    KeyCode spare = 0;
    for (int c = maxCode; c >= minCode && spare == 0; --c) {
      bool empty = true;
      for (int k = 0; k < per; ++k)
        if (map[(c - minCode) * per + k] != NoSymbol) empty = false;
      if (empty) spare = static_cast<KeyCode>(c);
    }
    XFree(map);
    return spare;
  }

  Display* dpy_;
  Window root_;
  Atom clientList_, wmName_, utf8_, wmPid_, activeWindow_, supported_, wmState_;
  std::string reason_;
};

#endif

}  // namespace

std::unique_ptr<WindowDriver> makeDesktopWindowDriver() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display)
    return std::make_unique<UnavailableWindowDriver>(wayland && *wayland ? kWaylandOnly : kNoDisplay);
#ifdef SORVANTA_HAVE_X11
  if (Display* dpy = XOpenDisplay(nullptr)) return std::make_unique<X11WindowDriver>(dpy);
  return std::make_unique<UnavailableWindowDriver>(std::string("X11の画面「") + display +
                                                   "」に接続できません");
#else
  return std::make_unique<UnavailableWindowDriver>(
      "このプログラムはX11なしで作られたため、PATの画面を操作できません");
#endif
}

}  // namespace sv
