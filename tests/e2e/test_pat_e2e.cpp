// The PAT scripts on a real X display (Xvfb with a window manager) against
// the stand-in PAT: real windows, real focus, real XTest keystrokes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/Identity.h"
#include "core/LinuxOptions.h"
#include "core/Settings.h"
#include "e2e/CloseWindow.h"
#include "pat/capture/CapturePatFiles.h"
#include "pat/capture/ExtractSaved.h"
#include "pat/control/PatControl.h"
#include "platform/Process.h"
#include "platform/Wait.h"
#include "platform/qt/X11WindowDriver.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kNumber = "87654321";
constexpr const char* kPin = "5926";

// Reads the whole file as bytes; a missing file yields an empty string, which the polling loops
// treat as not yet written.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns a fixed local time at `hour` on one set day, so the controller's clock never follows the
// real date; tm_isdst = -1 lets mktime work out daylight saving itself.
std::time_t wednesdayAt(int hour) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900, tm.tm_mon = 4, tm.tm_mday = 13, tm.tm_hour = hour, tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Sleeps, and lets a test act in between (a user, or PAT, doing something).
class HookWaiter : public Waiter {
 public:
  // The hook runs after every sleep of the object this waiter is passed to, so a test can act in
  // the middle of a controller call, as ASecondStartIsRefused does.
  void WaitMs(int ms) override {
    sleeper_.WaitMs(ms);
    if (hook) hook();
  }
  // Empty by default; a test that sets it clears it again before the locals it captures go out of
  // scope.
  std::function<void()> hook;

 private:
  SleepWaiter sleeper_;
};

class PatOnX11 : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary root holding a pat folder and an empty profile folder. Both
  // folder paths keep a trailing slash.
  void SetUp() override {
    // The fixture's tests need a real display, so they are skipped rather than failed without one.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run through tests/e2e/with-x11)";
    driver = makeDesktopWindowDriver();
    ASSERT_EQ(driver->unavailableReason(), "");
    std::string tmpl = (fs::temp_directory_path() / "sv-pat-e2e-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the mutable buffer; a null result means no
    // folder was made.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    root = tmpl;
    fs::create_directories(root / "pat");
    fs::create_directories(root / "profile");
    std::ofstream(root / "pat" / "PAT98.exe") << "stand-in";
    std::ofstream(root / "pat" / "PAT95.exe") << "stand-in";
    settings.patFolder = (root / "pat").string() + "/";
    settings.programFolder = (root / "profile").string() + "/";
    settings.launcher = SORVANTA_STANDIN_PAT;
    // A prefix path that is never created.
    settings.winePrefix = (root / "no-prefix").string();
    control = std::make_unique<PatController>(*driver, processes, waiter);
    PatTimeLimits limits;
    // These generous limits allow for windows that take a while to map on a real display.
    // ADecoyFromAnotherProcessReceivesNothing lowers the login limit to fail fast.
    limits.loginWindow = 15000;
    limits.question = 10000;
    limits.venueGuide = 10000;
    limits.confirmExit = 10000;
    control->setTimeLimits(limits);
    // Every start sees the same fixed time, whatever the real date.
    control->setClock([] { return wednesdayAt(10); });
    unsetenv("STANDIN_LOGIN_DELAY_MS");
    unsetenv("STANDIN_EXIT_AFTER_MS");
  }
  void TearDown() override {
    // Only the processes these tests started are ended.
    for (long pid : started)
      if (pid > 0 && processes.running(pid)) kill(static_cast<pid_t>(pid), SIGKILL);
    // The controller's PAT process is not in `started`, so it is ended separately.
    if (control && control->patProcess() > 0 && processes.running(control->patProcess()))
      kill(static_cast<pid_t>(control->patProcess()), SIGKILL);
    // The next test starts on a desktop without PAT's windows.
    for (int i = 0; driver && i < 200; ++i) {
      // Checks both editions' main titles; the loop gives up after 200 × 25 ms = 5 s and moves on
      // either way.
      if (driver->windowsTitled("JRA PAT for Win98/95").empty() &&
          driver->windowsTitled("JRA PAT for Win95").empty())
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    if (!root.empty()) fs::remove_all(root, ec);
  }

  std::string patLog() { return readAll(root / "pat" / "standin-keys.log"); }

  // PAT handles the last key a moment after it was sent: its log, once it holds `text`.
  std::string patLogWith(const std::string& text) {
    // Polls every 25 ms for up to 5 s. On timeout it still returns the log, so the caller's
    // assertion prints what was there.
    for (int i = 0; i < 200 && patLog().find(text) == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return patLog();
  }

  long startDecoy(const std::string& title, const fs::path& log) {
    std::string error;
    const auto pid = processes.start({SORVANTA_STANDIN_PAT, {"--decoy", title, log.string()}, {}, {}}, error);
    EXPECT_TRUE(pid) << error;
    started.push_back(pid.value_or(0));
    // READY only means the window was shown. Focus can arrive later, so the next loop waits for
    // that too.
    for (int i = 0; i < 200 && readAll(log).find("READY") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Until its window is mapped and focused.
    for (int i = 0; i < 200; ++i) {
      auto f = driver->focusedWindow();
      if (f && f->title == title) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    const auto focused = driver->focusedWindow();
    // The pid check makes sure the focused window with this title is the decoy and not another
    // process's window.
    EXPECT_TRUE(focused && focused->title == title && focused->pid == pid.value_or(-1));
    return pid.value_or(0);
  }

  // True once the process has gone, polling every 25 ms for at most 5 s; false if it is still
  // running then.
  bool waitForExit(long pid) {
    for (int i = 0; i < 200; ++i) {
      if (!processes.running(pid)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  fs::path root;
  std::unique_ptr<WindowDriver> driver;
  PosixProcessRunner processes;
  // Members are destroyed in reverse order, so processes and waiter outlive control, which is
  // built from them in SetUp.
  HookWaiter waiter;
  std::unique_ptr<PatController> control;
  PatControlSettings settings;
  // Pids for TearDown to kill; a 0 left by a failed start is skipped there.
  std::vector<long> started;
};

TEST_F(PatOnX11, LogsInFetchesAndQuitsBothEditions) {
  // The log is removed once per edition, not per mode, so the mode-6 run searches a log that still
  // holds the mode-0 lines.
  for (int edition : {0, 1}) {
    SCOPED_TRACE(edition);
    settings.patType = edition;
    std::error_code ec;
    fs::remove(root / "pat" / "standin-keys.log", ec);
    // The test expects mode 6 to answer the question after login with yes (FETCH) and mode 0 with
    // no (NOFETCH).
    for (int mode : {0, 6}) {
      SCOPED_TRACE(mode);
      const auto t0 = Clock::now();
      const PatResult r = control->start(mode, settings, {kNumber, kPin});
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
      ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message << "\n" << patLog();
      std::printf("edition %d mode %d: PAT started to logged in: %lld ms (WaitA 0, WaitB 0)\n", edition, mode,
                  static_cast<long long>(ms));
      const std::string log = patLogWith("LOGGED_IN");
      EXPECT_NE(log.find(std::string("LOGIN\t") + kNumber + "\t" + kPin), std::string::npos) << log;
      EXPECT_NE(log.find(mode == 6 ? "FETCH" : "NOFETCH"), std::string::npos) << log;
      EXPECT_NE(log.find("LOGGED_IN"), std::string::npos) << log;

      // Read before quit, so the exit wait watches the process that was driven.
      const long pid = control->patProcess();
      const PatResult q = control->quit(settings);
      ASSERT_EQ(q.outcome, PatOutcome::Done) << q.message << "\n" << patLog();
      EXPECT_TRUE(waitForExit(pid));
      EXPECT_NE(patLogWith("EXIT").find("EXIT"), std::string::npos);
    }
  }
}

TEST_F(PatOnX11, ThePinReachesTheLoginFieldAndNothingOfOurs) {
  // Captures everything the code under test prints during start and quit, to search it for the
  // PIN.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::vector<std::string> progress;
  control->setProgress([&](const std::string& t) { progress.push_back(t); });
  const PatResult r = control->start(0, settings, {kNumber, kPin});
  const PatResult q = control->quit(settings);
  const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  ASSERT_EQ(q.outcome, PatOutcome::Done) << q.message;
  // PAT's side: the login field got it, and every key of it went to the login window.
  const std::string log = patLog();
  EXPECT_NE(log.find(std::string("LOGIN\t") + kNumber + "\t" + kPin), std::string::npos) << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // A KEY line ends with a tab and the key text, so "\t5" matches any 5 typed, from the number
    // or the PIN. Each such line must carry the login title of the 98/95 edition, the one with the
    // space.
    if (line.rfind("KEY\t", 0) == 0 && line.find("\t5") != std::string::npos) {
      EXPECT_NE(line.find("JRA PAT for Win 98/95"), std::string::npos) << line;
    }
  }
  // Ours: no output, no message, no file of the profile holds it.
  EXPECT_EQ(out.find(kPin), std::string::npos);
  // The result message and every progress text are the user-visible outputs checked here.
  EXPECT_EQ(r.message.find(kPin), std::string::npos);
  for (const auto& t : progress) {
    EXPECT_EQ(t.find(kPin), std::string::npos) << t;
  }
  // Every regular file under the profile, at any depth, is read whole and searched.
  for (const auto& e : fs::recursive_directory_iterator(root / "profile")) {
    if (e.is_regular_file()) {
      EXPECT_EQ(readAll(e.path()).find(kPin), std::string::npos) << e.path();
    }
  }
  // Nor the command line of the program started.
  EXPECT_EQ(readAll("/proc/self/cmdline").find(kPin), std::string::npos);
}

TEST_F(PatOnX11, TypedTextArrivesLiterallyShiftedCharactersIncluded) {
  // Key-syntax characters are typed as themselves; capitals and symbols need Shift,
  // and a character the keyboard layout lacks goes through a borrowed key.
  const PatCredentials odd{"+{TAB}%x~", "A^(５"};
  // start must still return Done with these credentials.
  const PatResult r = control->start(0, settings, odd);
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message << "\n" << patLog();
  const std::string log = patLogWith("LOGGED_IN");
  // Matching up to the newline shows nothing was appended after the PIN and nothing was lost
  // between the tab separators.
  EXPECT_NE(log.find("LOGIN\t+{TAB}%x~\tA^(５\n"), std::string::npos) << log;
  ASSERT_EQ(control->quit(settings).outcome, PatOutcome::Done);
}

TEST_F(PatOnX11, ASupportProgramStartsOnceAndIsActivatedAfterwards) {
  std::ofstream(root / "profile" / "varnox.exe") << "stand-in";
  // 2 selects the support program here. The second identical call must return NothingToDo, and the
  // log must still hold a single START.
  const PatResult r = control->runSupportProgram(2, settings);
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  const auto windows = driver->windowsTitled("Varnox for Excel");
  ASSERT_EQ(windows.size(), 1u);
  // Recorded so that TearDown kills this window's process.
  started.push_back(windows[0].pid);
  EXPECT_EQ(control->runSupportProgram(2, settings).outcome, PatOutcome::NothingToDo);
  const std::string log = readAll(root / "profile" / "standin-support.log");
  EXPECT_EQ(log, "START\n");
}

TEST_F(PatOnX11, ADecoyFromAnotherProcessReceivesNothing) {
  const fs::path decoyLog = root / "decoy.log";
  startDecoy("JRA PAT for Win 98/95", decoyLog);
  const PatResult r = control->start(0, settings, {kNumber, kPin});
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message << "\n" << patLog();
  // The decoy logs every key it gets, so READY alone means it received none.
  EXPECT_EQ(readAll(decoyLog), "READY\n");
  EXPECT_NE(patLog().find(std::string("LOGIN\t") + kNumber + "\t" + kPin), std::string::npos);
  const long pid = control->patProcess();
  ASSERT_EQ(control->quit(settings).outcome, PatOutcome::Done);
  // The next start must not find this PAT's main window still closing.
  ASSERT_TRUE(waitForExit(pid));
  // Polls for up to 5 s until the main window has gone.
  for (int i = 0; i < 200 && !driver->windowsTitled("JRA PAT for Win98/95").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));

  // Only the decoy: nothing typed, the user told.
  setenv("STANDIN_LOGIN_DELAY_MS", "600000", 1);
  PatTimeLimits limits;
  limits.loginWindow = 2000;
  control->setTimeLimits(limits);
  // With the real login window delayed far beyond this limit, the only window with the login title
  // belongs to the decoy.
  const PatResult lonely = control->start(0, settings, {kNumber, kPin});
  EXPECT_EQ(lonely.outcome, PatOutcome::Failed);
  // The user-facing message must contain this text, and the decoy must still have received no key.
  EXPECT_NE(lonely.message.find("別のプログラム"), std::string::npos) << lonely.message;
  EXPECT_EQ(readAll(decoyLog), "READY\n");
}

TEST_F(PatOnX11, PatEndingMidScriptStopsIt) {
  setenv("STANDIN_LOGIN_DELAY_MS", "600000", 1);
  setenv("STANDIN_EXIT_AFTER_MS", "800", 1);
  const auto t0 = Clock::now();
  const PatResult r = control->start(0, settings, {kNumber, kPin});
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  EXPECT_EQ(r.outcome, PatOutcome::PatEnded) << r.message;
  EXPECT_LT(ms, 3000);
}

TEST_F(PatOnX11, ASecondStartIsRefused) {
  PatResult inner;
  bool tried = false;
  // Fires on the first wait inside the outer start, so the inner start runs while the outer one is
  // still busy and must be turned away.
  waiter.hook = [&] {
    if (tried) return;
    tried = true;
    inner = control->start(0, settings, {kNumber, kPin});
  };
  const PatResult r = control->start(0, settings, {kNumber, kPin});
  // Cleared at once so that no later wait calls start again through captured locals.
  waiter.hook = nullptr;
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  EXPECT_EQ(inner.message, kPatBusyMessage);
  // PAT runs: another start does nothing either.
  EXPECT_EQ(control->start(0, settings, {kNumber, kPin}).outcome, PatOutcome::NothingToDo);
  const std::string log = patLog();
  // The first and last START positions coincide when the log holds a single START line.
  EXPECT_EQ(log.find("START"), log.rfind("START")) << log;  // one PAT process only
  ASSERT_EQ(control->quit(settings).outcome, PatOutcome::Done);
}

TEST_F(PatOnX11, CaptureOfTheDaysPatFilesRestoresTheSameBytes) {
  for (int edition : {0, 1}) {
    SCOPED_TRACE(edition);
    const fs::path odds = root / ("odds" + std::to_string(edition));
    const std::string save = (root / ("save " + std::to_string(edition))).string() + "/";
    std::string error;
    const auto pid = processes.start(
        {SORVANTA_STANDIN_PAT, {"--write-day", odds.string(), std::to_string(edition)}, {}, {}}, error);
    ASSERT_TRUE(pid) << error;
    // --write-day writes and returns before any QApplication exists, so its exit means every file
    // is complete.
    ASSERT_TRUE(waitForExit(*pid));
    const CaptureResult r = CapturePatFiles(odds.string() + "/", save);
    ASSERT_TRUE(r.ok()) << (r.problems.empty() ? "" : r.problems[0]);
    // One archive per venue, named by venue and race day, in the order the venues were written.
    EXPECT_EQ(r.archives, (std::vector<std::string>{"東京20020302.lzh", "中山20020302.lzh"}));
    // Counts the copies compared over both archives' passes.
    std::size_t restored = 0;
    for (const std::string& stem : {std::string("東京20020302"), std::string("中山20020302")}) {
      ASSERT_EQ(ExtractSaved(save, stem).resultCode, 0);
      for (const auto& e : fs::directory_iterator(odds)) {
        const auto name = patCaptureNameOf(e.path().filename().string());
        ASSERT_TRUE(name);
        const fs::path copy = fs::path(restoreFolderOf(save)) / name->copyName;
        // substr(0, 6) is the venue name, two three-byte UTF-8 characters. Only copies named for
        // this archive's venue are compared in this pass.
        if (!name->copyName.starts_with(stem.substr(0, 6))) continue;
        EXPECT_EQ(readAll(copy), readAll(e.path())) << copy;
        ++restored;
      }
    }
    EXPECT_EQ(restored, 15u);  // three races, five files each
  }
}

// Without an X display nothing is tried and the user is told why, at once.
TEST(DesktopWithoutX11, SaysWhyPatCannotBeDriven) {
  // Each case rewrites DISPLAY for this process, so its value is saved here and put back at the
  // end.
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  struct Case {
    const char* display;
    const char* wayland;
    const char* says;
  } cases[] = {{nullptr, "wayland-0", "Wayland"}, {nullptr, nullptr, "DISPLAY"}, {":9999", nullptr, ":9999"}};
  for (const Case& c : cases) {
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    if (c.wayland)
      setenv("WAYLAND_DISPLAY", c.wayland, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    // The driver is made after the variables are set, so it sees this case's environment.
    auto driver = makeDesktopWindowDriver();
    const std::string reason = driver->unavailableReason();
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    PosixProcessRunner processes;
    SleepWaiter waiter;
    PatController control(*driver, processes, waiter);
    PatControlSettings s;
    s.launcher = "/no/such/launcher";
    const auto t0 = Clock::now();
    // The launcher points at nothing. The expected result is Refused, carrying exactly the
    // driver's reason, within a second.
    const PatResult r = control.start(0, s, {kNumber, kPin});
    EXPECT_EQ(r.outcome, PatOutcome::Refused);
    EXPECT_EQ(r.message, reason);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(1));
  }
  // WAYLAND_DISPLAY stays unset afterwards; DISPLAY is restored only if it was set before the
  // test.
  unsetenv("WAYLAND_DISPLAY");
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

// The program itself, on a profile that starts PAT with it (Kido) and ends
// it with it (PatEnd); its output goes to sorvanta.out.
class ProgramOnX11 : public PatOnX11 {
 protected:
  long startProgram(std::vector<std::pair<std::string, std::string>> environment) {
    const std::string profile = (root / "profile").string() + "/";
    Settings s;
    s.Dir[5] = settings.patFolder;
    s.Kido = 1;
    s.PatEnd = 1;
    EXPECT_EQ(saveSettings(profile, s, kAppBaseTitle, kAppVersion, nullptr), "");
    LinuxOptions linuxOptions;
    linuxOptions.Launcher = SORVANTA_STANDIN_PAT;
    EXPECT_EQ(saveLinuxOptions(profile, linuxOptions), "");
    LaunchRequest app;
    app.program = "/bin/sh";
    // With sh -c, the words after the script become $0, $1 and $2. exec replaces the shell, so the
    // returned pid is the application's own, and both output streams land in output().
    app.arguments = {"-c", "exec \"$0\" --profile \"$1\" >\"$2\" 2>&1", SORVANTA_APP, profile,
                     output().string()};
    app.environment = {
        {"SORVANTA_AUTO_ANSWER", "ok"}, {"SORVANTA_NO_KEYRING", "1"}, {"QT_QPA_PLATFORM", "xcb"}};
    app.environment.insert(app.environment.end(), environment.begin(), environment.end());
    std::string error;
    const auto pid = processes.start(app, error);
    EXPECT_TRUE(pid) << error;
    started.push_back(pid.value_or(0));
    return pid.value_or(0);
  }
  fs::path output() const { return root / "sorvanta.out"; }
  // Polls for up to 5 s for windows with the application's title; returns empty if none appeared.
  std::vector<TopWindow> mainWindows() {
    std::vector<TopWindow> windows;
    for (int i = 0; i < 200 && windows.empty(); ++i) {
      windows = driver->windowsTitled(appTitle(0));
      if (windows.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return windows;
  }
};

TEST_F(ProgramOnX11, StartsPatWithItAndEndsItOnClosing) {
  const long pid = startProgram({});
  ASSERT_GT(pid, 0);
  const std::string log = patLogWith("LOGGED_IN");
  ASSERT_NE(log.find("LOGGED_IN"), std::string::npos) << log << readAll(output());
  const std::vector<TopWindow> windows = mainWindows();
  ASSERT_EQ(windows.size(), 1u);
  // Ties the found window to the launched process, so a same-titled window of another process is
  // not the one closed.
  EXPECT_TRUE(processes.ownedBy(windows[0].pid, pid));
  e2e::closeWindow(windows[0].id);

  EXPECT_NE(patLogWith("EXIT").find("EXIT"), std::string::npos) << patLog();
  EXPECT_TRUE(waitForExit(pid)) << readAll(output());
  // A "message:" line in the output would show the application reported something while closing.
  EXPECT_EQ(readAll(output()).find("message:"), std::string::npos) << readAll(output());
}

// Closing the program while PAT is still starting: the start stops, PAT is
// ended through its menu, and the program ends.
TEST_F(ProgramOnX11, ClosingDuringTheStartStopsItAndEndsPat) {
  // The login window never appears, so the application is still inside its start when its window
  // is closed.
  const long pid = startProgram({{"STANDIN_LOGIN_DELAY_MS", "600000"}});
  ASSERT_GT(pid, 0);
  ASSERT_NE(patLogWith("START").find("START"), std::string::npos) << readAll(output());
  const std::vector<TopWindow> windows = mainWindows();
  ASSERT_EQ(windows.size(), 1u);
  e2e::closeWindow(windows[0].id);

  EXPECT_NE(patLogWith("EXIT").find("EXIT"), std::string::npos) << patLog();
  EXPECT_TRUE(waitForExit(pid)) << readAll(output());
  // No LOGIN line means nothing was typed before the start stopped.
  EXPECT_EQ(patLog().find("LOGIN"), std::string::npos);
  EXPECT_EQ(readAll(output()).find("message:"), std::string::npos) << readAll(output());
}

}  // namespace
}  // namespace sv
