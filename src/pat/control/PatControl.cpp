#include "pat/control/PatControl.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/FileIo.h"
#include "pat/control/PatDayRules.h"
#include "pat/control/PatTitles.h"

namespace sv {
namespace {

constexpr int kSliceMs = 100;  // longest uninterrupted wait: cancel and PAT's end are seen this fast
constexpr int kFocusPollMs = 50;

std::string seconds(int ms) {
  return std::to_string((ms + 999) / 1000);
}

std::string bracketed(std::string_view text) {
  return "「" + std::string(text) + "」";
}

std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The Windows program file: the exact name, else the same name in another case.
std::optional<std::string> programFileIn(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::nullopt;
  const auto found = findFileNoCase(std::filesystem::path(folder), name);
  if (!found) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*found, ec)) return std::nullopt;
  return found->string();
}

// A top-level window that belongs to Wine's virtual desktop.
bool isWineDesktopTitle(const std::string& title) {
  const std::string suffix = "Wine desktop";
  const std::string lowered = lowerAscii(title);
  return lowered.size() >= suffix.size() &&
         lowered.compare(lowered.size() - suffix.size(), suffix.size(), lowerAscii(suffix)) == 0;
}

}  // namespace

// One run of a script: its waits, its window look-ups and its keystroke bursts.
class PatController::Script {
 public:
  Script(PatController& c, const PatControlSettings& s) : c_(c), titles_(patTitlesOf(s.patType)) {}

  Stop stop = Stop::Running;
  std::string failure;

  const PatWindowTitles& titles() const { return titles_; }

  void progress(const std::string& text) {
    if (c_.progress_) c_.progress_(text);
  }

  bool fail(std::string message) {
    stop = Stop::Failed;
    failure = std::move(message);
    return false;
  }

  // False when the script has to stop: cancelled, or PAT has ended.
  bool checkAlive() {
    if (stop != Stop::Running) return false;
    if (c_.cancelRequested_) {
      stop = Stop::Cancelled;
      return false;
    }
    if (c_.patPid_ > 0 && !c_.processes_.running(c_.patPid_)) {
      stop = Stop::PatEnded;
      return false;
    }
    return true;
  }

  // Waits ms in short slices, letting the user interface run in between.
  bool pause(int ms) {
    if (!checkAlive()) return false;
    while (ms > 0) {
      const int slice = std::min(ms, kSliceMs);
      c_.waiter_.WaitMs(slice);
      ms -= slice;
      if (!checkAlive()) return false;
    }
    return true;
  }

  bool owned(const TopWindow& w) const {
    return c_.patPid_ > 0 && w.pid > 0 && c_.processes_.ownedBy(w.pid, c_.patPid_);
  }

  std::optional<TopWindow> ownedTitled(std::string_view title) {
    for (const TopWindow& w : c_.windows_.windowsTitled(std::string(title)))
      if (owned(w)) return w;
    return std::nullopt;
  }

  bool foreignTitled(std::string_view title) {
    for (const TopWindow& w : c_.windows_.windowsTitled(std::string(title)))
      if (!owned(w)) return true;
    return false;
  }

  bool wineDesktopShown() {
    for (const TopWindow& w : c_.windows_.allWindows())
      if (isWineDesktopTitle(w.title)) return true;
    return false;
  }

  // Looks for PAT's window every interval until it exists or the limit passes.
  std::optional<TopWindow> waitForWindow(std::string_view title, int intervalMs, int limitMs,
                                         const std::string& what) {
    for (int waited = 0;; waited += intervalMs) {
      if (!checkAlive()) return std::nullopt;
      if (auto w = ownedTitled(title)) return w;
      if (waited >= limitMs) break;
      if (!pause(intervalMs)) return std::nullopt;
    }
    std::string message =
        what + bracketed(title) + "が" + seconds(limitMs) + "秒待っても表示されませんでした。";
    if (foreignTitled(title))
      message += "同じ題名のウィンドウは別のプログラムのものです。何も入力していません。";
    else if (wineDesktopShown())
      message +=
          "Wineの仮想デスクトップの中の画面は操作できません。Wineの設定で仮想デスクトップを無効にしてください"
          "。";
    fail(message);
    return std::nullopt;
  }

  // The window has the focus, or gets it within the limit; otherwise the
  // script stops and nothing is typed.
  bool ensureFocus(const TopWindow& target, const std::string& what) {
    if (!checkAlive()) return false;
    if (!c_.windows_.exists(target.id) || !owned(target))
      return fail("PATの画面" + bracketed(what) + "が閉じられたため、キー入力を中止しました");
    auto focused = c_.windows_.focusedWindow();
    if (focused && focused->id == target.id) return true;
    c_.windows_.requestActivation(target.id);
    for (int waited = 0; waited < c_.limits_.focus; waited += kFocusPollMs) {
      if (!pause(kFocusPollMs)) return false;
      focused = c_.windows_.focusedWindow();
      if (focused && focused->id == target.id) return true;
    }
    return fail("PATの画面" + bracketed(what) +
                "を前面にできませんでした。別のウィンドウに入力しないよう、キー入力を中止しました");
  }

  // The focused window, when it is one of PAT's dialogs (not its main or login window).
  std::optional<TopWindow> focusedPatDialog() {
    auto focused = c_.windows_.focusedWindow();
    if (focused && owned(*focused) && focused->title != titles_.main && focused->title != titles_.login)
      return focused;
    return std::nullopt;
  }

  // Waits until one of PAT's dialogs has the focus: PAT asks something.
  std::optional<TopWindow> waitForPatDialog(int limitMs, const std::string& what) {
    for (int waited = 0;; waited += kFocusPollMs) {
      if (!checkAlive()) return std::nullopt;
      if (auto w = focusedPatDialog()) return w;
      if (waited >= limitMs) break;
      if (!pause(kFocusPollMs)) return std::nullopt;
    }
    fail(what + "が" + seconds(limitMs) + "秒待っても前面に表示されませんでした。キー入力を中止しました");
    return std::nullopt;
  }

  bool keysFailed() { return fail("キー入力を送れませんでした。PATの操作を中止しました"); }

 private:
  PatController& c_;
  const PatWindowTitles& titles_;
};

PatController::PatController(WindowDriver& windows, ProcessRunner& processes, Waiter& waiter)
    : windows_(windows), processes_(processes), waiter_(waiter), clock_([] { return std::time(nullptr); }) {}

namespace {

// Marks the controller busy for the length of one script.
class BusyGuard {
 public:
  BusyGuard(bool& busy, bool& cancel) : busy_(busy) {
    busy_ = true;
    cancel = false;
  }
  ~BusyGuard() { busy_ = false; }

 private:
  bool& busy_;
};

PatResult result(PatOutcome outcome, std::string message = {},
                 PatMessageIcon icon = PatMessageIcon::Warning) {
  PatResult r;
  r.outcome = outcome;
  r.message = std::move(message);
  r.icon = icon;
  return r;
}

PatResult busyResult() {
  return result(PatOutcome::Refused, kPatBusyMessage);
}

LaunchRequest windowsProgramRequest(const PatControlSettings& s, const std::string& programFile,
                                    const std::string& workingFolder) {
  LaunchRequest request;
  request.program = s.launcher;
  request.arguments = {programFile};
  request.workingFolder = workingFolder;
  // An input method would turn typed digits into its own composition.
  request.environment.emplace_back("XMODIFIERS", "@im=none");
  if (!s.winePrefix.empty()) request.environment.emplace_back("WINEPREFIX", s.winePrefix);
  return request;
}

std::string launcherMissingMessage(const std::string& launcher) {
  return "Windowsのプログラムを起動するプログラム" + bracketed(launcher) +
         "が見つかりません。Wineを入れるか、プロファイルの「SorvantaLinux.ini」のLauncherを設定してください";
}

}  // namespace

bool PatController::patRunning(const PatControlSettings& settings) {
  waiter_.WaitMs(10);
  return !windows_.windowsTitled(std::string(patTitlesOf(settings.patType).main)).empty();
}

namespace {
PatResult stoppedResult(int stop, const std::string& failure) {
  switch (stop) {
    case 1:
      return result(PatOutcome::Cancelled, kPatCancelledMessage, PatMessageIcon::Information);
    case 2:
      return result(PatOutcome::PatEnded, kPatEndedMessage);
    default:
      return result(PatOutcome::Failed, failure);
  }
}
}  // namespace

PatResult PatController::start(int mode, const PatControlSettings& settings,
                               const PatCredentials& credentials) {
  if (busy_) return busyResult();
  BusyGuard guard(busy_, cancelRequested_);
  if (std::string reason = windows_.unavailableReason(); !reason.empty())
    return result(PatOutcome::Refused, reason);

  const PatWindowTitles& titles = patTitlesOf(settings.patType);
  const LocalDateTime startDay = localDateTimeOf(clock_());
  const bool earlyDay = isEarlyDay(startDay);
  const bool voteLogStale = isVoteLogStale(newestAccountFileTime(settings.patFolder), startDay);

  if (patRunning(settings)) return result(PatOutcome::NothingToDo);

  const auto programFile = programFileIn(settings.patFolder, titles.programFile);
  if (!programFile)
    return result(PatOutcome::Refused, "PATのプログラム" +
                                           bracketed(joinPath(settings.patFolder, titles.programFile)) +
                                           "が見つかりません。設定のPATフォルダを確認してください");
  if (!findExecutable(settings.launcher))
    return result(PatOutcome::Refused, launcherMissingMessage(settings.launcher));
  if (const std::string prefix = effectiveWinePrefix(settings.winePrefix); !prefix.empty()) {
    if (const auto reg = readFileBytes(std::filesystem::path(prefix) / "user.reg");
        reg && wineVirtualDesktopConfigured(*reg, std::string(titles.programFile)))
      return result(PatOutcome::Refused,
                    "Wineが仮想デスクトップで動く設定のため、PATの画面を操作できません。"
                    "winecfgの「画面」で仮想デスクトップを無効にしてください");
  }

  Script script(*this, settings);
  script.progress("PATを起動しています");
  std::string error;
  const auto pid = processes_.start(windowsProgramRequest(settings, *programFile, settings.patFolder), error);
  if (!pid) return result(PatOutcome::Failed, "PATを起動できませんでした: " + error);
  patPid_ = *pid;

  auto run = [&]() -> bool {
    if (!script.pause(settings.waitA * 1000)) return false;
    script.progress("PATのログイン画面を待っています");
    const auto login = script.waitForWindow(titles.login, 200, limits_.loginWindow, "PATのログイン画面");
    if (!login) return false;
    if (!script.pause(20) || !script.pause(settings.waitB * 200)) return false;

    script.progress("PATにログインしています");
    const std::string loginWhat(titles.login);
    if (!script.ensureFocus(*login, loginWhat)) return false;
    if (!windows_.typeText(credentials.number)) return script.keysFailed();
    if (!script.ensureFocus(*login, loginWhat)) return false;
    if (!windows_.pressKey(NamedKey::Tab)) return script.keysFailed();
    if (!script.ensureFocus(*login, loginWhat)) return false;
    if (!windows_.typeText(credentials.pin)) return script.keysFailed();
    if (!script.pause(settings.waitB * 500)) return false;
    if (!script.ensureFocus(*login, loginWhat)) return false;
    if (!windows_.pressKey(NamedKey::Tab) || !windows_.pressKey(NamedKey::Enter)) return script.keysFailed();
    if (!script.pause(100)) return false;

    // PAT's question after login: answered only once it shows.
    const auto question = script.waitForPatDialog(limits_.question, "ログイン後のPATの問い合わせ");
    if (!question) return false;
    const PostLoginAnswer answer = postLoginAnswer(mode, localDateTimeOf(clock_()), earlyDay, voteLogStale);
    if (answer == PostLoginAnswer::FetchAndWait) {
      script.progress(mode == kPatModeFetchGuide ? "投票要項を取得しています" : "投票結果を取得しています");
      if (!script.ensureFocus(*question, question->title)) return false;
      if (!windows_.pressKey(NamedKey::Tab) || !windows_.pressKey(NamedKey::Enter))
        return script.keysFailed();
      const auto next = script.waitForPatDialog(limits_.question, "PATの2つ目の問い合わせ");
      if (!next) return false;
      if (!script.ensureFocus(*next, next->title)) return false;
      if (!windows_.pressKey(NamedKey::Tab) || !windows_.pressKey(NamedKey::Enter))
        return script.keysFailed();
      // Communication: it may take a while before the window shows.
      if (!script.pause(2000)) return false;
      for (int waited = 0; script.ownedTitled(titles.communication); waited += 500) {
        if (waited >= limits_.communication)
          return script.fail("PATの通信が" + seconds(limits_.communication) + "秒たっても終わりませんでした");
        if (!script.pause(500)) return false;
      }
      if (!script.pause(100)) return false;
    } else {
      if (!script.ensureFocus(*question, question->title)) return false;
      if (!windows_.pressKey(NamedKey::Enter)) return script.keysFailed();
    }

    if (!script.pause(500)) return false;
    script.progress("開催場案内を待っています");
    const auto guide = script.waitForWindow(titles.venueGuide, 200, limits_.venueGuide, "PATの開催場案内");
    if (!guide) return false;
    if (!script.pause(20)) return false;
    if (!script.ensureFocus(*guide, std::string(titles.venueGuide))) return false;
    if (!windows_.pressKey(NamedKey::Enter)) return script.keysFailed();
    return true;
  };
  if (run()) {
    script.progress("PATにログインしました");
    return result(PatOutcome::Done);
  }
  script.progress({});
  return stoppedResult(static_cast<int>(script.stop), script.failure);
}

PatResult PatController::quit(const PatControlSettings& settings) {
  if (busy_) return busyResult();
  BusyGuard guard(busy_, cancelRequested_);
  if (std::string reason = windows_.unavailableReason(); !reason.empty())
    return result(PatOutcome::Refused, reason);
  const PatWindowTitles& titles = patTitlesOf(settings.patType);
  Script script(*this, settings);

  // Only a communication of our PAT blocks (the title is a common word).
  const bool anyCommunication = !windows_.windowsTitled(std::string(titles.communication)).empty();
  if (anyCommunication && (patPid_ == 0 || script.ownedTitled(titles.communication)))
    return result(PatOutcome::Refused, kPatCommunicatingMessage, PatMessageIcon::Error);
  if (!patRunning(settings)) return result(PatOutcome::NothingToDo);
  const auto main = script.ownedTitled(titles.main);
  if (!main)
    return result(
        PatOutcome::Refused,
        "このプログラムが起動したPATではないため、終了の操作はしません。PATを手動で終了してください");

  auto run = [&]() -> bool {
    script.progress("PATを終了しています");
    if (!script.ensureFocus(*main, std::string(titles.main))) return false;
    if (!windows_.pressAltLetter('f') || !windows_.typeText("x")) return script.keysFailed();
    if (!script.pause(100)) return false;
    const auto confirm = script.waitForWindow(titles.message, 500, limits_.confirmExit, "PATの終了確認");
    if (!confirm) return false;
    if (!script.pause(200)) return false;
    if (!script.ensureFocus(*confirm, std::string(titles.message))) return false;
    if (!script.pause(100)) return false;
    if (!script.ensureFocus(*confirm, std::string(titles.message))) return false;
    if (!windows_.typeText("y")) return script.keysFailed();
    return true;
  };
  const bool done = run();
  script.progress({});
  // PAT ending on its own, with or without asking, is what was wanted.
  if (done || script.stop == Stop::PatEnded) return result(PatOutcome::Done);
  return stoppedResult(static_cast<int>(script.stop), script.failure);
}

PatResult PatController::runSupportProgram(int n, const PatControlSettings& settings) {
  const auto program = supportProgramOf(n);
  if (!program)
    return result(PatOutcome::Refused,
                  "支援ソフトの番号" + std::to_string(n) + "に当たるプログラムはありません");
  if (busy_) return busyResult();
  BusyGuard guard(busy_, cancelRequested_);
  const std::string& folder =
      program->folder == SupportFolder::Pat ? settings.patFolder : settings.programFolder;
  const auto file = programFileIn(folder, program->file);
  if (!file)
    return result(PatOutcome::Refused,
                  "支援ソフト" + bracketed(joinPath(folder, program->file)) + "が見つかりません");
  waiter_.WaitMs(20);
  const std::string reason = windows_.unavailableReason();
  if (reason.empty()) {
    // A running copy (ours first) is brought to the front instead.
    const auto running = windows_.windowsTitled(std::string(program->title));
    if (!running.empty()) {
      const TopWindow* pick = &running.front();
      for (const TopWindow& w : running)
        if (supportPid_[n] > 0 && processes_.ownedBy(w.pid, supportPid_[n])) pick = &w;
      windows_.requestActivation(pick->id);
      return result(PatOutcome::NothingToDo);
    }
  }
  if (!findExecutable(settings.launcher))
    return result(PatOutcome::Refused, launcherMissingMessage(settings.launcher));
  std::string error;
  const auto pid = processes_.start(windowsProgramRequest(settings, *file, folder), error);
  if (!pid) return result(PatOutcome::Failed, "支援ソフトを起動できませんでした: " + error);
  supportPid_[n] = *pid;
  // The program starts minimised: its window is iconified once it shows. A
  // second command meanwhile is refused, so one click starts one copy.
  if (reason.empty()) {
    for (int waited = 0; waited < limits_.supportWindow; waited += 200) {
      for (const TopWindow& w : windows_.windowsTitled(std::string(program->title))) {
        if (processes_.ownedBy(w.pid, *pid)) {
          windows_.minimize(w.id);
          return result(PatOutcome::Done);
        }
      }
      if (cancelRequested_ || !processes_.running(*pid)) break;
      waiter_.WaitMs(200);
    }
  }
  return result(PatOutcome::Done);
}

bool wineVirtualDesktopConfigured(const std::string& userRegBytes, const std::string& programFileName) {
  const std::string global = "[software\\\\wine\\\\explorer]";
  const std::string perApp =
      "[software\\\\wine\\\\appdefaults\\\\" + lowerAscii(programFileName) + "\\\\explorer]";
  bool inSection = false;
  for (std::string_view raw : splitLines(userRegBytes)) {
    std::string line = lowerAscii(std::string(raw));
    if (!line.empty() && line[0] == '[') {
      const std::string header = line.substr(0, line.find(']') + 1);
      inSection = header == global || header == perApp;
      continue;
    }
    if (inSection && line.rfind("\"desktop\"=", 0) == 0) {
      const std::string value = line.substr(10);
      if (value != "\"\"" && !value.empty()) return true;
    }
  }
  return false;
}

std::string effectiveWinePrefix(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("WINEPREFIX"); env && *env) return env;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.wine";
  return {};
}

}  // namespace sv
