#pragma once
// A pretend desktop for the PAT scripts: windows, focus, processes and a
// clock that moves only when the script waits. A simulated PAT reacts to the
// keys it is sent the way the real one does (login window with two fields,
// a question after login, communication, venue guide, File menu and exit
// confirmation), and every keystroke is recorded with the window it reached.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pat/control/PatTitles.h"
#include "platform/Process.h"
#include "platform/Wait.h"
#include "platform/WindowDriver.h"

namespace sv::test {

struct Keystroke {
  std::string window;  // title of the window that had the focus ("" none)
  long pid = 0;        // its owner
  std::string key;     // typed text, "{TAB}", "{ENTER}", "%f"
};

class FakeDesktop : public WindowDriver, public ProcessRunner, public Waiter {
 public:
  // --- the simulated PAT ---
  int patType = 0;
  int loginDelayMs = 1500;     // from start until the login window shows
  int communicationMs = 3000;  // how long "通信" stays after a fetch
  bool askOnExit = true;       // shows "ﾒｯｾｰｼﾞ" before ending
  bool showLogin = true;
  bool activationWorks = true;  // the window manager grants focus requests
  long nextPid = 4000;
  // Support programs: file name → title of the window they show, after supportDelayMs.
  std::map<std::string, std::string> supportTitles;
  int supportDelayMs = 1000;

  // --- what happened ---
  long now = 0;  // milliseconds
  std::vector<Keystroke> keys;
  std::vector<LaunchRequest> launches;
  std::vector<int> waits;
  std::string loginNumber, loginPin;  // what the login fields held when OK was pressed
  bool loggedIn = false;
  bool fetched = false;
  std::string unavailable;
  // Called after every wait (tests interleave user actions here).
  std::function<void()> onWait;

  struct Win {
    WindowHandle id;
    long pid;
    std::string title;
  };
  std::vector<Win> windows;
  WindowHandle focus = 0;

  WindowHandle addWindow(long pid, const std::string& title, bool focused = true) {
    const WindowHandle id = nextId_++;
    windows.push_back({id, pid, title});
    if (focused) focus = id;
    return id;
  }
  void removeWindow(WindowHandle id) {
    std::erase_if(windows, [&](const Win& w) { return w.id == id; });
    if (focus == id) focus = windows.empty() ? 0 : windows.back().id;
  }
  const Win* find(WindowHandle id) const {
    for (const Win& w : windows)
      if (w.id == id) return &w;
    return nullptr;
  }
  std::vector<std::string> keysTo(const std::string& title) const {
    std::vector<std::string> out;
    for (const auto& k : keys)
      if (k.window == title) out.push_back(k.key);
    return out;
  }
  void endPat() {
    if (!patPid_) return;
    std::erase_if(windows, [&](const Win& w) { return w.pid == patPid_; });
    if (!find(focus)) focus = windows.empty() ? 0 : windows.back().id;
    ended_.push_back(patPid_);
    patPid_ = 0;
  }
  long patPid() const { return patPid_; }

  // --- Waiter ---
  void WaitMs(int ms) override {
    waits.push_back(ms);
    const long until = now + ms;
    while (!timers_.empty() && timers_.begin()->first <= until) {
      auto it = timers_.begin();
      now = it->first;
      auto fn = it->second;
      timers_.erase(it);
      fn();
    }
    now = until;
    if (onWait) onWait();
  }

  // --- ProcessRunner ---
  std::optional<long> start(const LaunchRequest& request, std::string& error) override {
    launches.push_back(request);
    const long pid = nextPid++;
    if (request.arguments.size() == 1 && lower(request.arguments[0]).ends_with(lower(titles().programFile))) {
      patPid_ = pid;
      addWindow(pid, std::string(titles().main), true);
      if (showLogin)
        at(loginDelayMs, [this, pid] {
          if (patPid_ == pid) login_ = addWindow(pid, std::string(titles().login));
        });
    } else {
      others_.push_back(pid);
      const std::string file =
          request.arguments.empty() ? "" : std::filesystem::path(request.arguments[0]).filename().string();
      if (auto it = supportTitles.find(file); it != supportTitles.end())
        at(supportDelayMs, [this, pid, title = it->second] { addWindow(pid, title, true); });
    }
    return pid;
  }
  bool running(long pid) override {
    if (pid == patPid_) return true;
    for (long p : others_)
      if (p == pid) return true;
    return false;
  }
  bool ownedBy(long pid, long ancestor) override { return pid == ancestor; }

  // --- WindowDriver ---
  std::string unavailableReason() override { return unavailable; }
  std::vector<TopWindow> windowsTitled(const std::string& title) override {
    std::vector<TopWindow> out;
    for (const Win& w : windows)
      if (w.title == title) out.push_back({w.id, w.pid, w.title});
    return out;
  }
  std::vector<TopWindow> allWindows() override {
    std::vector<TopWindow> out;
    for (const Win& w : windows) out.push_back({w.id, w.pid, w.title});
    return out;
  }
  std::optional<TopWindow> focusedWindow() override {
    if (const Win* w = find(focus)) return TopWindow{w->id, w->pid, w->title};
    return std::nullopt;
  }
  bool exists(WindowHandle id) override { return find(id) != nullptr; }
  bool requestActivation(WindowHandle id) override {
    if (activationWorks && find(id)) focus = id;
    minimized.erase(id);
    return true;
  }
  bool minimize(WindowHandle id) override {
    minimized.insert(id);
    return true;
  }
  std::set<WindowHandle> minimized;
  bool typeText(const std::string& text) override {
    deliver(text);
    return true;
  }
  bool pressKey(NamedKey key) override {
    deliver(key == NamedKey::Tab ? "{TAB}" : "{ENTER}");
    return true;
  }
  bool pressAltLetter(char letter) override {
    deliver(std::string("%") + letter);
    return true;
  }

 private:
  static std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  const PatWindowTitles& titles() const { return patTitlesOf(patType); }
  void at(int afterMs, std::function<void()> fn) { timers_.emplace(now + afterMs, std::move(fn)); }

  // The simulated PAT's reaction to a key reaching one of its windows.
  void deliver(const std::string& key) {
    const Win* w = find(focus);
    keys.push_back({w ? w->title : "", w ? w->pid : 0, key});
    if (!w || w->pid != patPid_ || patPid_ == 0) return;
    const WindowHandle id = w->id;
    const std::string title = w->title;
    if (id == login_) {
      if (key == "{TAB}") {
        ++loginField_;
      } else if (key == "{ENTER}") {
        if (loginField_ == 2) {  // the OK button has the focus
          removeWindow(login_);
          login_ = 0;
          question_ = addWindow(patPid_, std::string(titles().message));
          questionStage_ = 0;
          questionTab_ = false;
        }
      } else if (loginField_ == 0) {
        loginNumber += key;
      } else if (loginField_ == 1) {
        loginPin += key;
      }
      return;
    }
    if (id == question_) {
      if (key == "{TAB}") {
        questionTab_ = true;
      } else if (key == "{ENTER}") {
        const bool yes = questionTab_;
        questionTab_ = false;
        if (yes && questionStage_ == 0) {
          questionStage_ = 1;  // "really fetch?": the same window asks again
          return;
        }
        removeWindow(question_);
        question_ = 0;
        if (yes) {
          fetched = true;
          const WindowHandle comm = addWindow(patPid_, std::string(titles().communication));
          at(communicationMs, [this, comm] {
            removeWindow(comm);
            showGuide();
          });
        } else {
          showGuide();
        }
      }
      return;
    }
    if (id == guide_ && key == "{ENTER}") {
      removeWindow(guide_);
      guide_ = 0;
      loggedIn = true;
      return;
    }
    if (title == titles().main) {
      if (key == "%f")
        menuOpen_ = true;
      else if (key == "x" && menuOpen_) {
        menuOpen_ = false;
        if (askOnExit)
          confirm_ = addWindow(patPid_, std::string(titles().message));
        else
          endPat();
      }
      return;
    }
    if (id == confirm_ && key == "y") endPat();
  }
  void showGuide() {
    if (patPid_) guide_ = addWindow(patPid_, std::string(titles().venueGuide));
  }

  std::multimap<long, std::function<void()>> timers_;
  WindowHandle nextId_ = 100;
  long patPid_ = 0;
  std::vector<long> others_, ended_;
  WindowHandle login_ = 0, question_ = 0, guide_ = 0, confirm_ = 0;
  int loginField_ = 0, questionStage_ = 0;
  bool questionTab_ = false, menuOpen_ = false;
};

}  // namespace sv::test
