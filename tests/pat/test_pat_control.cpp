// The PAT scripts against a pretend desktop: what is typed where, after which
// waits, by which day rules, and when they stop.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <fstream>

#include "pat/FakeDesktop.h"
#include "pat/PatTestUtil.h"
#include "pat/control/PatControl.h"
#include "pat/control/PatDayRules.h"
#include "pat/control/PatTitles.h"

namespace sv {
namespace {

using test::FakeDesktop;

// Builds a time_t from calendar fields through mktime, which reads them as local time. tm_isdst =
// -1 lets the library decide whether daylight saving applies, so "8:00" in a test stays 8:00 local
// time on either side of a change.
std::time_t localTime(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Sets both the access and the modification time of the file to t, in whole seconds. ASSERT_EQ
// returns only from this helper, so a failed utimes is reported but the calling test carries on.
void setFileTime(const std::filesystem::path& file, std::time_t t) {
  struct timeval tv[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimes(file.c_str(), tv), 0);
}

// Creates the file, or truncates an existing one, leaving one byte in it. Only its name and time
// matter to the code under test.
void touch(const std::filesystem::path& file) {
  std::ofstream(file) << "x";
}

// The login number and PIN the controller must type. The PIN test searches every message, program,
// argument and environment entry for both of them.
constexpr const char* kNumber = "12345678";
constexpr const char* kPin = "7391";

class PatScript : public ::testing::Test {
 protected:
  // Both program files exist with different letter cases, so edition choice and case-blind lookup
  // are tested together. Both folders end in a slash.
  void SetUp() override {
    touch(dir / "PAT98.exe");
    touch(dir / "pat95.EXE");
    settings.patFolder = dir.path().string() + "/";
    settings.programFolder = dir.path().string() + "/";
    settings.launcher = "/bin/sh";  // any executable: the fake starts nothing
    settings.winePrefix = (dir / "prefix").string();
    settings.waitA = 3;
    settings.waitB = 2;
    // The controller reads its time from clockNow, so the day rules follow the date a test sets
    // rather than the machine's clock. progress collects every line the controller reports.
    control.setClock([this] { return clockNow; });
    control.setProgress([this](const std::string& t) { progress.push_back(t); });
  }

  PatResult start(int mode = 0) { return control.start(mode, settings, {kNumber, kPin}); }

  pattest::ScratchDir dir;
  FakeDesktop desk;
  // One fake desktop fills all three constructor arguments, so windows, launches and typed keys
  // are all seen in one place.
  PatController control{desk, desk, desk};
  PatControlSettings settings;
  std::time_t clockNow = localTime(2026, 5, 13, 10);  // a Wednesday
  std::vector<std::string> progress;
};

// Day rules: which answer the question after login gets.
TEST(PatDayRules, AnswerByDayTimeAndAccountFile) {
  // One row per situation: mode, current time, account file time (nullopt when there is no file)
  // and the answer expected after login.
  struct Case {
    const char* what;
    int mode;
    std::time_t now;
    std::optional<std::time_t> account;
    PostLoginAnswer expect;
  };
  const std::time_t sunMay8 = localTime(2026, 5, 10, 8);
  const std::time_t sunFeb8 = localTime(2026, 2, 8, 8);
  const std::time_t satMay8 = localTime(2026, 5, 9, 8);
  const std::time_t satMay10 = localTime(2026, 5, 9, 10);
  const std::time_t wedMay10 = localTime(2026, 5, 13, 10);
  // Subtracting 26 hours from 8:00, 10:00 or 17:00 always lands on the previous day, before
  // today's opening, so the file is stale. Ten minutes before 8:00 in May is 7:50, after the 7:00
  // opening, so that file is fresh.
  const auto staleFor = [](std::time_t now) { return now - 26 * 3600; };  // yesterday
  const auto freshFor = [](std::time_t now) { return now - 600; };        // ten minutes ago, after opening
  using A = PostLoginAnswer;
  // Across the rows, in mode 0 a stale file fetches on a May Sunday at 8:00 or a Saturday at
  // 10:00. 8:00 on a February Sunday or a May Saturday declines, and so does a Wednesday. 17:00:00
  // still fetches but 17:00:01 declines. Mode 3 fetches on the Wednesday. Mode 6 fetches without
  // any account file, but only at the times its own rows allow.
  const Case cases[] = {
      {"Sunday in May 8:00, stale", 0, sunMay8, staleFor(sunMay8), A::FetchAndWait},
      {"Sunday in May 8:00, fresh", 0, sunMay8, freshFor(sunMay8), A::Decline},
      {"Sunday in May 8:00, no account file", 0, sunMay8, std::nullopt, A::Decline},
      {"Sunday in February 8:00, stale (9:00 window)", 0, sunFeb8, staleFor(sunFeb8), A::Decline},
      {"Saturday in May 8:00, stale (9:00 window)", 0, satMay8, staleFor(satMay8), A::Decline},
      {"Saturday in May 10:00, stale", 0, satMay10, staleFor(satMay10), A::FetchAndWait},
      {"Saturday in May 10:00, fresh", 1, satMay10, freshFor(satMay10), A::Decline},
      {"Wednesday, stale, login", 0, wedMay10, staleFor(wedMay10), A::Decline},
      {"Wednesday, stale, vote results", 3, wedMay10, staleFor(wedMay10), A::FetchAndWait},
      {"Saturday 17:00:00, stale", 0, localTime(2026, 5, 9, 17), localTime(2026, 5, 8, 12), A::FetchAndWait},
      {"Saturday 17:00:01, stale", 0, localTime(2026, 5, 9, 17, 0, 1), localTime(2026, 5, 8, 12), A::Decline},
      {"guide, Sunday in May 8:00, no account file", 6, sunMay8, std::nullopt, A::FetchAndWait},
      {"guide, Saturday in May 8:00", 6, satMay8, std::nullopt, A::Decline},
      {"guide, Wednesday 10:00", 6, wedMay10, std::nullopt, A::FetchAndWait},
      {"guide, Sunday in February 8:00", 6, sunFeb8, std::nullopt, A::Decline},
  };
  for (const Case& c : cases) {
    // Each row reaches postLoginAnswer as its broken-down local time, isEarlyDay of that time and
    // the staleness of its account file at that moment.
    const LocalDateTime now = localDateTimeOf(c.now);
    EXPECT_EQ(postLoginAnswer(c.mode, now, isEarlyDay(now), isVoteLogStale(c.account, now)), c.expect)
        << c.what;
  }
}

// The opening time is 7:00 in May and 9:00 in January. A file written exactly at the opening
// counts as fresh, and one written a second or a minute before it counts as stale.
TEST(PatDayRules, AccountFileIsStaleBeforeTodaysOpeningTime) {
  const LocalDateTime may = localDateTimeOf(localTime(2026, 5, 9, 12));
  EXPECT_TRUE(isVoteLogStale(localTime(2026, 5, 9, 6, 59, 59), may));
  EXPECT_FALSE(isVoteLogStale(localTime(2026, 5, 9, 7), may));
  const LocalDateTime jan = localDateTimeOf(localTime(2026, 1, 10, 12));
  EXPECT_TRUE(isVoteLogStale(localTime(2026, 1, 10, 8, 59), jan));
  EXPECT_FALSE(isVoteLogStale(localTime(2026, 1, 10, 9), jan));
}

TEST(PatDayRules, NewestAccountFileCountsWhateverTheNameCase) {
  pattest::ScratchDir dir;
  // An empty folder gives an empty result.
  EXPECT_FALSE(newestAccountFileTime(dir.path().string()));
  touch(dir / "Uy-a.jra");
  touch(dir / "UY-B.JRA");
  touch(dir / "Uy-ab.jra");  // not an account file
  setFileTime(dir / "Uy-a.jra", localTime(2026, 5, 1, 12));
  setFileTime(dir / "UY-B.JRA", localTime(2026, 5, 9, 12));
  // Uy-ab.jra gets the newest time of all, so getting May 9 back proves that its name keeps it
  // out. The upper-case UY-B.JRA is still counted.
  setFileTime(dir / "Uy-ab.jra", localTime(2026, 6, 1, 12));
  EXPECT_EQ(newestAccountFileTime(dir.path().string()), localTime(2026, 5, 9, 12));
}

TEST_F(PatScript, WeekdayLoginTypesIntoPatsWindowsInOrderAfterTheWaits) {
  const PatResult r = start();
  // On a Wednesday in mode 0 the answer is to decline, so nothing is fetched and the message
  // window later gets a single ENTER.
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  EXPECT_TRUE(desk.loggedIn);
  EXPECT_EQ(desk.loginNumber, kNumber);
  EXPECT_EQ(desk.loginPin, kPin);
  EXPECT_FALSE(desk.fetched);
  ASSERT_EQ(desk.launches.size(), 1u);
  const LaunchRequest& launch = desk.launches[0];
  EXPECT_EQ(launch.program, "/bin/sh");
  ASSERT_EQ(launch.arguments.size(), 1u);  // the program file is one argument, nothing else
  // With patType left unset, PAT98.exe is the file launched, and it runs in the PAT folder.
  EXPECT_EQ(launch.arguments[0], (dir / "PAT98.exe").string());
  EXPECT_EQ(launch.workingFolder, settings.patFolder);
  const std::vector<std::string> loginKeys = {kNumber, "{TAB}", kPin, "{TAB}", "{ENTER}"};
  EXPECT_EQ(desk.keysTo("JRA PAT for Win 98/95"), loginKeys);
  EXPECT_EQ(desk.keysTo("ﾒｯｾｰｼﾞ"), std::vector<std::string>{"{ENTER}"});
  EXPECT_EQ(desk.keysTo("開催場案内\u3000"), std::vector<std::string>{"{ENTER}"});
  // Every key must carry the fake's nextPid - 1 as its process id, so all typing went to one
  // process.
  for (const auto& k : desk.keys) EXPECT_EQ(k.pid, desk.nextPid - 1) << k.key;
  // WaitA 3 s, login shown at 1.5 s (found at 3 s), then 20 + 400 ms before the
  // number, 1000 ms before OK, 100 ms, 500 ms, 20 ms: the worked example.
  EXPECT_GE(desk.now, 3000 + 20 + 400 + 1000 + 100 + 500 + 20);
  // The waits add up to 5040 ms. The upper bound of 5440 ms allows less than one more 400 ms step.
  EXPECT_LT(desk.now, 3000 + 20 + 400 + 1000 + 100 + 500 + 20 + 400);
}

TEST_F(PatScript, EachEditionWaitsForItsOwnTitles) {
  // Both the settings and the fake switch to edition 1. The controller must find pat95.EXE despite
  // the upper-case extension and wait for that edition's titles, whose guide title has no trailing
  // ideographic space.
  settings.patType = 1;
  desk.patType = 1;
  const PatResult r = start();
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  EXPECT_EQ(desk.launches[0].arguments[0], (dir / "pat95.EXE").string());  // found whatever the case
  EXPECT_EQ(desk.keysTo("JRA PAT for Win 95").size(), 5u);
  EXPECT_EQ(desk.keysTo("開催場案内"), std::vector<std::string>{"{ENTER}"});
}

TEST_F(PatScript, StaleAccountOnSundayInMayFetchesAndWaitsForTheCommunication) {
  touch(dir / "Uy-a.jra");
  clockNow = localTime(2026, 5, 10, 8);
  // A file one day older than Sunday 8:00 in May is stale, so the answer is to fetch and wait.
  setFileTime(dir / "Uy-a.jra", clockNow - 86400);
  desk.communicationMs = 7000;
  const PatResult r = start();
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  EXPECT_TRUE(desk.fetched);
  EXPECT_TRUE(desk.loggedIn);
  // Fetching sends two TAB-ENTER pairs to the message window instead of the single ENTER. The
  // communication window stays open for 7000 ms and gets no keys at all.
  const std::vector<std::string> answer = {"{TAB}", "{ENTER}", "{TAB}", "{ENTER}"};
  EXPECT_EQ(desk.keysTo("ﾒｯｾｰｼﾞ"), answer);
  EXPECT_EQ(desk.keysTo("通信"), std::vector<std::string>{});
}

TEST_F(PatScript, TheSameDayInFebruaryDeclines) {
  touch(dir / "Uy-a.jra");
  // Same file age and hour as the May Sunday, but in February 8:00 is before the window, so only
  // the single ENTER is sent.
  clockNow = localTime(2026, 2, 8, 8);
  setFileTime(dir / "Uy-a.jra", clockNow - 86400);
  ASSERT_EQ(start().outcome, PatOutcome::Done);
  EXPECT_FALSE(desk.fetched);
  EXPECT_EQ(desk.keysTo("ﾒｯｾｰｼﾞ"), std::vector<std::string>{"{ENTER}"});
}

TEST_F(PatScript, GuideModeFetchesInsideItsWindow) {
  // Mode 6 fetches on a Wednesday at 10:00 even though the folder holds no account file.
  clockNow = localTime(2026, 5, 13, 10);
  ASSERT_EQ(start(kPatModeFetchGuide).outcome, PatOutcome::Done);
  EXPECT_TRUE(desk.fetched);
}

TEST_F(PatScript, ADecoyWithTheLoginTitleGetsNothing) {
  // Another program shows the login title and holds the focus before PAT's own window appears.
  const WindowHandle decoy = desk.addWindow(999, "JRA PAT for Win 98/95", true);
  const PatResult r = start();
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  // No key may reach process 999, and the decoy must still be open afterwards.
  for (const auto& k : desk.keys) EXPECT_NE(k.pid, 999) << k.key;
  EXPECT_TRUE(desk.exists(decoy));
  EXPECT_EQ(desk.loginPin, kPin);

  // Only the decoy: nothing is typed anywhere and the user is told why.
  FakeDesktop lonely;
  // With no real login window the run fails under the default time limits and types nothing. The
  // message must name another program and 60 seconds.
  lonely.showLogin = false;
  lonely.addWindow(999, "JRA PAT for Win 98/95", true);
  PatController other{lonely, lonely, lonely};
  const PatResult r2 = other.start(0, settings, {kNumber, kPin});
  EXPECT_EQ(r2.outcome, PatOutcome::Failed);
  EXPECT_TRUE(lonely.keys.empty());
  EXPECT_NE(r2.message.find("別のプログラム"), std::string::npos) << r2.message;
  EXPECT_NE(r2.message.find("60秒"), std::string::npos) << r2.message;
}

TEST_F(PatScript, NothingIsTypedWhenPatsWindowCannotGetTheFocus) {
  // Focus can't be moved, and onWait runs at every wait of the fake, so the terminal gets the
  // focus back each time. The controller must then refuse to type into a window it can't bring
  // forward.
  desk.activationWorks = false;
  desk.addWindow(999, "端末", true);  // keeps the focus, as a window manager may refuse to move it
  desk.loginDelayMs = 0;
  // The login window is created unfocused: move focus back to the terminal after it shows.
  desk.onWait = [&] {
    for (const auto& w : desk.windows)
      if (w.pid == 999) desk.focus = w.id;
  };
  const PatResult r = start();
  EXPECT_EQ(r.outcome, PatOutcome::Failed);
  EXPECT_TRUE(desk.keys.empty());
  EXPECT_NE(r.message.find("前面にできませんでした"), std::string::npos) << r.message;
}

TEST_F(PatScript, EveryWaitHasATimeLimitWithAMessage) {
  desk.showLogin = false;
  PatTimeLimits limits;
  limits.loginWindow = 5000;
  // A 5000 ms limit appears as 5 seconds in the message. The run must end within WaitA's 3000 ms
  // plus 5000 ms plus 300 ms of slack, and the controller must no longer be busy.
  control.setTimeLimits(limits);
  const PatResult r = start();
  EXPECT_EQ(r.outcome, PatOutcome::Failed);
  EXPECT_NE(r.message.find("「JRA PAT for Win 98/95」が5秒待っても表示されませんでした"), std::string::npos)
      << r.message;
  EXPECT_LE(desk.now, 3000 + 5000 + 300);
  EXPECT_FALSE(control.busy());

  // A Wine virtual desktop window explains the missing window.
  FakeDesktop wineDesk;
  wineDesk.showLogin = false;
  // A window titled like a Wine desktop makes the same failure mention a virtual desktop.
  wineDesk.addWindow(5000, "Default - Wine desktop", false);
  PatController other{wineDesk, wineDesk, wineDesk};
  other.setTimeLimits(limits);
  EXPECT_NE(other.start(0, settings, {kNumber, kPin}).message.find("仮想デスクトップ"), std::string::npos);
}

TEST_F(PatScript, StopsAtOnceWhenPatEnds) {
  // PAT ends at 2000 ms, inside WaitA's 3000 ms. The run must return PatEnded within 100 ms,
  // before any key is typed.
  desk.onWait = [&] {
    if (desk.now >= 2000) desk.endPat();
  };
  const PatResult r = start();
  EXPECT_EQ(r.outcome, PatOutcome::PatEnded);
  EXPECT_EQ(r.message, kPatEndedMessage);
  EXPECT_LE(desk.now, 2100);
  EXPECT_TRUE(desk.keys.empty());
}

TEST_F(PatScript, SecondStartIsRefusedAndCancelStopsTheRunningOne) {
  PatResult inner;
  bool tried = false;
  // The hook acts once, on the first wait after 1000 ms. A nested start is refused, a quit at that
  // moment gets the busy message, and cancel ends the outer run as Cancelled after a single
  // launch.
  desk.onWait = [&] {
    if (tried || desk.now < 1000) return;
    tried = true;
    inner = start();                             // a second 起動 from the event loop
    const PatResult q = control.quit(settings);  // and 終了
    EXPECT_EQ(q.message, kPatBusyMessage);
    control.cancel();
  };
  const PatResult r = start();
  EXPECT_EQ(inner.outcome, PatOutcome::Refused);
  EXPECT_EQ(inner.message, kPatBusyMessage);
  EXPECT_EQ(r.outcome, PatOutcome::Cancelled);
  EXPECT_EQ(desk.launches.size(), 1u);
  EXPECT_TRUE(desk.keys.empty());
  EXPECT_FALSE(control.busy());
}

TEST_F(PatScript, AlreadyRunningStartsNothing) {
  // The title without a space before 98 is PAT's main window. Its presence means PAT is already
  // running, so nothing is launched or typed.
  desk.addWindow(777, "JRA PAT for Win98/95");
  EXPECT_EQ(start().outcome, PatOutcome::NothingToDo);
  EXPECT_TRUE(desk.launches.empty());
  EXPECT_TRUE(desk.keys.empty());
}

TEST_F(PatScript, MissingProgramLauncherOrDisplayIsSaidClearly) {
  // Each check restores what it broke before the next one. None of the four starts launches
  // anything, as the last line confirms.
  std::filesystem::remove(dir / "PAT98.exe");
  PatResult r = start();
  EXPECT_EQ(r.outcome, PatOutcome::Refused);
  EXPECT_NE(r.message.find((dir / "PAT98.exe").string()), std::string::npos) << r.message;
  touch(dir / "PAT98.exe");

  settings.launcher = "no-such-wine-launcher";
  r = start();
  EXPECT_NE(r.message.find("「no-such-wine-launcher」が見つかりません"), std::string::npos) << r.message;
  settings.launcher = "/bin/sh";

  std::filesystem::create_directories(dir / "prefix");
  // A Desktop value under Wine's Explorer key in the prefix's user.reg marks a virtual desktop.
  // The file is removed again so the next check is not refused for this reason.
  std::ofstream(dir / "prefix" / "user.reg")
      << "[Software\\\\Wine\\\\Explorer] 1700000000\r\n\"Desktop\"=\"Default\"\r\n";
  r = start();
  EXPECT_NE(r.message.find("仮想デスクトップ"), std::string::npos) << r.message;
  std::filesystem::remove(dir / "prefix" / "user.reg");

  // Whatever the fake reports as missing is passed through as the whole message.
  desk.unavailable = "X11が必要です";
  r = start();
  EXPECT_EQ(r.message, "X11が必要です");
  EXPECT_TRUE(desk.launches.empty());
}

TEST_F(PatScript, ThePinAppearsInNoMessageOrCommandLine) {
  desk.showLogin = false;  // a failing run has the most to say
  PatTimeLimits limits;
  limits.loginWindow = 400;
  control.setTimeLimits(limits);
  // texts starts from progress before any run, and everything reported by both runs is appended
  // after them.
  std::vector<std::string> texts = progress;
  texts.push_back(start().message);
  ASSERT_EQ(start().outcome, PatOutcome::NothingToDo);  // PAT's main window is still there
  texts.insert(texts.end(), progress.begin(), progress.end());
  for (const auto& l : desk.launches) {
    texts.push_back(l.program);
    texts.insert(texts.end(), l.arguments.begin(), l.arguments.end());
    // Environment entries are checked in their k=v form, so a PIN in either the name or the value
    // is caught.
    for (const auto& [k, v] : l.environment) texts.push_back(k + "=" + v);
  }
  for (const auto& t : texts) {
    EXPECT_EQ(t.find(kPin), std::string::npos) << t;
    EXPECT_EQ(t.find(kNumber), std::string::npos) << t;
  }
}

TEST_F(PatScript, QuitUsesPatsMenuAndAnswersItsConfirmation) {
  ASSERT_EQ(start().outcome, PatOutcome::Done);
  const long pat = desk.patPid();
  // Keys from the login are cleared, so only what quit types is checked.
  desk.keys.clear();
  const PatResult r = control.quit(settings);
  EXPECT_EQ(r.outcome, PatOutcome::Done) << r.message;
  // quit sends menu keys to the main window and answers the confirmation with "y". The process
  // then ends, and a second quit finds nothing to do.
  EXPECT_EQ(desk.keysTo("JRA PAT for Win98/95"), (std::vector<std::string>{"%f", "x"}));
  EXPECT_EQ(desk.keysTo("ﾒｯｾｰｼﾞ"), std::vector<std::string>{"y"});
  EXPECT_FALSE(desk.running(pat));
  EXPECT_EQ(control.quit(settings).outcome, PatOutcome::NothingToDo);  // not running any more
}

TEST_F(PatScript, QuitWhenPatEndsWithoutAskingFinishesAtOnce) {
  ASSERT_EQ(start().outcome, PatOutcome::Done);
  // With no confirmation to answer, quit must finish in under 1000 ms of fake time instead of
  // waiting for one.
  desk.askOnExit = false;
  const long before = desk.now;
  EXPECT_EQ(control.quit(settings).outcome, PatOutcome::Done);
  EXPECT_LT(desk.now - before, 1000);
}

TEST_F(PatScript, QuitRefusesDuringCommunicationAndForAPatItDidNotStart) {
  ASSERT_EQ(start().outcome, PatOutcome::Done);
  // A communication window under PAT's own process blocks quit with an error-icon message.
  const WindowHandle comm = desk.addWindow(desk.patPid(), "通信", false);
  PatResult r = control.quit(settings);
  EXPECT_EQ(r.message, kPatCommunicatingMessage);
  EXPECT_EQ(r.icon, PatMessageIcon::Error);
  desk.removeWindow(comm);
  desk.keys.clear();

  // A PAT started by some other process, pid 321, is refused without a single key, even though a
  // message window is open.
  FakeDesktop foreign;
  foreign.addWindow(321, "JRA PAT for Win98/95");
  foreign.addWindow(321, "ﾒｯｾｰｼﾞ");
  PatController other{foreign, foreign, foreign};
  r = other.quit(settings);
  EXPECT_EQ(r.outcome, PatOutcome::Refused);
  EXPECT_TRUE(foreign.keys.empty());
}

TEST_F(PatScript, SupportProgramsStartOnceMinimisedThroughTheLauncher) {
  // Support program 2 is varnox.exe. The onWait hook tries a second run at once and must get the
  // busy message.
  touch(dir / "varnox.exe");
  desk.supportTitles["varnox.exe"] = "Varnox for Excel";
  PatResult inner;
  desk.onWait = [&] {
    if (inner.message.empty()) inner = control.runSupportProgram(2, settings);  // a second click at once
  };
  PatResult r = control.runSupportProgram(2, settings);
  desk.onWait = nullptr;
  ASSERT_EQ(r.outcome, PatOutcome::Done) << r.message;
  EXPECT_EQ(inner.message, kPatBusyMessage);
  ASSERT_EQ(desk.launches.size(), 1u);
  // Exactly one launch, with the program file as its only argument, and its window left minimised
  // within supportDelayMs + 400 ms.
  EXPECT_EQ(desk.launches[0].arguments, std::vector<std::string>{(dir / "varnox.exe").string()});
  ASSERT_EQ(desk.windowsTitled("Varnox for Excel").size(), 1u);
  const WindowHandle w = desk.windowsTitled("Varnox for Excel")[0].id;
  EXPECT_TRUE(desk.minimized.count(w));
  EXPECT_LE(desk.now, desk.supportDelayMs + 400);
  // Running: brought to the front, not started again.
  desk.focus = 0;
  EXPECT_EQ(control.runSupportProgram(2, settings).outcome, PatOutcome::NothingToDo);
  EXPECT_EQ(desk.launches.size(), 1u);
  EXPECT_EQ(desk.focus, w);
  EXPECT_FALSE(desk.minimized.count(w));
  // Missing file and unknown number: a message, nothing started.
  r = control.runSupportProgram(3, settings);
  EXPECT_NE(r.message.find("vSender.exe"), std::string::npos) << r.message;
  r = control.runSupportProgram(7, settings);
  EXPECT_EQ(r.outcome, PatOutcome::Refused);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(desk.launches.size(), 1u);
}

// The escaped literals hold doubled backslashes, as the registry file stores them. A Desktop value
// under the global Explorer key, or under the program's own AppDefaults key, counts. A "#time"
// line and CRLF endings do not matter. Another program's key, or the Explorer\Desktops list alone,
// does not count.
TEST(WineVirtualDesktop, FoundGloballyOrForTheProgram) {
  EXPECT_FALSE(wineVirtualDesktopConfigured("", "PAT98.exe"));
  EXPECT_TRUE(wineVirtualDesktopConfigured(
      "[Software\\\\Wine\\\\Explorer] 1\r\n#time=1\r\n\"Desktop\"=\"Default\"\r\n", "PAT98.exe"));
  EXPECT_TRUE(wineVirtualDesktopConfigured(
      "[Software\\\\Wine\\\\AppDefaults\\\\PAT98.exe\\\\Explorer] 1\n\"Desktop\"=\"Default\"\n",
      "PAT98.exe"));
  EXPECT_FALSE(wineVirtualDesktopConfigured(
      "[Software\\\\Wine\\\\AppDefaults\\\\other.exe\\\\Explorer] 1\n\"Desktop\"=\"Default\"\n",
      "PAT98.exe"));
  EXPECT_FALSE(wineVirtualDesktopConfigured(
      "[Software\\\\Wine\\\\Explorer\\\\Desktops] 1\n\"Default\"=\"800x600\"\n", "PAT98.exe"));
}

}  // namespace
}  // namespace sv
