// Pictures of the windows on demo data, for looking at the layout and the
// Japanese texts: written only when SORVANTA_SCREENSHOT_DIR names a folder.
//   SORVANTA_SCREENSHOT_DIR=/some/folder xvfb-run -a test_windows --gtest_filter='Screenshots.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "WindowTestSupport.h"
#include "core/windows/MessageService.h"
#include "core/windows/frmHelp.h"
#include "app/Application.h"
#include "app/windows/frmMain.h"
#include "betting/Links.h"
#include "core/windows/frmSettei.h"
#include "platform/SecretStore.h"
#include "tavdata/unpack/Unpack.h"
#include "tavdata/windows/frmLzh.h"

namespace fs = std::filesystem;

namespace {

// Runs pending events first so layout and painting are done before the grab. A failed save ends
// only this helper, and the ASSERT still marks the test as failed.
void save(QWidget* w, const QString& name) {
  QApplication::processEvents();
  const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
  ASSERT_TRUE(w->grab().save(folder + "/" + name));
}

}  // namespace

// Writes nothing and is skipped unless SORVANTA_SCREENSHOT_DIR is set, so normal test runs leave
// no files behind.
TEST(Screenshots, Windows) {
  if (qEnvironmentVariableIsEmpty("SORVANTA_SCREENSHOT_DIR"))
    GTEST_SKIP() << "SORVANTA_SCREENSHOT_DIR not set";
  svtest::TempFolder profile("shots");
  svtest::writeDemoArchives(profile.path() / "Lzh", 2);
  sv::AppState state;
  state.Setting.Dir[0] = profile.folder() + "Lzh/";
  state.Setting.Dir[1] = profile.folder() + "den/";
  state.Setting.Money = "500";
  // The den folder must exist before unpackFoldersFor and UnpackArchive use it as a target.
  fs::create_directories(profile.path() / "den");
  const auto folders = sv::unpack::unpackFoldersFor(state.Setting, profile.folder());
  sv::unpack::UnpackArchive(profile.path() / "Lzh" / "h020105.lzh", false, folders);
  // Called after unpacking, so the startup settings see the unpacked data.
  state.applyStartupSettings();

  // The application keeps only a pointer to this store, so the store must outlive app.
  sv::MemorySecretStore secrets;
  sv::Application::Options options;
  options.profileFolder = profile.folder();
  options.secrets = &secrets;
  sv::Application app(state, std::move(options));
  sv::frmMain& w = app.mainWindow();
  w.show();
  // Waits until the window is exposed, so grabs and visualItemRect return real geometry.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.yearBox()->setText("2002");
  w.ListMeetings("2002");
  QTreeWidget* meetings = w.meetingList();
  // At least two meetings are needed because the second item is clicked.
  ASSERT_GT(meetings->topLevelItemCount(), 1);
  const QPoint at = meetings->visualItemRect(meetings->topLevelItem(1)).center();
  // A click selects the second meeting, then a double-click at the same point opens it.
  QTest::mouseClick(meetings->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(meetings->viewport(), Qt::LeftButton, {}, at);
  save(&w, "main-tav.png");
  // The same on a large screen: the lists take the room.
  const QSize start = w.size();
  w.resize(1600, 1000);
  save(&w, "main-1600.png");
  // Restores the earlier size so the later shots use the first layout.
  w.resize(start);

  sv::BetList& bets = w.betList();
  bets.addKaime("中山", "11", "馬連", "9", "3", "12.3", "中山11R 中山金杯");
  bets.addKaime("中山", "11", "単勝", "5", "", "4.5", "中山11R 中山金杯");
  bets.addKaime("京都", "10", "ﾜｲﾄﾞ", "2", "7", "3.1-4.0", "京都10R");
  w.stakeBox()->setText("1200");
  bets.addKaime("京都", "10", "複勝", "7", "", "1.2-1.6", "京都10R");
  // Recomputes the total after all four bets and the new stake are in.
  w.ShowBetTotal();
  w.tabs()->setCurrentIndex(0);
  save(&w, "main-bets.png");

  sv::frmSettei settings(state, profile.folder(), &secrets, &w);
  settings.show();
  save(&settings, "settings-folders.png");
  settings.tabs()->setCurrentIndex(3);
  save(&settings, "settings-pat.png");
  // Both arrays take their length from kLinkCount, so kOutsideLinks needs at least that many
  // entries. The explicit size lets fromUtf8 read each view without needing a terminator.
  std::array<QString, sv::frmSettei::kLinkCount> captions, builtIn;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captions[i] = QString::fromUtf8(sv::kOutsideLinks[i].menuCaption.data(), sv::kOutsideLinks[i].menuCaption.size());
    builtIn[i] = QString::fromUtf8(sv::kOutsideLinks[i].address.data(), sv::kOutsideLinks[i].address.size());
  }
  settings.setLinkLabels(captions, builtIn);
  settings.tabs()->setCurrentIndex(4);
  save(&settings, "settings-linux.png");
  settings.close();

  sv::frmLzh unpack(state, profile.folder(), &w);
  unpack.show();
  save(&unpack, "unpack.png");
  unpack.close();

  // Has no parent window. Its contents are shown before day.html is opened.
  sv::frmHelp help;
  help.showContents();
  help.openTopic("day.html");
  save(&help, "help.png");
}
