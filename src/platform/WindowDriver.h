#pragma once
// Other programs' top-level windows: finding them by exact title, asking the
// window manager to activate one, checking which one has the focus, and
// sending keystrokes to the window that has it. The desktop program uses the
// X11 implementation; tests use a fake.
//
// Nothing here waits: callers poll with their own time limits.
#include <optional>
#include <string>
#include <vector>

namespace sv {

using WindowHandle = unsigned long;

struct TopWindow {
  WindowHandle id = 0;
  long pid = 0;  // process that owns the window; 0 when unknown
  std::string title;
};

enum class NamedKey { Tab, Enter };

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;
  // Why other programs' windows cannot be driven here (no X11 display, a
  // Wayland session without XWayland, no XTest); empty when they can.
  virtual std::string unavailableReason() = 0;
  // Top-level windows whose whole title is exactly `title` (UTF-8).
  virtual std::vector<TopWindow> windowsTitled(const std::string& title) = 0;
  // Every top-level window (for diagnostics such as Wine's virtual desktop).
  virtual std::vector<TopWindow> allWindows() = 0;
  // The top-level window that has the keyboard focus, if any.
  virtual std::optional<TopWindow> focusedWindow() = 0;
  virtual bool exists(WindowHandle window) = 0;
  // Asks for the window to be raised and given the focus; the caller then
  // waits until focusedWindow() reports it.
  virtual bool requestActivation(WindowHandle window) = 0;
  // Asks for the window to be minimised (iconified).
  virtual bool minimize(WindowHandle window) = 0;
  // Keystrokes to the focused window. Text is typed character by character
  // as it stands: no character has a special meaning.
  virtual bool typeText(const std::string& utf8) = 0;
  virtual bool pressKey(NamedKey key) = 0;
  // Alt held while the letter is tapped (a menu's mnemonic).
  virtual bool pressAltLetter(char letter) = 0;
};

}  // namespace sv

namespace sv {

// A driver for a desktop whose windows cannot be driven: every look-up finds
// nothing and unavailableReason() says why.
class UnavailableWindowDriver : public WindowDriver {
 public:
  explicit UnavailableWindowDriver(std::string reason) : reason_(std::move(reason)) {}
  std::string unavailableReason() override { return reason_; }
  std::vector<TopWindow> windowsTitled(const std::string&) override { return {}; }
  std::vector<TopWindow> allWindows() override { return {}; }
  std::optional<TopWindow> focusedWindow() override { return std::nullopt; }
  bool exists(WindowHandle) override { return false; }
  bool requestActivation(WindowHandle) override { return false; }
  bool minimize(WindowHandle) override { return false; }
  bool typeText(const std::string&) override { return false; }
  bool pressKey(NamedKey) override { return false; }
  bool pressAltLetter(char) override { return false; }

 private:
  std::string reason_;
};

}  // namespace sv
