#pragma once
// The main window shell: menus, toolbars, the bet tab and the meetings tab,
// the date box and the status bar. Commands that open other windows or drive
// other programs are signals; the application (app/Application) connects
// each of them, so the shell never opens another window on its own.
#include <QMainWindow>
#include <string>
#include <vector>

#include "betting/BetList.h"
#include "betting/BetPlan.h"
#include "core/AppState.h"
#include "tavdata/RaceRef.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace sv {

class BetTab;
class MeetingsTab;

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Prepares the initial layout and places the window (position from the
  // settings); the meetings are listed by ListMeetings.
  frmMain(AppState& state, BetList& bets, QWidget* parent = nullptr);
  ~frmMain() override;

  // Rebuilds the meeting list for a year (four digits); clears the race list.
  void ListMeetings(const QString& year);
  // Lists the races of a meeting in the race list.
  void ReloadDenList(const std::string& meetingKey);
  // Rewrites the bet count and total in the last status panel.
  void ShowBetTotal();
  // Brings the bet tab to the front.
  void showBetTab();
  // A short note in the status bar (commands whose window is not there yet).
  void showStatus(const QString& text);
  // Enables or disables the commands that drive PAT (while one PAT script runs).
  void setPatCommandsEnabled(bool enabled);
  // A help-menu page without an address is disabled, its tool tip saying
  // where the address is configured.
  void setLinkAvailable(int index, bool available);

  BetList& betList() { return bets_; }
  AppState& state() { return state_; }
  const std::string& raceListMeetingKey() const;

  // Parts, for the application and tests.
  BetTab* betTab() const { return betTab_; }
  MeetingsTab* meetingsTab() const { return meetingsTab_; }
  QTabWidget* tabs() const { return tabs_; }
  QComboBox* dateBox() const { return dateBox_; }
  QLineEdit* stakeBox() const;
  QLineEdit* yearBox() const;
  QTreeWidget* meetingList() const;
  QTreeWidget* raceList() const;
  QTreeView* betView() const;
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
  QMenu* stakeMenu() const { return stakeMenu_; }
  QMenu* meetingPopup() const { return meetingMenu_; }
  QMenu* viewPopup() const { return viewMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }
  QAction* betSaveAction() const { return actBetSave_; }
  QAction* betNewAction() const { return actBetNew_; }

 public slots:
  void yearUp();
  void yearDown();
  void reloadMeetings();
  void keypadDigit(int digit);  // 0..9
  void keypadClear();
  void saveBetFile();
  void newBets();
  void planStakes(PlanMode mode);
  void showAccountSummary();
  void showVersion();
  // Double-click on a race and "出馬表": asks for the race card of the race picked.
  void openRaceCard();
  // "閉じる(&C)": ends the program at once, without the ending sequence.
  void endAtOnce();

 signals:
  void unpackRequested();
  void settingsRequested();
  void helpRequested(bool keywordIndex);
  // A page of the help menu (index into the outside links).
  void linkRequested(int index);
  void raceCardRequested(const sv::RaceRef& race);
  // The race list is about to show another meeting: the race card closes.
  void raceListReplacing();
  // "一括予想" and "ZOVE形式" of a meeting: kind 0 本紙, 1 馬の穴.
  void batchRequested(const std::string& meetingKey, int kind);
  void zoveTextRequested(const std::string& meetingKey, int kind);
  void betHistoryRequested();
  // PAT起動 (mode 0) and PAT投票要項取得 (mode 6).
  void patStartRequested(int mode);
  void patQuitRequested();
  // 投票支援ソフト (the PAT edition of the settings), Varnox (2), vSender (3).
  void supportProgramRequested(int program);
  // PATオッズ保存.
  void patCaptureRequested();
  // The window closes the ordinary way, its position already stored: the
  // rest of the ending sequence (settings file, help viewer, PAT) follows.
  void closing();
  // Emitted by "閉じる(&C)"; the application quits on it.
  void endRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  void buildMenus();
  void buildToolbars();
  void buildTabs();
  void buildStatusBar();
  void placeWindow();
  QAction* command(const QString& text, const QString& name, std::function<void()> run);
  void updateStakeCaptions(const std::string& text);
  void onTabChanged(int index);
  void meetingOpened(const std::string& meetingKey, bool byDoubleClick);
  void runKaimeMenu(int index);

  AppState& state_;
  BetList& bets_;
  std::vector<std::string> dateItems_;
  bool endingAtOnce_ = false;

  QTabWidget* tabs_ = nullptr;
  BetTab* betTab_ = nullptr;
  MeetingsTab* meetingsTab_ = nullptr;
  QComboBox* dateBox_ = nullptr;
  std::vector<QLabel*> panels_;
  QMenu* stakeMenu_ = nullptr;
  QMenu* meetingMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  std::vector<QAction*> stakeItems_;
  std::vector<QAction*> linkItems_;
  QAction* actBetSave_ = nullptr;
  QAction* actBetNew_ = nullptr;
};

}  // namespace sv
