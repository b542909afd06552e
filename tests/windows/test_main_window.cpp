// The main window as the application wires it: stake box and keypad, stake
// menu, tabs, meeting and race lists, commands whose windows are still to
// come, the bet sink and the ending sequence.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "WindowTestSupport.h"
#include "core/LinuxOptions.h"
#include "core/Profile.h"
#include "core/Settings.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmSettei.h"
#include "app/Application.h"
#include "betting/windows/frmBet.h"
#include "app/windows/frmMain.h"
#include "core/LinuxOptions.h"
#include "pat/FakeDesktop.h"
#include "pat/writers/PatWriters.h"
#include "core/text/Utf8.h"
#include "racecard/windows/frmDen.h"
#include "prediction/windows/frmZen.h"
#include "platform/SecretStore.h"
#include "platform/UrlOpener.h"
#include "tavdata/unpack/Unpack.h"

namespace fs = std::filesystem;
using sv::frmMain;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sv::MessageService::instance().reset();
    den_ = profile_.path() / "den";
    fs::create_directories(den_);
    state_.Setting.Dir[1] = den_.string() + "/";
    state_.Setting.Money = "500";
    state_.applyStartupSettings();
  }

  sv::Application& app() {
    if (!app_) {
      sv::Application::Options options;
      options.profileFolder = profile_.folder();
      options.secrets = &secrets_;
      options.openTextFile = [this](const std::string& path) { openedTexts_.push_back(path); };
      // PAT is played by a pretend desktop: nothing here drives real windows.
      options.windows = &desk_;
      options.processes = &desk_;
      options.waiter = &desk_;
      app_ = std::make_unique<sv::Application>(state_, std::move(options));
    }
    return *app_;
  }
  frmMain& window() { return app().mainWindow(); }

  // Race card files of two demo days (3 meetings each, 4 races) in the race card folder.
  void unpackDemoRaceCards() {
    svtest::TempFolder archives("archives");
    svtest::writeDemoArchives(archives.path(), 2);
    sv::unpack::UnpackFolders folders = sv::unpack::unpackFoldersFor(state_.Setting, profile_.folder());
    for (const char* name : {"h020105.lzh", "h020106.lzh"}) {
      auto result = sv::unpack::UnpackArchive(archives.path() / name, false, folders);
      ASSERT_TRUE(result.errors.empty()) << result.message();
    }
  }

  QAction* action(const char* name) { return window().findChild<QAction*>(name); }
  template <class T>
  T* child(const char* name) {
    T* w = window().findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void doubleClickMeeting(int row) {
    QTreeWidget* list = window().meetingList();
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  void clickItem(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  svtest::TempFolder profile_{"main"};
  fs::path den_;
  sv::AppState state_;
  sv::test::FakeDesktop desk_;
  sv::MemorySecretStore secrets_;
  std::vector<std::string> openedTexts_;
  std::unique_ptr<sv::Application> app_;
};

std::vector<QString> stakeCaptions(frmMain& w) {
  std::vector<QString> captions;
  for (QAction* a : w.stakeMenu()->actions())
    if (!a->isSeparator()) captions.push_back(a->text());
  return captions;
}

}  // namespace

TEST_F(MainWindowTest, InitialLayout) {
  frmMain& w = window();
  EXPECT_EQ(w.windowTitle(), "Sorvanta for TAV + PAT98/95");
  EXPECT_EQ(w.tabs()->currentIndex(), 1);
  EXPECT_EQ(w.tabs()->tabText(0), "買目");
  EXPECT_EQ(w.tabs()->tabText(1), "TAV");
  ASSERT_EQ(w.dateBox()->count(), 9);
  EXPECT_EQ(w.dateBox()->currentText(), "BETﾌｧｲﾙ");
  EXPECT_EQ(w.stakeBox()->text(), "500");
  EXPECT_EQ(w.yearBox()->text(), QString::number(QDate::currentDate().year()));
  EXPECT_EQ(w.statusPanel(0)->text(), "開催ファイル");
  EXPECT_EQ(w.statusPanel(1)->text(), "ver 4.0.1");
  EXPECT_EQ(w.statusPanel(2)->text(), "合計BET");
  EXPECT_EQ(w.statusPanel(3)->text(), "合計金額");
  EXPECT_EQ(w.meetingList()->headerItem()->text(1), "年月日");
  EXPECT_EQ(w.raceList()->headerItem()->text(3), "レース名");
  EXPECT_EQ(w.betView()->model()->headerData(5, Qt::Horizontal).toString(), "ｵｯｽﾞ");
  // The pop-up menus are not on the menu bar.
  for (QAction* a : w.menuBar()->actions()) {
    EXPECT_NE(a->text(), "開催馬場(&K)");
    EXPECT_NE(a->text(), "View(&V)");
  }
}

TEST_F(MainWindowTest, KeypadAndPastedStakes) {
  frmMain& w = window();
  sv::MessageService& messages = sv::MessageService::instance();
  auto press = [&](const char* name) { child<QPushButton>(name)->click(); };

  press("cmdKey3");  // 500 -> 5300
  EXPECT_EQ(w.stakeBox()->text(), "5300");
  press("cmdKey0");
  EXPECT_EQ(w.stakeBox()->text(), "53000");
  EXPECT_EQ(state_.Setting.Money, "53000");
  press("cmdKeyClear");
  EXPECT_EQ(w.stakeBox()->text(), "");
  EXPECT_EQ(state_.Setting.Money, "53000");  // the default stake keeps its last value
  press("cmdKey0");                          // too short for a 0: beep
  EXPECT_EQ(messages.beeps(), 1);
  press("cmdKey7");
  EXPECT_EQ(w.stakeBox()->text(), "700");

  w.stakeBox()->setText("999900");
  for (const char* key : {"cmdKey1", "cmdKey9", "cmdKey0"}) press(key);
  EXPECT_EQ(w.stakeBox()->text(), "999900");
  EXPECT_EQ(messages.beeps(), 4);

  // Pasted texts: the last two digits become 00; short texts wait.
  w.stakeBox()->setText("12345");
  EXPECT_EQ(w.stakeBox()->text(), "12300");
  EXPECT_EQ(state_.Setting.Money, "12300");
  w.stakeBox()->setText("12");
  EXPECT_EQ(w.stakeBox()->text(), "12");
  EXPECT_EQ(state_.Setting.Money, "12300");
  w.stakeBox()->setText("abc");
  EXPECT_EQ(w.stakeBox()->text(), "100");
}

TEST_F(MainWindowTest, StakeMenuCaptionsAndAmounts) {
  frmMain& w = window();
  w.stakeBox()->setText("700");
  const std::vector<QString> expected = {"700",    "800",    "900",  "1000", "1100",
                                         "行取消", "全取消", "選択", "解除"};
  EXPECT_EQ(stakeCaptions(w), expected);

  sv::BetList& bets = w.betList();
  bets.addKaime("東京", "11", "馬連", "9", "3", "12.3", "東京11R");
  bets.addKaime("東京", "11", "単勝", "5", "", "4.5", "東京11R");
  ASSERT_EQ(w.betView()->model()->rowCount(), 2);
  EXPECT_EQ(w.tabs()->currentIndex(), 0);  // a new bet brings the bet tab to the front
  EXPECT_EQ(w.statusPanel(3)->text().toStdString(), bets.showBetTotal());
  EXPECT_EQ(w.betView()->model()->index(0, 3).data().toString(), "3");
  EXPECT_EQ(w.betView()->model()->index(0, 6).data().toString(), "700");

  // Check row 1 in the view, then the 900 item (index 2) of the stake menu.
  w.betView()->model()->setData(w.betView()->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  action("actStake2")->trigger();
  EXPECT_EQ(bets.row(0).amount, "700");
  EXPECT_EQ(bets.row(1).amount, "900");
  EXPECT_EQ(w.statusPanel(3)->text().toStdString(), bets.showBetTotal());
  EXPECT_FALSE(w.statusPanel(3)->text().isEmpty());

  // Rows selected in the view count as marked: 行取消 removes them.
  w.betView()->selectionModel()->select(w.betView()->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  action("actStake9")->trigger();   // check all
  action("actStake10")->trigger();  // uncheck all
  action("actStake6")->trigger();
  ASSERT_EQ(bets.size(), 1);
  EXPECT_EQ(bets.row(0).betType, "単勝");
  // While a new stake is being typed (two characters) the menu keeps its
  // captions, and an item writes the caption it shows.
  w.stakeBox()->setText("12");
  EXPECT_EQ(stakeCaptions(w)[0], "700");
  bets.setAllChecked(true);
  action("actStake0")->trigger();
  EXPECT_EQ(bets.row(0).amount, "700");
  action("actStake7")->trigger();
  EXPECT_TRUE(bets.empty());
  EXPECT_EQ(w.statusPanel(3)->text(), "");
}

TEST_F(MainWindowTest, DeleteOnTheBetListRemovesTheSelectedBetsOnly) {
  frmMain& w = window();
  w.show();
  sv::BetList& bets = w.betList();
  bets.addKaime("東京", "11", "馬連", "9", "3", "12.3", "東京11R");
  bets.addKaime("東京", "11", "単勝", "5", "", "4.5", "東京11R");
  ASSERT_EQ(w.betView()->model()->rowCount(), 2);

  // Delete typed in the stake box edits the box and leaves the bets alone.
  w.stakeBox()->setText("7000");
  w.stakeBox()->setCursorPosition(0);
  QTest::keyClick(w.stakeBox(), Qt::Key_Delete);
  EXPECT_NE(w.stakeBox()->text(), "7000");
  EXPECT_EQ(bets.size(), 2u);

  w.betView()->selectionModel()->select(w.betView()->model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::keyClick(w.betView(), Qt::Key_Delete);
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets.row(0).betType, "単勝");
  EXPECT_EQ(w.statusPanel(3)->text().toStdString(), bets.showBetTotal());
}

TEST_F(MainWindowTest, TabSwitchingEnablesTheBetCommands) {
  frmMain& w = window();
  auto enabled = [&] {
    return std::array<bool, 3>{w.stakeMenu()->menuAction()->isEnabled(), w.betSaveAction()->isEnabled(),
                               w.betNewAction()->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::array<bool, 3>{false, false, false}));
  w.tabs()->setCurrentIndex(0);
  EXPECT_EQ(enabled(), (std::array<bool, 3>{true, true, true}));
  w.tabs()->setCurrentIndex(1);
  EXPECT_EQ(enabled(), (std::array<bool, 3>{false, false, false}));
  // BET新規 empties the list and shows the bet tab.
  w.betList().addKaime("東京", "1", "単勝", "1", "", "2.0", "");
  w.tabs()->setCurrentIndex(0);
  w.betNewAction()->trigger();
  EXPECT_TRUE(w.betList().empty());
  EXPECT_EQ(w.tabs()->currentIndex(), 0);
}

TEST_F(MainWindowTest, YearButtonsListAnotherYear) {
  unpackDemoRaceCards();
  fs::copy_file(den_ / "中山20020105.de1", den_ / "東京20030302.de1");
  frmMain& w = window();
  w.yearBox()->setText("2002");
  w.ListMeetings("2002");
  EXPECT_EQ(w.meetingList()->topLevelItemCount(), 6);
  EXPECT_EQ(w.meetingList()->topLevelItem(0)->text(1), "2002/01/06");  // newest first
  QLabel* noMeetings = child<QLabel>("lblNoMeetings");
  ASSERT_NE(noMeetings, nullptr);
  EXPECT_TRUE(noMeetings->isHidden());

  child<QToolButton>("cmdYearUp")->click();
  EXPECT_EQ(w.yearBox()->text(), "2003");
  ASSERT_EQ(w.meetingList()->topLevelItemCount(), 1);
  EXPECT_EQ(w.meetingList()->topLevelItem(0)->text(0), "東京");
  EXPECT_EQ(w.meetingList()->topLevelItem(0)->text(1), "2003/03/02");

  child<QToolButton>("cmdYearDown")->click();
  child<QToolButton>("cmdYearDown")->click();
  EXPECT_EQ(w.yearBox()->text(), "2001");
  EXPECT_EQ(w.meetingList()->topLevelItemCount(), 0);
  // An empty year says why the list is empty and what to do.
  EXPECT_FALSE(noMeetings->isHidden());
  EXPECT_TRUE(noMeetings->text().contains("TAV解凍"));

  w.yearBox()->setText("２００２");  // typed in full width: 再読込 reads it as the folder listing does
  child<QPushButton>("cmdReload")->click();
  w.yearBox()->setText("2002");
  child<QPushButton>("cmdReload")->click();
  EXPECT_EQ(w.meetingList()->topLevelItemCount(), 6);
  EXPECT_TRUE(noMeetings->isHidden());
}

TEST_F(MainWindowTest, DoubleClickingAMeetingListsItsRaces) {
  unpackDemoRaceCards();
  frmMain& w = window();
  w.show();
  w.ListMeetings("2002");
  ASSERT_GT(w.meetingList()->topLevelItemCount(), 0);
  doubleClickMeeting(0);
  const std::string key = (w.meetingList()->topLevelItem(0)->text(0) + "20020106").toStdString();
  EXPECT_EQ(state_.MeetingKey, key);
  EXPECT_EQ(w.statusPanel(0)->text().toStdString(), key);
  ASSERT_EQ(w.raceList()->topLevelItemCount(), 4);
  EXPECT_EQ(w.raceList()->topLevelItem(0)->text(1), "1");
  EXPECT_FALSE(w.raceList()->topLevelItem(0)->text(3).isEmpty());
  EXPECT_EQ(w.dateBox()->currentIndex(), 0);  // 2002 is not among the date box's days
  clickItem(w.raceList(), 2);
  EXPECT_EQ(state_.RaceIndex, 3);
}

// A meeting whose capture archive cannot be restored says so in one warning
// when its race list opens, and the batch of it in one more, each naming the
// races that go without their PAT odds (PAT's odds folder is empty here).
TEST_F(MainWindowTest, AFailedRestoreIsSaidOnceWhenAMeetingOpensAndInItsBatch) {
  unpackDemoRaceCards();
  const fs::path save = profile_.path() / "save";
  fs::create_directories(save);
  state_.Setting.Dir[7] = save.string() + "/";
  state_.Setting.OddsType = 1;
  frmMain& w = window();
  w.show();
  w.ListMeetings("2002");
  doubleClickMeeting(0);
  const std::string key = state_.MeetingKey;
  EXPECT_TRUE(sv::MessageService::instance().shown().isEmpty());  // no archive: nothing to say

  const fs::path archive = save / (key + ".lzh");
  std::ofstream(archive, std::ios::binary) << std::string(400, 'x');
  const auto& shown = sv::MessageService::instance().shown();
  const std::string head = "cannot restore the captured PAT files from " + archive.string() + ": ";
  doubleClickMeeting(0);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].icon, sv::MsgIcon::Warning);
  EXPECT_EQ(shown[0].text.toStdString().rfind(head, 0), 0u) << shown[0].text.toStdString();
  EXPECT_TRUE(shown[0].text.endsWith("; races 1, 2, 3, 4 are shown without their PAT odds"))
      << shown[0].text.toStdString();
  EXPECT_EQ(w.raceList()->topLevelItemCount(), 4);  // the races are listed all the same

  sv::MessageService::instance().reset();
  sv::frmZen batch(state_, profile_.folder(), nullptr);
  batch.run(key, sv::BatchKind::Hon);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].text.toStdString().rfind(head, 0), 0u) << shown[0].text.toStdString();
  EXPECT_TRUE(shown[0].text.endsWith("; races 1, 2, 3, 4 are predicted without their PAT odds"))
      << shown[0].text.toStdString();
}

TEST_F(MainWindowTest, DoubleClickingARecentMeetingSelectsItsDate) {
  unpackDemoRaceCards();
  const QDate day = QDate::currentDate().addDays(-3);
  fs::copy_file(den_ / "中山20020105.de1", den_ / ("中山" + day.toString("yyyyMMdd").toStdString() + ".de1"));
  frmMain& w = window();
  w.show();
  w.ListMeetings(QString::number(day.year()));
  ASSERT_EQ(w.meetingList()->topLevelItemCount(), 1);
  doubleClickMeeting(0);
  EXPECT_EQ(w.dateBox()->currentIndex(), 1);
  EXPECT_EQ(w.dateBox()->currentText(), day.toString("yyyy/MM/dd"));
}

TEST_F(MainWindowTest, RaceListActionsUseTheMeetingTheyShow) {
  unpackDemoRaceCards();
  std::vector<std::pair<std::string, int>> opened;
  frmMain& w = window();
  std::vector<sv::RaceRef> races;
  QObject::connect(&w, &frmMain::raceCardRequested, [&](const sv::RaceRef& race) {
    opened.emplace_back(race.meetingKey, race.raceIndex);
    races.push_back(race);
  });
  w.show();
  w.ListMeetings("2002");
  doubleClickMeeting(0);
  const std::string shown = state_.MeetingKey;
  clickItem(w.meetingList(), 3);  // another meeting clicked, not opened
  ASSERT_NE(state_.MeetingKey, shown);
  EXPECT_EQ(w.raceListMeetingKey(), shown);

  clickItem(w.raceList(), 1);
  QTest::mouseDClick(w.raceList()->viewport(), Qt::LeftButton, {},
                     w.raceList()->visualItemRect(w.raceList()->topLevelItem(1)).center());
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), std::make_pair(shown, 2));
  EXPECT_EQ(state_.MeetingKey, shown);
  // The race goes with its own copy of the header record.
  EXPECT_TRUE(races.back().valid());
  EXPECT_EQ(races.back().raceNo, 2);
  EXPECT_EQ(races.back().tosu, w.raceList()->topLevelItem(1)->text(5).toInt());
  EXPECT_EQ(races.back().baba(), w.raceList()->topLevelItem(1)->text(0).toStdString());
  // The race card opens on that race.
  ASSERT_NE(app().raceCard(), nullptr);
  EXPECT_EQ(app().raceCard()->race().meetingKey, shown);
  EXPECT_EQ(app().raceCard()->race().raceIndex, 2);

  clickItem(w.meetingList(), 3);
  QAction* raceCard = w.viewPopup()->actions().value(0);
  ASSERT_NE(raceCard, nullptr);
  EXPECT_TRUE(raceCard->isEnabled());
  raceCard->trigger();
  EXPECT_EQ(opened.back().first, shown);
}

TEST_F(MainWindowTest, TheListsWorkFromTheKeyboard) {
  unpackDemoRaceCards();
  frmMain& w = window();
  std::vector<sv::RaceRef> opened;
  QObject::connect(&w, &frmMain::raceCardRequested, [&](const sv::RaceRef& race) { opened.push_back(race); });
  w.show();
  w.ListMeetings("2002");
  QTreeWidget* meetings = w.meetingList();
  ASSERT_GT(meetings->topLevelItemCount(), 2);
  meetings->setCurrentItem(meetings->topLevelItem(0));
  // Arrow keys move the choice; Enter opens the meeting moved to, as a double click does.
  QTest::keyClick(meetings, Qt::Key_Down);
  QTest::keyClick(meetings, Qt::Key_Down);
  const QTreeWidgetItem* third = meetings->topLevelItem(2);
  const std::string key = (third->text(0) + third->text(1).remove('/')).toStdString();
  EXPECT_EQ(state_.MeetingKey, key);
  EXPECT_EQ(w.raceList()->topLevelItemCount(), 0);
  QTest::keyClick(meetings, Qt::Key_Return);
  EXPECT_EQ(w.raceListMeetingKey(), key);
  ASSERT_EQ(w.raceList()->topLevelItemCount(), 4);

  QTreeWidget* races = w.raceList();
  races->setCurrentItem(races->topLevelItem(0));
  QTest::keyClick(races, Qt::Key_Down);
  EXPECT_EQ(state_.RaceIndex, 2);
  QTest::keyClick(races, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back().meetingKey, key);
  EXPECT_EQ(opened.back().raceIndex, 2);
  // Enter with another modifier is not an open.
  QTest::keyClick(races, Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainWindowTest, CommandsAreEnabledAndOpenTheirWindows) {
  frmMain& w = window();
  // 一括予想 without a listed meeting has nothing to do.
  QAction* batch = action("actBatch0");
  ASSERT_NE(batch, nullptr);
  EXPECT_TRUE(batch->isEnabled());
  w.statusBar()->clearMessage();
  batch->trigger();
  EXPECT_EQ(w.statusBar()->currentMessage(), "");
  EXPECT_EQ(app().batchWindow(), nullptr);
  // The bet history button opens its window.
  action("tbBetHistory")->trigger();
  ASSERT_NE(app().betHistoryWindow(), nullptr);
  EXPECT_EQ(app().betHistoryWindow()->windowTitle(), "投票履歴");
  app().betHistoryWindow()->close();
  for (const char* name :
       {"actUnpack", "actSettings", "actHelpContents", "actHelpIndex", "actVersion", "actClose", "tbUnpack",
        "tbPatInfo", "tbHelp", "tbExit", "actMeetingRaces", "actZove1", "actRaceCard"}) {
    ASSERT_NE(action(name), nullptr) << name;
    EXPECT_TRUE(action(name)->isEnabled()) << name;
  }
  EXPECT_EQ(action("tbPatStart")->toolTip(), "PAT起動");
  EXPECT_EQ(action("tbUnpack")->toolTip(), "TAV解凍");

  action("actVersion")->trigger();
  EXPECT_EQ(sv::MessageService::instance().lastText(), "ﾊﾞｰｼﾞｮﾝ 4.0.1");
  EXPECT_EQ(sv::MessageService::instance().shown().back().icon, sv::MsgIcon::None);

  // 投票要項 with no account file: the warning of the account summary.
  action("tbPatInfo")->trigger();
  EXPECT_EQ(sv::MessageService::instance().lastText(), "投票結果ファイルがありません");
}

TEST_F(MainWindowTest, HelpOpensOnContentsAndKeywords) {
  sv::Application& w = app();
  action("actHelpIndex")->trigger();
  ASSERT_NE(w.helpViewer(), nullptr);
  EXPECT_EQ(w.helpViewer()->tabs()->tabText(w.helpViewer()->tabs()->currentIndex()), "ｷｰﾜｰﾄﾞ");
  EXPECT_GT(w.helpViewer()->keywords()->count(), 10);
  action("actHelpContents")->trigger();
  EXPECT_EQ(w.helpViewer()->tabs()->tabText(w.helpViewer()->tabs()->currentIndex()), "目次");
  EXPECT_TRUE(w.helpViewer()->browser()->toPlainText().contains("Sorvanta for TAV"));
  w.helpViewer()->openTopic("settings.html#folders");
  EXPECT_TRUE(w.helpViewer()->browser()->toPlainText().contains("フォルダを作成しますか"));
  // A keyword typed and Enter: the first matching entry's page opens.
  auto* box = w.helpViewer()->findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  box->setText("PAT終了");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w.helpViewer()->keywords()->currentItem()->text(), "PAT終了");
  EXPECT_TRUE(w.helpViewer()->browser()->source().toString().contains("pat.html"))
      << w.helpViewer()->browser()->source().toString().toStdString();
}

TEST_F(MainWindowTest, ClosingStoresThePositionAndTheSettings) {
  state_.Setting.frmMainTop = 999;
  state_.Setting.frmMainLeft = 999;
  frmMain& w = window();
  w.show();
  w.move(-40, 96);
  w.stakeBox()->setText("1500");
  w.close();
  const fs::path ini = profile_.path() / sv::kSettingsFileName;
  ASSERT_TRUE(fs::exists(ini));
  sv::Settings loaded;
  sv::loadSettings(profile_.folder(), loaded, nullptr);
  EXPECT_EQ(loaded.frmMainLeft, 0);  // off the left edge: stored as 0
  EXPECT_NEAR(loaded.frmMainTop, 96 * 1440 / sv::logicalDpi(), 1);
  EXPECT_EQ(loaded.Money, "1500");
  EXPECT_EQ(svtest::readAll(ini).substr(0, 27), "Sorvanta for TAV + PAT98/95");
}

// A settings file made read-only on purpose: the end says nothing when only
// the window's place and the stake go unsaved, and warns once when a setting
// changed in the session is lost.
TEST_F(MainWindowTest, ClosingOnAReadOnlySettingsFileWarnsOnlyForTheUsersChanges) {
  const fs::path ini = profile_.path() / sv::kSettingsFileName;
  ASSERT_EQ(sv::saveSettings(profile_.folder(), state_.Setting, state_.AppTitle, state_.AppVersion, nullptr),
            "");
  fs::permissions(ini, fs::perms::owner_read, fs::perm_options::replace);
  const std::string before = svtest::readAll(ini);
  auto& messages = sv::MessageService::instance();
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "a wait changed" : "place and stake only");
    messages.reset();
    frmMain& w = window();
    w.show();
    w.move(40, 96);
    w.stakeBox()->setText("1500");
    if (changed) state_.Setting.WaitB = 7;  // as the settings dialog's OK leaves it
    w.close();
    EXPECT_EQ(svtest::readAll(ini), before);
    if (changed) {
      ASSERT_EQ(messages.shown().size(), 1);
      EXPECT_EQ(messages.shown()[0].text.toStdString(),
                ini.string() +
                    " is read-only; it was not replaced, and the settings changed in this session are lost");
    } else {
      EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    }
    app_.reset();
  }
}

TEST_F(MainWindowTest, CloseMenuEndsWithoutSaving) {
  frmMain& w = window();
  w.show();
  bool ended = false;
  QObject::connect(&app(), &sv::Application::quitRequested, [&] { ended = true; });
  action("actClose")->trigger();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(fs::exists(profile_.path() / sv::kSettingsFileName));
}

TEST_F(MainWindowTest, PatStartsAutomaticallyOnlyWhenTheSettingsSaySo) {
  std::vector<int> modes;
  frmMain& w = window();
  QObject::connect(&w, &frmMain::patStartRequested, [&](int mode) { modes.push_back(mode); });
  app().start();
  EXPECT_TRUE(modes.empty());
  state_.Setting.Kido = 1;
  app().start();
  EXPECT_EQ(modes, std::vector<int>{0});
  // The guidelines item starts PAT in mode 6.
  action("actPatInfoFetch")->trigger();
  action("tbPatStart")->trigger();
  EXPECT_EQ(modes, (std::vector<int>{0, 6, 0}));
}

TEST_F(MainWindowTest, SavingTheBetFileAndPlanningStakes) {
  const fs::path betFolder = profile_.path() / "bet";
  fs::create_directories(betFolder);
  state_.Setting.Dir[8] = betFolder.string() + "/";
  frmMain& w = window();
  sv::MessageService& messages = sv::MessageService::instance();
  w.betList().addKaime("東京", "11", "馬連", "9", "3", "12.3", "東京11R");
  w.betList().addKaime("東京", "11", "単勝", "3", "", "2.0", "東京11R");

  // Nothing checked: the plan has nothing to spread.
  child<QPushButton>("cmdEqualStakes")->click();
  EXPECT_EQ(messages.lastText(), "計算対象の買目がありません");
  w.betList().setAllChecked(true);
  w.stakeBox()->setText("1000");
  child<QPushButton>("cmdEqualStakes")->click();
  EXPECT_EQ(w.betList().row(0).amount, "500");
  EXPECT_EQ(w.betList().row(1).amount, "500");
  EXPECT_FALSE(w.betList().row(0).checked);

  // No date chosen: an error that says so, the list stays.
  w.betSaveAction()->trigger();
  EXPECT_EQ(messages.shown().back().icon, sv::MsgIcon::Error);
  EXPECT_EQ(messages.lastText(), "BETﾌｧｲﾙ ｴﾗｰ\r\nBETﾌｧｲﾙの日付を選んでください");
  EXPECT_EQ(w.betList().size(), 2);

  w.dateBox()->setCurrentIndex(4);  // today
  const int beeps = messages.beeps();
  w.betSaveAction()->trigger();
  EXPECT_TRUE(w.betList().empty());
  EXPECT_EQ(messages.beeps(), beeps + 1);
  EXPECT_EQ(w.tabs()->currentIndex(), 1);
  EXPECT_EQ(w.statusPanel(2)->text(), "合計BET");
  EXPECT_EQ(w.statusPanel(3)->text(), "合計金額");
  const std::string name = QDate::currentDate().toString("yyMMdd").toStdString() + "01.bet";
  EXPECT_TRUE(fs::exists(betFolder / name));
  EXPECT_EQ(w.statusBar()->currentMessage(), "BETファイルを保存しました: " + QString::fromStdString(name));

  // Nothing left to save: said in the status bar, no file.
  w.tabs()->setCurrentIndex(0);
  w.betSaveAction()->trigger();
  EXPECT_EQ(w.statusBar()->currentMessage(), "保存する買目がありません");
  EXPECT_EQ(std::distance(fs::directory_iterator(betFolder), fs::directory_iterator()), 1);
}

TEST_F(MainWindowTest, PredictionTextOfTheClickedMeeting) {
  unpackDemoRaceCards();
  state_.Setting.Dir[3] = state_.Setting.Dir[1];
  state_.Setting.Dir[9] = profile_.folder() + "Txt/";
  std::vector<std::string>& opened = openedTexts_;
  frmMain& w = window();
  w.show();
  w.ListMeetings("2002");
  clickItem(w.meetingList(), 0);
  const std::string key = state_.MeetingKey;
  action("actZove0")->trigger();
  ASSERT_EQ(opened.size(), 1u) << sv::MessageService::instance().lastText().toStdString();
  EXPECT_EQ(opened[0], profile_.folder() + "Txt/" + key + ".txt");
  EXPECT_TRUE(fs::exists(opened[0]));
}

TEST_F(MainWindowTest, BetSinkAddsInOrderAndStopsAtTheFirstRefusal) {
  frmMain& w = window();
  sv::MessageService& messages = sv::MessageService::instance();
  for (int i = 0; i < sv::kBetListLimit - 2; ++i) w.betList().addKaime("東京", "1", "単勝", "1", "", "2.0", "");
  w.tabs()->setCurrentIndex(1);
  const std::size_t shownBefore = messages.shown().size();
  const std::vector<sv::BetRequest> bets = {{"中山", "11R", "単勝", "3", "", "4.5", "a"},
                                            {"中山", "11R", "馬連", "9", "3", "12.3", "b"},
                                            {"中山", "11R", "複勝", "5", "", "1.2-1.6", "c"},
                                            {"中山", "11R", "単勝", "7", "", "8.0", "d"}};
  EXPECT_EQ(app().betSink().addBets(bets), 2);
  ASSERT_EQ(w.betList().size(), sv::kBetListLimit);
  EXPECT_EQ(w.betList().row(sv::kBetListLimit - 2).column(3), "3");  // in the order given
  EXPECT_EQ(w.betList().row(sv::kBetListLimit - 1).column(2), "馬連");
  EXPECT_EQ(w.betList().row(sv::kBetListLimit - 1).column(4), "9");
  // One warning for the refusal, not one per refused bet.
  ASSERT_EQ(messages.shown().size(), shownBefore + 1);
  EXPECT_EQ(messages.lastText(), QString::fromUtf8(sv::kBetLimitMessage));
  EXPECT_EQ(messages.shown().back().icon, sv::MsgIcon::Warning);
  EXPECT_EQ(w.tabs()->currentIndex(), 0);
  EXPECT_EQ(w.statusPanel(3)->text().toStdString(), w.betList().showBetTotal());

  // A full list adds nothing and warns once more.
  EXPECT_EQ(app().betSink().addBets(bets), 0);
  EXPECT_EQ(messages.shown().size(), shownBefore + 2);
}

namespace {

// A PAT folder with the program file, and a launcher that exists (the
// pretend desktop starts nothing).
void preparePatFolder(const svtest::TempFolder& profile, sv::AppState& state) {
  const fs::path patFolder = profile.path() / "pat";
  fs::create_directories(patFolder);
  std::ofstream(patFolder / "PAT98.exe") << "x";
  state.PatPath = patFolder.string() + "/";
  sv::LinuxOptions linuxOptions;
  linuxOptions.Launcher = "/bin/sh";
  ASSERT_EQ(sv::saveLinuxOptions(profile.folder(), linuxOptions), "");
}

TEST_F(MainWindowTest, PatCommandsDrivePatOneScriptAtATime) {
  preparePatFolder(profile_, state_);
  secrets_.set(sv::kSecretPatNum, "12345678");
  secrets_.set(sv::kSecretPassWord, "2468");
  sv::MessageService& messages = sv::MessageService::instance();

  std::vector<bool> enabledWhileRunning;
  QString progressText, cancelText;
  desk_.onWait = [&] {
    enabledWhileRunning.push_back(action("actPatStart")->isEnabled() || action("tbVSender")->isEnabled());
    // The small window that offers 中止 and follows the steps.
    if (auto* progress = window().findChild<QProgressDialog*>(); progress && progress->isVisible()) {
      progressText = progress->labelText();
      if (auto* button = progress->findChild<QPushButton*>()) cancelText = button->text();
      const QString shots = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
      if (!shots.isEmpty() && desk_.now > 1000) progress->grab().save(shots + "/pat-progress.png");
    }
  };
  action("tbPatStart")->trigger();
  desk_.onWait = nullptr;
  EXPECT_TRUE(desk_.loggedIn);
  EXPECT_EQ(desk_.loginNumber, "12345678");
  EXPECT_EQ(desk_.loginPin, "2468");
  ASSERT_FALSE(enabledWhileRunning.empty());
  EXPECT_EQ(std::count(enabledWhileRunning.begin(), enabledWhileRunning.end(), true), 0);
  EXPECT_TRUE(action("actPatStart")->isEnabled());
  EXPECT_EQ(progressText, "開催場案内を待っています");
  EXPECT_EQ(cancelText, "中止");
  EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
  ASSERT_EQ(desk_.launches.size(), 1u);
  EXPECT_EQ(desk_.launches[0].program, "/bin/sh");

  // A support program that is not there: said, with its path.
  action("tbVSender")->trigger();
  EXPECT_TRUE(messages.lastText().contains("vSender.exe")) << messages.lastText().toStdString();

  // Closing the main window with PatEnd ends PAT through its menu.
  state_.Setting.PatEnd = 1;
  window().show();
  window().close();
  EXPECT_EQ(desk_.patPid(), 0);
  EXPECT_EQ(desk_.keysTo("ﾒｯｾｰｼﾞ").back(), "y");
}

TEST_F(MainWindowTest, ClosingDuringAPatStartCancelsItThenEndsPat) {
  preparePatFolder(profile_, state_);
  state_.Setting.PatEnd = 1;
  state_.Setting.WaitA = 3;
  window().show();
  bool closed = false;
  desk_.onWait = [&] {
    if (closed || desk_.now < 1000) return;
    closed = true;
    window().close();  // the user closes the program while PAT starts
  };
  action("actPatStart")->trigger();
  desk_.onWait = nullptr;
  EXPECT_TRUE(closed);
  EXPECT_FALSE(desk_.loggedIn);
  EXPECT_TRUE(desk_.keysTo("JRA PAT for Win 98/95").empty());  // no login typed after the close
  EXPECT_EQ(desk_.patPid(), 0);                                 // PAT ended through its menu
  EXPECT_TRUE(sv::MessageService::instance().shown().isEmpty())
      << sv::MessageService::instance().lastText().toStdString();
}

TEST_F(MainWindowTest, PatOddsCaptureArchivesTheDayOrSaysWhatWentWrong) {
  sv::MessageService& messages = sv::MessageService::instance();
  action("tbCapture")->trigger();
  EXPECT_TRUE(messages.lastText().contains("保存先フォルダが設定されていません")) << messages.lastText().toStdString();

  const fs::path odds = profile_.path() / "odds";
  fs::create_directories(odds);
  sv::PatWakValues wak;
  wak.header.year = 2002, wak.header.month = 3, wak.header.day = 2, wak.header.baba = "東京", wak.header.tosu = 2;
  wak.runners = {{2.0, 1.1, 1.2}, {3.0, 1.3, 1.5}};
  ASSERT_EQ(sv::writePatFile(odds, "Zo-521.jra", sv::writePatWak(wak)), "");
  state_.OddsPath = odds.string() + "/";
  state_.Setting.Dir[7] = (profile_.path() / "save").string() + "/";
  messages.reset();
  action("tbCapture")->trigger();
  EXPECT_TRUE(messages.shown().isEmpty());
  EXPECT_EQ(window().statusBar()->currentMessage(), "PATオッズを保存しました: 東京20020302.lzh");
  EXPECT_TRUE(fs::exists(profile_.path() / "save" / "東京20020302.lzh"));
}

}  // namespace

// The race card of a race in the list: later clicks in the main lists change
// nothing in it, its stepping stays in its meeting, its bets reach the bet
// list and the totals.
TEST_F(MainWindowTest, RaceCardOwnsTheRaceItWasOpenedOn) {
  unpackDemoRaceCards();
  frmMain& w = window();
  w.show();
  w.ListMeetings("2002");
  doubleClickMeeting(0);
  const std::string shown = state_.MeetingKey;
  QTreeWidget* races = w.raceList();
  clickItem(races, 2);
  QTest::mouseDClick(races->viewport(), Qt::LeftButton, {}, races->visualItemRect(races->topLevelItem(2)).center());
  sv::frmDen* den = app().raceCard();
  ASSERT_NE(den, nullptr);
  ASSERT_TRUE(den->isVisible());
  EXPECT_EQ(den->race().raceIndex, 3);
  // It carries the program's icon, as the main window does.
  EXPECT_FALSE(den->windowIcon().isNull());
  EXPECT_EQ(den->windowIcon().cacheKey(), w.windowIcon().cacheKey());
  const std::string panel = den->statusPanel(0)->text().toStdString();

  // A click on another meeting and another race: the card stays as it was.
  clickItem(w.meetingList(), 4);
  clickItem(races, 0);
  EXPECT_EQ(den->race().meetingKey, shown);
  EXPECT_EQ(den->statusPanel(0)->text().toStdString(), panel);

  // Marks → 買目追加 → the bet list and the totals panel, under the card's race.
  den->pressCell(1, 10);
  den->pressCell(2, 11);
  den->button(sv::DenButton::AddBets)->trigger();
  ASSERT_EQ(app().betList().size(), 2);
  EXPECT_EQ(app().betList().row(0).race, "3");
  EXPECT_EQ(shown.rfind(app().betList().row(0).venue, 0), 0u);  // the key starts with the venue
  EXPECT_EQ(app().betList().row(0).betType, "単勝");
  EXPECT_EQ(app().betList().row(1).betType, "複勝");
  EXPECT_NE(w.statusPanel(3)->text().toStdString().find("2枚"), std::string::npos)
      << w.statusPanel(3)->text().toStdString();

  den->stepRace(+1);
  EXPECT_EQ(den->race().raceIndex, 4);
  den->stepRace(+1);  // the demo meetings have four races
  EXPECT_EQ(den->race().raceIndex, 1);
  EXPECT_EQ(den->race().meetingKey, shown);

  // 出馬表 on the clicked race opens it in the same window.
  clickItem(races, 1);
  w.viewPopup()->actions().value(0)->trigger();
  EXPECT_EQ(app().raceCard(), den);
  EXPECT_EQ(den->race().raceIndex, 2);
}

TEST_F(MainWindowTest, ListsGrowWithTheWindowAndRaceNamesShowInFull) {
  unpackDemoRaceCards();
  frmMain& w = window();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The starting size is the layout in twips.
  EXPECT_NEAR(w.width(), sv::twips(8745), 2);
  w.ListMeetings("2002");
  doubleClickMeeting(0);
  ASSERT_GT(w.raceList()->topLevelItemCount(), 0);
  const QSize meetings = w.meetingList()->size();
  const QSize races = w.raceList()->size();
  w.tabs()->setCurrentIndex(0);
  QApplication::processEvents();
  const QSize bets = w.betView()->size();

  w.resize(1600, 1000);
  QApplication::processEvents();
  EXPECT_EQ(w.size(), QSize(1600, 1000));
  EXPECT_GT(w.betView()->width(), bets.width() + 600);
  EXPECT_GT(w.betView()->height(), bets.height() + 300);
  w.tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(w.meetingList()->width(), meetings.width());
  EXPECT_GT(w.meetingList()->height(), meetings.height() + 300);
  EXPECT_GT(w.raceList()->width(), races.width() + 600);
  EXPECT_GT(w.raceList()->height(), races.height() + 300);
  // Column widths start from twips; the race names take the rest, not the
  // field size at the right edge.
  for (const auto& [column, width] : {std::pair{1, 600}, {4, 800}, {5, 600}})
    EXPECT_EQ(w.raceList()->columnWidth(column), sv::twips(width)) << column;
  QHeaderView* header = w.raceList()->header();
  EXPECT_EQ(header->sectionViewportPosition(5) + header->sectionSize(5), w.raceList()->viewport()->width());
  EXPECT_GT(w.raceList()->columnWidth(3), w.raceList()->viewport()->width() / 2);
  // Back to the starting size, the names keep the room they need.
  w.resize(sv::twips(8745), w.minimumSizeHint().height());
  QApplication::processEvents();
  EXPECT_EQ(w.raceList()->columnWidth(5), sv::twips(600));
  // Every race name fits its column.
  const QFontMetrics metrics(w.raceList()->font());
  for (int r = 0; r < w.raceList()->topLevelItemCount(); ++r)
    EXPECT_LE(metrics.horizontalAdvance(w.raceList()->topLevelItem(r)->text(3)), w.raceList()->columnWidth(3))
        << w.raceList()->topLevelItem(r)->text(3).toStdString();
}

TEST_F(MainWindowTest, StakeAndYearBoxesTakeDigitsOnly) {
  frmMain& w = window();
  sv::MessageService& messages = sv::MessageService::instance();
  struct Case {
    QLineEdit* box;
    const char* typed;    // keys, then
    const char* pasted;   // text inserted as an input method or a paste gives it
    QString expected;
    int beeps;
  };
  const Case cases[] = {
      {w.yearBox(), "2x0", "０２", "2002", 1},
      {w.yearBox(), "", "２０a２", "", 1},    // a paste with a letter is refused whole
      {w.stakeBox(), "1-", "５", "15", 1},    // two characters: left alone
      {w.stakeBox(), "12", "３４５", "12300", 0},  // the stake box's own rule follows
  };
  for (const Case& c : cases) {
    c.box->clear();
    const int beeps = messages.beeps();
    QTest::keyClicks(c.box, c.typed);
    c.box->insert(QString::fromUtf8(c.pasted));
    EXPECT_EQ(c.box->text(), c.expected) << c.typed << " " << c.pasted;
    EXPECT_EQ(messages.beeps() - beeps, c.beeps) << c.typed << " " << c.pasted;
  }
}

namespace {
class RecordingOpener : public sv::UrlOpener {
 public:
  bool openUrl(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};
}  // namespace

TEST_F(MainWindowTest, HelpPagesWithoutAnAddressAreDisabledUntilConfigured) {
  sv::LinuxOptions linuxOptions;
  linuxOptions.Link[1] = "https://tav.example/";
  ASSERT_EQ(sv::saveLinuxOptions(profile_.folder(), linuxOptions), "");
  RecordingOpener urls;
  sv::Application::Options options;
  options.profileFolder = profile_.folder();
  options.urls = &urls;
  sv::Application app(state_, std::move(options));
  auto link = [&](const char* name) { return app.mainWindow().findChild<QAction*>(name); };
  EXPECT_TRUE(link("actLinkJra")->isEnabled());
  EXPECT_TRUE(link("actLinkTav")->isEnabled());
  for (const char* name : {"actLinkForum", "actLinkHome", "actLinkMail"}) {
    EXPECT_FALSE(link(name)->isEnabled()) << name;
    EXPECT_TRUE(link(name)->toolTip().startsWith("アドレスが設定されていません")) << name;
  }
  EXPECT_EQ(link("actLinkMail")->toolTip(),
            "アドレスが設定されていません（初期設定の Linux タブ、SorvantaLinux.ini の Link4=）");
  link("actLinkTav")->trigger();
  link("actLinkJra")->trigger();
  EXPECT_EQ(urls.opened, (std::vector<std::string>{"https://tav.example/", "https://www.jra.go.jp/"}));

  // An address set on the settings dialog's Linux page counts at once.
  fs::create_directories(profile_.path() / "Lzh");
  bool filled = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<sv::frmSettei*>(QApplication::activeModalWidget());
    if (!dialog) return;
    EXPECT_EQ(dialog->linkBox(0)->placeholderText(), "https://www.jra.go.jp/");  // the built-in address
    dialog->linkBox(3)->setText("https://home.example/");
    dialog->findChild<QPushButton*>("cmdOk")->click();
    filled = true;
  });
  app.mainWindow().findChild<QAction*>("actSettings")->trigger();
  ASSERT_TRUE(filled);
  EXPECT_TRUE(link("actLinkHome")->isEnabled());
  link("actLinkHome")->trigger();
  EXPECT_EQ(urls.opened.back(), "https://home.example/");
}
