#pragma once
// Driving the PAT application from outside, the way a user at the keyboard
// would: start it, log in, answer its start-up questions, fetch the betting
// guide, and end it through its own menu; start the betting-support programs.
//
// Safety rules every script keeps:
// - keystrokes go only to a window of the process started here, and only
//   while that window has the focus (checked before every burst of keys);
//   a window with the expected title from another process gets nothing and
//   the user is told;
// - the subscriber number and PIN are typed literally and appear in no
//   message, log or command line;
// - every wait has a time limit, the user can cancel, and a script stops at
//   once when PAT's process ends;
// - one script at a time.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/Process.h"
#include "platform/Wait.h"
#include "platform/WindowDriver.h"

namespace sv {

struct PatControlSettings {
  std::string patFolder;      // PAT program folder ("/"-terminated), the setting's copy taken at start-up
  std::string programFolder;  // this program's own folder (the profile)
  int patType = 0;            // 0 PAT98/95, 1 PAT95
  int waitA = 0;              // start-up wait step 0..9 (seconds)
  int waitB = 0;              // key wait step 0..9
  std::string launcher = "wine";
  std::string winePrefix;  // empty: the environment's
};

struct PatCredentials {
  std::string number;  // subscriber number
  std::string pin;
};

// Upper limits of the waits, in milliseconds.
struct PatTimeLimits {
  int loginWindow = 60000;
  int question = 30000;
  int communication = 300000;
  int venueGuide = 60000;
  int confirmExit = 15000;
  int focus = 3000;
  int supportWindow = 15000;  // a support program's window, to minimise it
};

enum class PatOutcome {
  Done,         // the script ran to its end
  NothingToDo,  // e.g. PAT already running, or not running on quit
  Refused,      // nothing was done, for the reason in the message
  Failed,       // stopped part-way; the message says where
  Cancelled,    // the user cancelled
  PatEnded,     // PAT's process ended while the script ran
};

enum class PatMessageIcon { Warning, Error, Information };

struct PatResult {
  PatOutcome outcome = PatOutcome::Done;
  std::string message;  // Japanese, for the user; empty when there is nothing to say
  PatMessageIcon icon = PatMessageIcon::Warning;
  bool succeeded() const { return outcome == PatOutcome::Done || outcome == PatOutcome::NothingToDo; }
};

// Messages that callers and tests refer to.
inline constexpr const char* kPatBusyMessage = "PATの操作を実行中です。終わるまでお待ちください";
inline constexpr const char* kPatCommunicatingMessage = "通信中ですPATを手動で終了してください";
inline constexpr const char* kPatCancelledMessage = "PATの操作を中止しました";
inline constexpr const char* kPatEndedMessage = "PATが終了したため、操作を中止しました";

class PatController {
 public:
  PatController(WindowDriver& windows, ProcessRunner& processes, Waiter& waiter);

  void setTimeLimits(const PatTimeLimits& limits) { limits_ = limits; }
  // Local time source of the day rules (tests fix the day).
  void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }
  // Called with a short Japanese text at each step (a status line).
  void setProgress(std::function<void(const std::string&)> progress) { progress_ = std::move(progress); }

  // Starts PAT and logs in; mode 0 login, 6 betting guide (see PatDayRules.h).
  PatResult start(int mode, const PatControlSettings& settings, const PatCredentials& credentials);
  // Ends the PAT started here through its File menu and answers its confirmation.
  PatResult quit(const PatControlSettings& settings);
  // Starts betting-support program n (0..3), or activates it when it runs.
  PatResult runSupportProgram(int n, const PatControlSettings& settings);

  // True while a script runs; another call is refused meanwhile.
  bool busy() const { return busy_; }
  // Ends the running script at its next step.
  void cancel() { cancelRequested_ = true; }
  // The PAT process started here, 0 when none.
  long patProcess() const { return patPid_; }
  // True when PAT's main window exists (anyone's).
  bool patRunning(const PatControlSettings& settings);

 private:
  enum class Stop { Running, Cancelled, PatEnded, Failed };
  class Script;

  WindowDriver& windows_;
  ProcessRunner& processes_;
  Waiter& waiter_;
  PatTimeLimits limits_;
  std::function<std::time_t()> clock_;
  std::function<void(const std::string&)> progress_;
  bool busy_ = false;
  bool cancelRequested_ = false;
  long patPid_ = 0;
  long supportPid_[4] = {0, 0, 0, 0};
};

// True when the Wine prefix runs its programs inside a virtual desktop
// (one X window holding every Windows window), for all programs or for the
// named one: user.reg holds "Desktop" under Software\Wine\Explorer.
bool wineVirtualDesktopConfigured(const std::string& userRegBytes, const std::string& programFileName);

// The Wine prefix in effect: the option, else $WINEPREFIX, else ~/.wine.
std::string effectiveWinePrefix(const std::string& option);

}  // namespace sv
