#pragma once
// The composition root of the desktop program: it owns the state's
// companions (the bet list, the bet sink), creates every window and connects
// every command of the main window to what carries it out.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betting/BetList.h"
#include "pat/control/PatControl.h"
#include "betting/Links.h"
#include "core/AppState.h"
#include "core/BetSink.h"
#include "core/windows/frmHelp.h"
#include "tavdata/RaceRef.h"

class QProgressDialog;
class QWidget;

namespace sv {

class SecretStore;
class UrlOpener;
class frmDen;
class frmBet;
class frmMain;
class frmZen;

// The bet sink of the windows below the bet list: adds the bets in order to
// the bet list and stops at the first refusal with one warning; after any
// addition the totals are rewritten and the bet tab comes to the front.
class BetListSink : public BetSink {
 public:
  BetListSink(BetList& list, frmMain& window) : list_(list), window_(window) {}
  int addBets(const std::vector<BetRequest>& bets) override;

 private:
  BetList& list_;
  frmMain& window_;
};

class Application : public QObject {
  Q_OBJECT
 public:
  struct Options {
    std::string profileFolder;       // the program folder ("/"-terminated)
    SecretStore* secrets = nullptr;  // PAT subscriber number and PIN
    UrlOpener* urls = nullptr;       // the help menu's outside pages
    // Opens a text file the program wrote (the prediction text); default:
    // the desktop's handler for the file.
    std::function<void(const std::string& path)> openTextFile;
    // PAT control: the desktop's windows, started programs and waits. Left
    // empty, the X11 display, real processes and event-loop waits are used.
    WindowDriver* windows = nullptr;
    ProcessRunner* processes = nullptr;
    Waiter* waiter = nullptr;
    std::function<std::time_t()> clock;  // local time of PAT's day rules; default: now
  };

  Application(AppState& state, Options options, QObject* parent = nullptr);
  ~Application() override;

  // Lists the meetings of year (the year box's when empty), shows the main
  // window and starts PAT when the settings say so.
  void start(const QString& year = {});

  frmMain& mainWindow() { return *main_; }
  BetList& betList() { return bets_; }
  BetSink& betSink() { return *sink_; }
  AppState& state() { return state_; }
  // The help viewer once opened (nullptr before).
  frmHelp* helpViewer() const { return help_; }
  PatController& patControl() { return *pat_; }
  // The race card window once opened (nullptr before and after it closed).
  frmDen* raceCard() const;
  // The batch and bet history windows while open (nullptr otherwise).
  frmZen* batchWindow() const;
  frmBet* betHistoryWindow() const;

  // Windows of a race, for the race card's 成績配当, 前５走 (the horse
  // number of the pressed row) and 仔馬ブック: each owns its copy of the race.
  QWidget* showResults(const RaceRef& race);
  QWidget* showHorseDetail(const RaceRef& race, int horse);
  QWidget* showNews(const RaceRef& race);

 signals:
  // The program is to end now (閉じる, or the main window closed).
  void quitRequested();

 private:
  void connectCommands();
  // A command whose window is not part of the program yet says so.
  void notAvailable(const QString& command);
  void openSettings();
  void openUnpack();
  void showHelp(bool keywordIndex);
  void openLink(int index);
  // Reads the help pages' addresses and enables the pages that have one.
  void refreshLinks();
  void writeZoveText(const std::string& meetingKey, int kind);
  // Opens the race card (one window) on a race, or shows that race in it.
  void showRaceCard(const RaceRef& race);
  void closeRaceCard();
  // The window a result, news or horse window opens over.
  QWidget* raceWindowOpener() const;
  void runBatch(const std::string& meetingKey, int kind);
  void showBetHistory();
  void finishClosing();
  // PAT commands: one script at a time, the PAT commands disabled meanwhile.
  void startPat(int mode);
  void quitPat();
  void runSupportProgram(int n);
  void capturePatFiles();
  PatControlSettings patSettings() const;
  PatCredentials patCredentials() const;
  void runPatScript(const std::function<PatResult()>& script, bool showProgress);

  AppState& state_;
  Options options_;
  BetList bets_;
  std::unique_ptr<frmMain> main_;
  std::unique_ptr<BetListSink> sink_;
  QPointer<frmHelp> help_;
  std::unique_ptr<WindowDriver> ownWindows_;
  std::unique_ptr<ProcessRunner> ownProcesses_;
  std::unique_ptr<Waiter> ownWaiter_;
  std::unique_ptr<PatController> pat_;
  QPointer<QProgressDialog> patProgress_;
  bool closing_ = false;          // the main window is closing
  bool quitPatWhenIdle_ = false;  // end PAT once the running script has stopped
  QPointer<frmDen> den_;
  LinkAddresses links_;  // the help menu's addresses from the Linux options file
  QPointer<frmZen> batch_;
  QPointer<frmBet> betHistory_;
  // Windows opened for a race; they close (storing their places) before the settings are saved.
  std::vector<QPointer<QWidget>> raceWindows_;
};

}  // namespace sv
