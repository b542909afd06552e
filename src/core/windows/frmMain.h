#pragma once
// The main window: the meeting list and race list of a year, the bet list
// with the default stake and the stake calculators, and every command of the
// program in its menus and toolbars.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betting/BetList.h"
#include "core/AppState.h"
#include "core/windows/frmHelp.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace sv {

class BetListModel;
class SecretStore;
class UrlOpener;

// Operations of windows that are opened from the main window but live
// elsewhere. A command whose operation is not given stays disabled, with a
// tool tip saying it is not available yet.
struct MainWindowCommands {
  std::function<void(QWidget* owner, const std::string& meetingKey, int raceIndex)> showDen;  // race card
  std::function<void()> closeDen;                                                             // race card
  // Restores a meeting's captured PAT files when its race list is opened.
  std::function<void(const std::string& meetingKey)> extractSaved;
  std::function<void(QWidget* owner, const std::string& meetingKey, int kind)>
      runBatchView;  // 0 main, 1 long shot
  std::function<void(QWidget* owner, const std::string& meetingKey, int kind)> writeZoveText;
  std::function<void(QWidget* owner)> showBetHistory;
  std::function<void(QWidget* owner, int mode)> patStart;
  std::function<void(QWidget* owner)> patQuit;
  std::function<void(QWidget* owner, int program)> runSupportProgram;
  std::function<void(QWidget* owner)> capturePatFiles;
  // Opens a text file the program wrote (the prediction text); default: the
  // desktop's handler for the file.
  std::function<void(const std::string& path)> openTextFile;
};

// Text of the tool tip of a command that is not available yet.
inline constexpr const char* kNotAvailableYet = "この機能はまだ使用できません";

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  struct Options {
    std::string profileFolder;       // the program folder ("/"-terminated)
    SecretStore* secrets = nullptr;  // PAT subscriber number and PIN
    UrlOpener* urls = nullptr;       // the help menu's web pages
    MainWindowCommands commands;
  };

  // Prepares the initial layout and places the window (position from the
  // settings); the meetings are listed by ListMeetings.
  frmMain(AppState& state, Options options, QWidget* parent = nullptr);
  ~frmMain() override;

  // Rebuilds the meeting list for a year (four digits); clears the race list.
  void ListMeetings(const QString& year);
  // Lists the races of a meeting in the race list.
  void ReloadDenList(const std::string& meetingKey);
  // Rewrites the bet count and total in the last status panel.
  void ShowBetTotal();
  // A bet added through the bet list model: bring the bet tab to the front.
  void showBetTab();

  BetList& betList() { return betList_; }
  AppState& state() { return state_; }
  // The meeting whose races the race list shows (empty when none).
  const std::string& raceListMeetingKey() const { return raceListKey_; }

  // Controls, for the application and tests.
  QTabWidget* tabs() const { return tabs_; }
  QComboBox* dateBox() const { return dateBox_; }
  QLineEdit* stakeBox() const { return stakeBox_; }
  QLineEdit* yearBox() const { return yearBox_; }
  QTreeWidget* meetingList() const { return meetingList_; }
  QTreeWidget* raceList() const { return raceList_; }
  QTreeView* betView() const { return betView_; }
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
  QMenu* stakeMenu() const { return stakeMenu_; }
  QMenu* meetingPopup() const { return meetingMenu_; }
  QMenu* viewPopup() const { return viewMenu_; }
  QAction* betSaveAction() const { return actBetSave_; }
  QAction* betNewAction() const { return actBetNew_; }
  frmHelp* helpViewer() const { return help_; }

 public slots:
  void yearUp();
  void yearDown();
  void reloadMeetings();
  void keypadDigit(int digit);  // 0..9
  void keypadClear();
  void openSettings();
  void openUnpack();
  void showHelpContents();
  void showHelpIndex();
  void showVersion();
  void saveBetFile();
  void newBets();
  void planStakes(int keisan);
  void showAccountSummary();
  void openRaceCard();
  // "ZOVE形式" > "本紙" (0) / "馬の穴" (1): the prediction text of the meeting.
  void writeZoveText(int kind);
  // Start-up, once the window is shown: starts PAT when the settings say so.
  void autoStartPat();
  // "閉じる(&C)": ends the program at once, without the ending sequence.
  void endAtOnce();

 signals:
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
  QAction* command(const QString& text, const QString& name, bool available, std::function<void()> run);
  void stakeTextChanged(const QString& text);
  void updateStakeCaptions(const std::string& text);
  void onTabChanged(int index);
  void meetingClicked(QTreeWidgetItem* item);
  void meetingDoubleClicked();
  void raceClicked(QTreeWidgetItem* item);
  void raceDoubleClicked();
  void openMeetingRaces();
  void runKaimeMenu(int index);
  void openLink(int index);
  void showHelp(bool index);

  AppState& state_;
  Options options_;
  BetList betList_;
  std::unique_ptr<BetListModel> betModel_;
  std::string raceListKey_;
  std::vector<std::string> dateItems_;
  bool endingAtOnce_ = false;
  bool adjustingStake_ = false;

  QTabWidget* tabs_ = nullptr;
  QComboBox* dateBox_ = nullptr;
  QLineEdit* stakeBox_ = nullptr;
  QLineEdit* yearBox_ = nullptr;
  QTreeWidget* meetingList_ = nullptr;
  QTreeWidget* raceList_ = nullptr;
  QTreeView* betView_ = nullptr;
  std::vector<QLabel*> panels_;
  QMenu* stakeMenu_ = nullptr;
  QMenu* meetingMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  std::vector<QAction*> stakeItems_;
  QAction* actBetSave_ = nullptr;
  QAction* actBetNew_ = nullptr;
  QPointer<frmHelp> help_;
};

}  // namespace sv
