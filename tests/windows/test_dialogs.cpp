// The settings dialog and the unpack dialog.
#include <gtest/gtest.h>

#include <QFileSystemModel>

#include <QTreeView>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <filesystem>
#include <fstream>

#include "WindowTestSupport.h"
#include "core/LinuxOptions.h"
#include "core/MainWindowRules.h"
#include "core/Profile.h"
#include "core/Settings.h"
#include "core/windows/MessageService.h"
#include "core/windows/TitleWidth.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"
#include "core/windows/QtTexts.h"
#include "core/windows/frmSettei.h"
#include "platform/SecretStore.h"
#include "tavdata/windows/frmLzh.h"

namespace fs = std::filesystem;

TEST(QtTexts, QtsOwnDialogsAndButtonsSpeakJapanese) {
  // installJapaneseQtTexts returns null when Qt's translation files are absent, and the assertion
  // then names the package to install.
  QTranslator* texts = sv::installJapaneseQtTexts(*QCoreApplication::instance());
  ASSERT_NE(texts, nullptr) << "Qt's Japanese texts are missing (qt6-translations-l10n)";
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
  QCoreApplication::removeTranslator(texts);
  delete texts;
  // Removed again, so the other tests of this process see Qt's own texts.
  QDialogButtonBox plain(QDialogButtonBox::Cancel);
  EXPECT_EQ(plain.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

namespace {

// The fixture gives each test its own temporary profile, an empty AppState and an in-memory secret
// store. SetUp resets the process-wide MessageService and the static flag behind the keyring note,
// so no test sees messages or that flag from an earlier one.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sv::MessageService::instance().reset();
    sv::frmSettei::keyringNoteShown() = false;
  }
  // The folder text ends in "/", the form in which Dir entries are stored and compared.
  std::string folder(const std::string& name) { return (profile_.path() / name).string() + "/"; }

  svtest::TempFolder profile_{"settings"};
  sv::AppState state_;
  sv::MemorySecretStore secrets_;
};

}  // namespace

// Shows how the dialog fills its boxes from the settings. Dir[0] is unset and shows the profile's
// Lzh/. Dir[1] exists and shows as stored. The missing Dir[2] shows the profile folder itself.
TEST_F(SettingsDialogTest, ShowsStoredFoldersAndDefaults) {
  fs::create_directories(profile_.path() / "empty");
  state_.Setting.Dir[1] = folder("empty");    // exists, holds no file: shown
  state_.Setting.Dir[2] = folder("missing");  // missing: the default
  state_.Setting.PatEnd = 1;
  state_.Setting.PatType = 1;
  state_.Setting.WaitA = 42;  // outside the list: the nearest item
  state_.Setting.OddsType = 7;
  state_.Setting.PatNum = "12345678";
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  EXPECT_EQ(dialog.windowTitle(), "初期設定");
  ASSERT_EQ(dialog.tabs()->count(), 5);
  EXPECT_EQ(dialog.tabs()->tabText(0), "TAVﾌｫﾙﾀﾞ");
  EXPECT_EQ(dialog.tabs()->tabText(3), "PAT設定");
  EXPECT_EQ(dialog.tabs()->tabText(4), "Linux");
  EXPECT_EQ(dialog.folderBox(0)->text().toStdString(), profile_.folder() + "Lzh/");
  EXPECT_EQ(dialog.folderBox(1)->text().toStdString(), folder("empty"));
  EXPECT_EQ(dialog.folderBox(2)->text().toStdString(), profile_.folder());
  EXPECT_TRUE(dialog.patEndBox()->isChecked());
  EXPECT_FALSE(dialog.kidoBox()->isChecked());
  EXPECT_TRUE(dialog.patTypeOption(1)->isChecked());
  // WaitA 42 matches no item, and index 9 is the item chosen as nearest.
  EXPECT_EQ(dialog.waitABox()->currentIndex(), 9);
  EXPECT_EQ(dialog.waitABox()->itemText(3), "３");
  // OddsType 7 matches neither option 0 nor option 1, so neither is checked.
  EXPECT_FALSE(dialog.oddsTypeOption(0)->isChecked() || dialog.oddsTypeOption(1)->isChecked());
  EXPECT_EQ(dialog.patNumBox()->text(), "12345678");
  EXPECT_EQ(dialog.passWordBox()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.passWordBox()->maxLength(), 4);
  // The two boxes under one caption each say which one they are.
  EXPECT_TRUE(dialog.patNumBox()->placeholderText().startsWith("加入者番号"));
  EXPECT_TRUE(dialog.passWordBox()->placeholderText().startsWith("暗証番号"));
}

// A folder with an accented character cannot be kept by the settings file. OK then shows exactly
// one warning, leaves the dialog open, keeps the old Dir[1] and writes no file.
TEST_F(SettingsDialogTest, OkKeepsTheDialogOpenForAFolderTheFileCannotHold) {
  sv::MessageService& messages = sv::MessageService::instance();
  state_.Setting.Dir[1] = folder("den");
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  const std::string accented = folder("josé");
  dialog.folderBox(1)->setText(QString::fromStdString(accented));
  dialog.findChild<QPushButton*>("cmdOk")->click();

  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(messages.shown()[0].text.toStdString(), sv::unstorableFolderWarning(accented));
  EXPECT_EQ(messages.shown()[0].icon, sv::MsgIcon::Warning);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state_.Setting.Dir[1], folder("den"));  // nothing stored
  EXPECT_FALSE(fs::exists(profile_.path() / "Sorvantatav.ini"));
}

TEST_F(SettingsDialogTest, OkOnAReadOnlySettingsFileSaysSoAndKeepsIt) {
  sv::MessageService& messages = sv::MessageService::instance();
  const fs::path file = profile_.path() / "Sorvantatav.ini";
  std::ofstream(file, std::ios::binary) << "Sorvanta for TAV\r\nWaitA=2\r\n";
  // The file's permissions are replaced outright, so nobody keeps write access to it.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, readOnly, fs::perm_options::replace);
  const std::string before = svtest::readAll(file);

  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  dialog.waitABox()->setCurrentIndex(5);
  dialog.findChild<QPushButton*>("cmdOk")->click();
  ASSERT_FALSE(messages.shown().empty());
  // back() is used because other messages may come before this warning.
  EXPECT_EQ(messages.shown().back().text.toStdString(), file.string() + " is read-only; it was not replaced");
  EXPECT_EQ(messages.shown().back().icon, sv::MsgIcon::Warning);
  EXPECT_EQ(svtest::readAll(file), before);
  // Masking with perms::all compares only the permission bits.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, readOnly);
}

// Every page's values are stored, and each missing folder is asked about in order. The three
// queued answers are consumed by folders 0, 1 and 2.
TEST_F(SettingsDialogTest, OkStoresEverythingAndAsksForMissingFolders) {
  sv::MessageService& messages = sv::MessageService::instance();
  secrets_.setPersistent(true);  // a keyring: nothing to say about the PIN
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  const std::string create = folder("new/a/b");
  const std::string refuse = folder("refused");
  dialog.folderBox(1)->setText(QString::fromStdString(create));
  // Surrounding spaces and a missing final "/" are accepted in the box.
  dialog.folderBox(2)->setText("  " + QString::fromStdString(refuse).chopped(1) + " ");  // no final "/"
  dialog.folderBox(3)->setText("   ");  // emptied: stored empty, no question
  dialog.patEndBox()->setChecked(true);
  dialog.patTypeOption(1)->setChecked(true);
  dialog.oddsTypeOption(1)->setChecked(true);
  dialog.waitBBox()->setCurrentIndex(4);
  dialog.patNumBox()->setText("87654321");
  dialog.passWordBox()->setText("1234");

  // Folders are checked in order 0..9: 0 (profile/Lzh/, missing) Yes, 1 Yes, 2 No, the rest exist.
  messages.queueAnswer(sv::MsgAnswer::Yes);
  messages.queueAnswer(sv::MsgAnswer::Yes);
  messages.queueAnswer(sv::MsgAnswer::No);
  dialog.findChild<QPushButton*>("cmdOk")->click();

  // Only three questions are asked: Dir[3] is empty, and the later folders exist or default to the
  // profile folder.
  ASSERT_EQ(messages.shown().size(), 3);
  EXPECT_EQ(messages.shown()[1].text.toStdString(), sv::missingFolderQuestion(create));
  EXPECT_EQ(messages.shown()[1].icon, sv::MsgIcon::Question);
  EXPECT_EQ(messages.shown()[1].buttons, sv::MsgButtons::YesNo);
  EXPECT_TRUE(fs::is_directory(create));
  EXPECT_FALSE(fs::exists(refuse));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  sv::Settings loaded;
  sv::loadSettings(profile_.folder(), loaded, &secrets_);
  EXPECT_EQ(loaded.Dir[0], profile_.folder() + "Lzh/");
  EXPECT_EQ(loaded.Dir[1], create);
  EXPECT_EQ(loaded.Dir[2], "");  // answered No: the folder stored before (none)
  EXPECT_EQ(loaded.Dir[3], "");
  // Dir[9] was never set and is stored as the profile folder it defaults to.
  EXPECT_EQ(loaded.Dir[9], profile_.folder());
  EXPECT_EQ(loaded.PatEnd, 1);
  EXPECT_EQ(loaded.PatType, 1);
  EXPECT_EQ(loaded.OddsType, 1);
  EXPECT_EQ(loaded.WaitB, 4);
  EXPECT_EQ(loaded.PatNum, "87654321");
  EXPECT_EQ(loaded.PassWord, "1234");
  // The in-memory settings equal what was loaded back, so OK updates both the file and the state.
  EXPECT_EQ(loaded.Dir, state_.Setting.Dir);
  // The PIN is not in the file.
  EXPECT_EQ(svtest::readAll(profile_.path() / sv::kSettingsFileName).find("1234"), std::string::npos);
}

// Both answering No and a creation that fails keep the folder stored before, in memory and in the
// file. The dialog still closes as accepted.
TEST_F(SettingsDialogTest, NoOrAFailedCreationKeepsTheFolderStoredBefore) {
  sv::MessageService& messages = sv::MessageService::instance();
  for (const char* name : {"den", "sei", "Lzh"}) fs::create_directories(profile_.path() / name);
  { std::ofstream(profile_.path() / "plain-file") << "x"; }
  state_.Setting.Dir[0] = folder("Lzh");
  state_.Setting.Dir[1] = folder("den");
  state_.Setting.Dir[2] = folder("sei");
  const std::string refused = folder("refused");
  const std::string impossible = folder("plain-file/sub");
  {
    sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
    dialog.folderBox(1)->setText(QString::fromStdString(refused));
    dialog.folderBox(2)->setText(QString::fromStdString(impossible));
    messages.queueAnswer(sv::MsgAnswer::No);   // folder 1: do not create
    messages.queueAnswer(sv::MsgAnswer::Yes);  // folder 2: create, which fails
    dialog.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  // The messages are folder 1's question, folder 2's question and then the warning that folder 2
  // could not be created.
  ASSERT_EQ(messages.shown().size(), 3);
  EXPECT_EQ(messages.shown()[2].text.toStdString(), sv::uncreatableFolderWarning(impossible));
  EXPECT_EQ(messages.shown()[2].icon, sv::MsgIcon::Warning);
  EXPECT_FALSE(fs::exists(refused));
  EXPECT_EQ(state_.Setting.Dir[1], folder("den"));
  EXPECT_EQ(state_.Setting.Dir[2], folder("sei"));
  sv::Settings loaded;
  sv::loadSettings(profile_.folder(), loaded, &secrets_);
  EXPECT_EQ(loaded.Dir[1], folder("den"));
  EXPECT_EQ(loaded.Dir[2], folder("sei"));
  // Reopened, the dialog shows what is stored.
  sv::frmSettei again(state_, profile_.folder(), &secrets_);
  EXPECT_EQ(again.folderBox(1)->text().toStdString(), folder("den"));
  EXPECT_EQ(again.folderBox(2)->text().toStdString(), folder("sei"));
}

// Without a persistent store, the note that the subscriber number and PIN last only until exit is
// shown once for the process, even across two OKs. The static keyringNoteShown flag tracks this.
TEST_F(SettingsDialogTest, WithoutAKeyringTheNumberAndPinAreSaidToLastUntilExitOnce) {
  sv::MessageService& messages = sv::MessageService::instance();
  // The Lzh folder is created so that Dir[0]'s default exists and no folder question is mixed into
  // the messages.
  fs::create_directories(profile_.path() / "Lzh");
  for (int round = 0; round < 2; ++round) {
    sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
    dialog.patNumBox()->setText("87654321");
    dialog.passWordBox()->setText("1234");
    dialog.findChild<QPushButton*>("cmdOk")->click();
  }
  int notes = 0;
  for (const auto& m : messages.shown()) notes += m.text == QString::fromUtf8(sv::kNoKeyringNote);
  EXPECT_EQ(notes, 1);
  // The note is the last message overall, so the second round added nothing after it.
  EXPECT_EQ(messages.shown().back().icon, sv::MsgIcon::Information);

  // With a keyring nothing is said.
  sv::frmSettei::keyringNoteShown() = false;
  messages.reset();
  secrets_.setPersistent(true);
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  dialog.findChild<QPushButton*>("cmdOk")->click();
  EXPECT_TRUE(messages.shown().isEmpty());
}

// Traced: "12a" leaves "12" with one beep. The inserted full-width "３４" becomes "1234" with no
// beep. Then "-5" adds a second beep and gives "12345". Full-width digits are thus turned into
// ASCII, and every other key is refused with a beep.
TEST_F(SettingsDialogTest, SubscriberNumberTakesDigitsOnly) {
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  dialog.patNumBox()->clear();
  const int beeps = sv::MessageService::instance().beeps();
  QTest::keyClicks(dialog.patNumBox(), "12a");
  dialog.patNumBox()->insert("３４");  // typed through an input method or pasted
  QTest::keyClicks(dialog.patNumBox(), "-5");
  EXPECT_EQ(dialog.patNumBox()->text(), "12345");
  EXPECT_EQ(sv::MessageService::instance().beeps(), beeps + 2);
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
  state_.Setting.Dir[4] = "/somewhere/";
  const sv::Settings before = state_.Setting;
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  dialog.folderBox(4)->setText("/elsewhere/");
  dialog.kidoBox()->setChecked(true);
  dialog.findChild<QPushButton*>("cmdCancel")->click();
  // Whole Settings are compared, so no field may change on Cancel.
  EXPECT_EQ(state_.Setting, before);
  EXPECT_FALSE(fs::exists(profile_.path() / sv::kSettingsFileName));
}

// The picker is swapped for a lambda that records its prompt and start folder. It hands back the
// stored folder without its final "/", and its answer gets a "/" appended.
TEST_F(SettingsDialogTest, BrowseUsesThePickerWithPromptAndStoredFolder) {
  state_.Setting.Dir[2] = "/data/sei/";
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  QString prompt, start, answer = "/picked/folder";
  dialog.setFolderPicker([&](const QString& p, const QString& s) {
    prompt = p;
    start = s;
    return answer;
  });
  dialog.browseButton(2)->click();
  EXPECT_EQ(prompt, "成績のフォルダを選択してください。");
  EXPECT_EQ(start, "/data/sei");
  EXPECT_EQ(dialog.folderBox(2)->text(), "/picked/folder/");
  // An empty answer counts as a cancelled pick.
  answer.clear();  // cancelled: the box keeps its text
  dialog.browseButton(2)->click();
  EXPECT_EQ(dialog.folderBox(2)->text(), "/picked/folder/");
}

// The Linux page: the launcher, WINEPREFIX and the help menu's addresses
// come from SorvantaLinux.ini and OK writes them back.
TEST_F(SettingsDialogTest, LinuxPageLoadsAndSavesTheLinuxOptions) {
  secrets_.setPersistent(true);
  fs::create_directories(profile_.path() / "Lzh");
  sv::LinuxOptions before;
  before.Launcher = "/usr/bin/wine";
  before.Link[1] = "https://tav.example/";
  // saveLinuxOptions returns an empty text when it succeeds.
  ASSERT_EQ(sv::saveLinuxOptions(profile_.folder(), before), "");
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  EXPECT_EQ(dialog.launcherBox()->text(), "/usr/bin/wine");
  EXPECT_EQ(dialog.linkBox(1)->text(), "https://tav.example/");
  // A link that was never set shows an empty box.
  EXPECT_EQ(dialog.linkBox(0)->text(), "");

  QString fileStart, folderStart;
  // The file picker starts at the launcher's current text.
  dialog.setFilePicker([&](const QString&, const QString& start) {
    fileStart = start;
    return QString("/opt/wine 9/bin/wine64");
  });
  dialog.setFolderPicker([&](const QString&, const QString& start) {
    folderStart = start;
    return QString("/home/u/.wine-pat/");
  });
  dialog.findChild<QPushButton*>("cmdBrowseLauncher")->click();
  dialog.findChild<QPushButton*>("cmdBrowseWinePrefix")->click();
  EXPECT_EQ(fileStart, "/usr/bin/wine");
  EXPECT_EQ(dialog.launcherBox()->text(), "/opt/wine 9/bin/wine64");
  // Unlike the folder boxes of the first page, the WINEPREFIX box keeps the picked folder without
  // a final "/".
  EXPECT_EQ(dialog.winePrefixBox()->text(), "/home/u/.wine-pat");
  dialog.linkBox(1)->clear();
  // The surrounding spaces are trimmed when saved.
  dialog.linkBox(2)->setText(" https://forum.example/tav ");
  // mailto is accepted in link box 4, yet the next test shows box 3 refusing it.
  dialog.linkBox(4)->setText("mailto:help@example.jp");
  dialog.findChild<QPushButton*>("cmdOk")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(sv::MessageService::instance().shown().isEmpty());

  // Default values stand for every field not set here: link 1 was cleared, and links 0 and 3
  // stayed empty.
  sv::LinuxOptions expected;
  expected.Launcher = "/opt/wine 9/bin/wine64";
  expected.WinePrefix = "/home/u/.wine-pat";
  expected.Link[2] = "https://forum.example/tav";
  expected.Link[4] = "mailto:help@example.jp";
  EXPECT_EQ(sv::loadLinuxOptions(profile_.folder()), expected);
}

// An address of another scheme is refused: the dialog stays open on the
// Linux page and nothing is written.
TEST_F(SettingsDialogTest, LinuxPageRefusesAddressesThatAreNotWebPages) {
  sv::MessageService& messages = sv::MessageService::instance();
  const struct {
    int link;
    const char* address;
  } cases[] = {{1, "file:///etc/passwd"}, {2, "javascript:alert(1)"}, {3, "smb://host/share"},
               {0, "www.example.jp"},     {3, "mailto:a@example.jp"}};
  for (const auto& c : cases) {
    // Reset for each case, so exactly one warning is expected from each fresh dialog.
    messages.reset();
    sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
    dialog.linkBox(c.link)->setText(c.address);
    dialog.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << c.address;
    ASSERT_EQ(messages.shown().size(), 1) << c.address;
    EXPECT_TRUE(messages.shown()[0].text.contains("http://")) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[0].icon, sv::MsgIcon::Warning);
    // The dialog switches to the Linux page, which is at index 4.
    EXPECT_EQ(dialog.tabs()->currentIndex(), 4);
    // Neither the Linux options file nor the settings file exists afterwards, so the address is
    // checked before anything is saved.
    EXPECT_FALSE(fs::exists(sv::linuxOptionsFilePath(profile_.folder()))) << c.address;
    EXPECT_FALSE(fs::exists(profile_.path() / sv::kSettingsFileName)) << c.address;
  }
}

// A file that cannot be written: its error is shown; an unchanged page
// leaves a hand-edited file as it is.
TEST_F(SettingsDialogTest, LinuxPageShowsTheSaveErrorAndLeavesAnUnchangedFileAlone) {
  secrets_.setPersistent(true);
  fs::create_directories(profile_.path() / "Lzh");
  const fs::path file = sv::linuxOptionsFilePath(profile_.folder());
  { std::ofstream(file) << "# mine\nLink1=https://tav.example/\n"; }
  {
    sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
    // OK on an unchanged Linux page leaves the hand-written comment line in place.
    dialog.findChild<QPushButton*>("cmdOk")->click();
  }
  EXPECT_EQ(svtest::readAll(file), "# mine\nLink1=https://tav.example/\n");

  fs::remove(file);
  fs::create_directories(file);  // a folder in the file's place: the rename fails
  sv::frmSettei dialog(state_, profile_.folder(), &secrets_);
  dialog.linkBox(3)->setText("https://home.example/");
  dialog.findChild<QPushButton*>("cmdOk")->click();
  const auto& shown = sv::MessageService::instance().shown();
  ASSERT_EQ(shown.size(), 1);
  // The warning names the Linux options file.
  EXPECT_TRUE(shown[0].text.contains(sv::kLinuxOptionsFileName)) << shown[0].text.toStdString();
  EXPECT_EQ(shown[0].icon, sv::MsgIcon::Warning);
}

namespace {

// The fixture gives each test one demo day's archives in the profile's Lzh folder and an empty den
// folder. Only Dir[0] and Dir[1] are set.
class UnpackDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sv::MessageService::instance().reset();
    lzh_ = profile_.path() / "Lzh";
    den_ = profile_.path() / "den";
    fs::create_directories(den_);
    svtest::writeDemoArchives(lzh_, 1);
    state_.Setting.Dir[0] = lzh_.string() + "/";
    state_.Setting.Dir[1] = den_.string() + "/";
  }
  // Returns the names in the order the list shows them.
  QStringList files(sv::frmLzh& dialog) {
    QStringList names;
    for (int i = 0; i < dialog.fileList()->count(); ++i) names << dialog.fileList()->item(i)->text();
    return names;
  }

  svtest::TempFolder profile_{"unpack"};
  fs::path lzh_, den_;
  sv::AppState state_;
};

}  // namespace

TEST_F(UnpackDialogTest, UnpacksTheDoubleClickedArchive) {
  sv::frmLzh dialog(state_, profile_.folder());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "ファイル解凍と変換");
  EXPECT_EQ(dialog.folder().toStdString(), lzh_.string());
  ASSERT_EQ(files(dialog), QStringList{"h020105.lzh"});
  EXPECT_FALSE(dialog.backupBox()->isChecked());

  QListWidgetItem* item = dialog.fileList()->item(0);
  const QPoint at = dialog.fileList()->visualItemRect(item).center();
  // The single click selects the item first; the double click that follows unpacks it.
  QTest::mouseClick(dialog.fileList()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(dialog.fileList()->viewport(), Qt::LeftButton, {}, at);
  int de1 = 0;
  for (const auto& entry : fs::directory_iterator(den_)) de1 += entry.path().extension() == ".de1";
  // At least two meetings' .de1 files reach the den folder.
  EXPECT_GE(de1, 2);
  EXPECT_TRUE(fs::exists(den_ / "中山20020105.de1"));
  EXPECT_TRUE(fs::exists(den_ / "中山20020105.de2"));
  EXPECT_TRUE(fs::exists(den_ / "中山20020105.uma"));
  EXPECT_TRUE(fs::exists(lzh_ / "h020105.lzh"));  // no backup asked for
  // The user is told what was done.
  const auto& shown = sv::MessageService::instance().shown();
  ASSERT_EQ(shown.size(), 1);
  // The demo day has three meetings; the file count is not fixed by this check.
  EXPECT_TRUE(shown[0].text.startsWith("h020105.lzh を解凍しました。\r\n開催 3 件、ファイル ")) << shown[0].text.toStdString();
  EXPECT_TRUE(shown[0].text.endsWith("h020105.lzh は移動していません。"));
  EXPECT_EQ(shown[0].icon, sv::MsgIcon::Information);
}

TEST_F(UnpackDialogTest, EnterUnpacksTheFileMovedTo) {
  sv::frmLzh dialog(state_, profile_.folder());
  dialog.show();
  ASSERT_EQ(files(dialog), QStringList{"h020105.lzh"});
  // The row must be current, because Return unpacks the current item.
  dialog.fileList()->setCurrentRow(0);
  QTest::keyClick(dialog.fileList(), Qt::Key_Return);
  EXPECT_TRUE(fs::exists(den_ / "中山20020105.de1"));
  const auto& shown = sv::MessageService::instance().shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].icon, sv::MsgIcon::Information);
}

TEST_F(UnpackDialogTest, TheFolderListShowsTheStartFolder) {
  sv::frmLzh dialog(state_, profile_.folder());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* tree = dialog.findChild<QTreeView*>("dirFolder");
  ASSERT_NE(tree, nullptr);
  // The folders are read in the background; once read, the start folder is
  // the chosen row and in view, not below the top level's folders.
  const auto shown = [&] {
    const QModelIndex current = tree->currentIndex();
    return current.isValid() && tree->viewport()->rect().contains(tree->visualRect(current).center());
  };
  // The tree is filled by QFileSystemModel in the background, so this waits up to five seconds for
  // the start folder to be current and visible.
  QTRY_VERIFY_WITH_TIMEOUT(shown(), 5000);
  // After a further pause the check runs again, to catch a later scroll that moves the row out of
  // view.
  QTest::qWait(200);
  EXPECT_TRUE(shown());
  // The cast assumes the tree's model is a QFileSystemModel.
  const auto* model = static_cast<const QFileSystemModel*>(tree->model());
  EXPECT_EQ(fs::path(model->filePath(tree->currentIndex()).toStdString()), lzh_);
}

// Ticking the box creates the profile's OldLzh folder at once. An unpack then moves the archive
// there and empties the list. Closing the dialog with reject stores LzhBackUp as 1 in the state.
TEST_F(UnpackDialogTest, BackupMovesTheArchiveAndIsRemembered) {
  sv::frmLzh dialog(state_, profile_.folder());
  dialog.show();
  QTest::mouseClick(dialog.backupBox(), Qt::LeftButton);
  ASSERT_TRUE(dialog.backupBox()->isChecked());
  EXPECT_TRUE(fs::is_directory(profile_.path() / "OldLzh"));
  dialog.fileList()->setCurrentRow(0);
  dialog.unpackSelected();
  EXPECT_FALSE(fs::exists(lzh_ / "h020105.lzh"));
  EXPECT_TRUE(fs::exists(profile_.path() / "OldLzh" / "h020105.lzh"));
  EXPECT_TRUE(files(dialog).isEmpty());
  EXPECT_TRUE(fs::exists(den_ / "中山20020105.de1"));
  dialog.reject();
  EXPECT_EQ(state_.Setting.LzhBackUp, 1);
}

TEST_F(UnpackDialogTest, StartsInTheProfileWhenTheArchiveFolderIsEmptyAndReportsAMissingFile) {
  fs::remove(lzh_ / "h020105.lzh");
  sv::frmLzh dialog(state_, profile_.folder());
  // folder() returns the path without its final "/", hence the one added here.
  EXPECT_EQ(dialog.folder().toStdString() + "/", profile_.folder());
  // A file that vanished after it was listed: "File Err".
  svtest::writeDemoArchives(profile_.path(), 1);
  dialog.setFolder(QString::fromStdString(profile_.path().string()));
  ASSERT_EQ(files(dialog), QStringList{"h020105.lzh"});
  // The archive is deleted after it was listed, so the unpack finds no file.
  fs::remove(profile_.path() / "h020105.lzh");
  dialog.fileList()->setCurrentRow(0);
  dialog.unpackSelected();
  EXPECT_EQ(sv::MessageService::instance().lastText(), "File Err");
  EXPECT_EQ(sv::MessageService::instance().shown().back().icon, sv::MsgIcon::Warning);
}

// h990101.lzh holds only the first half of a good archive, so it reads as damaged. z020105.lzh is
// a full copy whose name gives no destination. The list shows the names in alphabetical order,
// which fixes rows 1 and 2.
TEST_F(UnpackDialogTest, DamagedArchivesAndNamesThatRouteNowhereAreNamed) {
  sv::MessageService& messages = sv::MessageService::instance();
  const std::string bytes = svtest::readAll(lzh_ / "h020105.lzh");
  { std::ofstream(lzh_ / "h990101.lzh", std::ios::binary) << bytes.substr(0, bytes.size() / 2); }
  fs::copy_file(lzh_ / "h020105.lzh", lzh_ / "z020105.lzh");
  sv::frmLzh dialog(state_, profile_.folder());
  ASSERT_EQ(files(dialog), (QStringList{"h020105.lzh", "h990101.lzh", "z020105.lzh"}));

  dialog.fileList()->setCurrentRow(1);
  dialog.unpackSelected();
  EXPECT_TRUE(messages.lastText().startsWith("h990101.lzh を解凍できません。ファイルが壊れているか、途中までしか"
                                             "ありません。\r\n理由: "))
      << messages.lastText().toStdString();
  EXPECT_EQ(messages.shown().back().icon, sv::MsgIcon::Warning);

  dialog.fileList()->setCurrentRow(2);
  dialog.unpackSelected();
  EXPECT_EQ(messages.lastText(),
            "z020105.lzh は解凍しませんでした。\r\nこのファイル名からは解凍先のフォルダが決まりません。");
}

TEST_F(UnpackDialogTest, ADriveThatIsGoneAsksForTheDisk) {
  sv::frmLzh dialog(state_, profile_.folder());
  // A path that does not exist stands for a drive without a disk; the message comes with the error
  // icon.
  dialog.setDrive(QString::fromStdString((profile_.path() / "no-such-drive").string()));
  EXPECT_EQ(sv::MessageService::instance().lastText(), "ＦＤをセットしてください");
  EXPECT_EQ(sv::MessageService::instance().shown().back().icon, sv::MsgIcon::Error);
}

TEST(WindowTitles, DialogsAndMessageBoxesAreWideEnoughForTheirCaption) {
  svtest::TempFolder profile("titles");
  sv::AppState state;
  // The startup settings are applied first; the message box below uses the AppTitle they leave in
  // the state.
  state.applyStartupSettings();
  sv::MemorySecretStore secrets;
  sv::frmSettei settings(state, profile.folder(), &secrets);
  sv::frmLzh unpack(state, profile.folder());
  for (QWidget* w : std::initializer_list<QWidget*>{&settings, &unpack})
    EXPECT_GE(w->width(), sv::titleFitWidth(w->windowTitle())) << w->windowTitle().toStdString();

  // A message box with a short text is widened to its caption (the application title).
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(state.AppTitle), "File Err", QMessageBox::Ok);
  const int before = box.sizeHint().width();
  // fitTitle widens a box whose short text would leave the caption cut.
  sv::fitTitle(box);
  EXPECT_GE(box.sizeHint().width(), sv::titleFitWidth(box.windowTitle()));
  EXPECT_GT(box.sizeHint().width(), before);
}

// A window opens where it was stored, unless that place is on no screen (a
// larger or a second screen that is gone): then it opens on the primary one.
TEST(WindowPosition, APositionOnNoScreenOpensOnThePrimaryScreen) {
  QWidget w;
  w.resize(200, 100);
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // The stored values are top then left, in twips, so the window moves to (twips(3000),
  // twips(1500)).
  sv::moveToStoredPosition(&w, 1500, 3000);
  EXPECT_EQ(w.pos(), QPoint(sv::twips(3000), sv::twips(1500)));
  // A place far past any screen is replaced by one inside the primary screen's available area.
  sv::moveToStoredPosition(&w, 300000, 400000);
  EXPECT_TRUE(room.contains(QRect(w.pos(), w.size()))) << w.pos().x() << "," << w.pos().y();
}

// A stored position wins over the opener; none stored: centred over it.
TEST(WindowPosition, AStoredPositionWinsOverTheOpener) {
  QWidget opener;
  opener.setGeometry(100, 120, 400, 300);
  opener.show();
  QWidget stored, fresh;
  for (QWidget* w : {&stored, &fresh}) w->resize(200, 100);
  sv::moveToStoredPosition(&stored, 1500, 3000);
  // A stored position of 0, 0 counts as none stored.
  sv::moveToStoredPosition(&fresh, 0, 0);
  for (QWidget* w : {&stored, &fresh}) {
    sv::setOpener(w, &opener);
    w->show();
  }
  EXPECT_EQ(stored.pos(), QPoint(sv::twips(3000), sv::twips(1500)));
  // Centring allows for one pixel of rounding.
  EXPECT_NEAR(fresh.frameGeometry().center().x(), opener.frameGeometry().center().x(), 1);
  EXPECT_NEAR(fresh.frameGeometry().center().y(), opener.frameGeometry().center().y(), 1);
}
