// Stake box and keypad rules, date box, year box and the folders the
// settings dialog shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Keypad.h"
#include "core/MainWindowRules.h"

namespace fs = std::filesystem;
using sv::StakeBox;

// Three or more characters always give a value; the last two digits become "00" ("12345" gives
// "12300"), and unusable text falls back to "100".
TEST(StakeBox, NormaliseForcesHundreds) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: left alone
  } cases[] = {
      {"", nullptr},      {"1", nullptr},  {"12", nullptr},       {"123", "100"},
      {"12345", "12300"}, {"500", "500"},  {"999999", "999900"},  {"1000000", "100"},
      {"abc", "100"},     {"0099", "100"}, {"１２３４５", "100"},  // full-width is no number
      {"7a00", "700"},    {"-500", "100"}, {"5300", "5300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto got = StakeBox::normalise(c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.out);
    }
  }
}

// Normalising a result again must return the same text, so a box whose text has already been
// normalised is left unchanged.
TEST(StakeBox, NormalisedTextIsStable) {
  for (const char* text : {"12345", "100", "999999", "xyz12"}) {
    auto once = StakeBox::normalise(text);
    ASSERT_TRUE(once);
    EXPECT_EQ(StakeBox::normalise(*once), once) << text;
  }
}

// A digit in an empty box gives that digit plus "00". Later digits go in before the trailing "00":
// "500" then 3 gives "5300". At six characters every key beeps and leaves the text unchanged. Zero
// in an empty box beeps.
TEST(StakeBox, KeypadSequences) {
  struct Step {
    char key;  // '0'..'9', or 'C'
    const char* expect;
    bool beep;
  };
  // One run of keys from an empty box, each step checked.
  const Step run[] = {
      {'5', "500", false},   {'3', "5300", false},  {'0', "53000", false}, {'2', "530200", false},
      {'4', "530200", true}, {'0', "530200", true}, {'C', "", false},      {'0', "", true},
      {'9', "900", false},   {'0', "9000", false},
  };
  std::string text;
  for (const Step& s : run) {
    SCOPED_TRACE(std::string(1, s.key) + " -> " + s.expect);
    sv::KeypadResult r = s.key == 'C'   ? StakeBox::pressClear()
                         : s.key == '0' ? StakeBox::pressZero(text)
                                        : StakeBox::pressDigit(text, s.key - '0');
    EXPECT_EQ(r.text, s.expect);
    EXPECT_EQ(r.beep, s.beep);
    // Each step starts from the previous step's text, so one bad expectation also shifts every
    // step after it.
    text = r.text;
  }
}

TEST(StakeBox, KeypadReadsTrimmedHalfWidthText) {
  // Blanks are trimmed and full-width digits are read as half-width: " ５００ " counts as "500", then
  // 3 gives "5300".
  EXPECT_EQ(StakeBox::pressDigit(" ５００ ", 3).text, "5300");
  EXPECT_EQ(StakeBox::pressZero("５００").text, "5000");
  EXPECT_EQ(StakeBox::pressDigit("12", 7).text, "700");  // two characters: a new stake
  // "999900" already has six characters, so one more digit only beeps.
  auto full = StakeBox::pressDigit("999900", 1);
  EXPECT_TRUE(full.beep);
  EXPECT_EQ(full.text, "999900");
}

TEST(MainWindowRules, DateBoxSpansThreeDaysBeforeToFourAfter) {
  // Index 0 is a fixed entry; indices 1 to 8 are dates from three days before to four days after.
  // In 2002, February has 28 days, so three days before 03/02 is 02/27.
  auto items = sv::dateBoxItems({2002, 3, 2});
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0], "BETﾌｧｲﾙ");
  EXPECT_EQ(items[1], "2002/02/27");
  EXPECT_EQ(items[4], "2002/03/02");
  EXPECT_EQ(items[8], "2002/03/06");
  // Across a year end.
  auto newYear = sv::dateBoxItems({2003, 1, 1});
  EXPECT_EQ(newYear[1], "2002/12/29");
  EXPECT_EQ(newYear[8], "2003/01/05");
  // Only date entries are searched: a date outside the range and the fixed first entry both give
  // -1.
  EXPECT_EQ(sv::dateBoxIndexOf(items, "2002/02/27"), 1);
  EXPECT_EQ(sv::dateBoxIndexOf(items, "2002/02/01"), -1);
  EXPECT_EQ(sv::dateBoxIndexOf(items, "BETﾌｧｲﾙ"), -1);
}

TEST(MainWindowRules, YearStepAndMeetingKey) {
  EXPECT_EQ(sv::steppedYear("2002", 1), "2003");
  EXPECT_EQ(sv::steppedYear("２００２", -1), "2001");
  // Full-width digits are accepted; empty text counts as 0, so stepping it by +1 gives "1".
  EXPECT_EQ(sv::steppedYear("", 1), "1");
  EXPECT_EQ(sv::meetingKeyOf("東京", "2002/03/02"), "東京20020302");
  EXPECT_EQ(sv::meetingKeyDate("東京20020302"), "2002/03/02");
  EXPECT_EQ(sv::meetingKeyDate("東京"), "");
}

TEST(MainWindowRules, StoredCoordinates) {
  // Negative coordinates are stored as 0, and fractions are rounded to the nearest whole number,
  // so 1234.6 gives 1235.
  EXPECT_EQ(sv::storedWindowCoordinate(-15), 0);
  EXPECT_EQ(sv::storedWindowCoordinate(0), 0);
  EXPECT_EQ(sv::storedWindowCoordinate(1234.6), 1235);
}

TEST(MainWindowRules, SettingsDialogShowsAnExistingFolderEvenWhenEmpty) {
  const fs::path root = fs::temp_directory_path() / ("sv_keypad_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "empty");
  fs::create_directories(root / "full");
  // One file goes into "full", so an existing folder is checked both with and without files in it.
  std::ofstream(root / "full" / "a.de1") << "x";
  const std::string profile = root.string() + "/";
  const std::string empty = (root / "empty").string() + "/";
  const std::string full = (root / "full").string() + "/";
  const std::string missing = (root / "missing").string() + "/";

  EXPECT_EQ(sv::settingsDialogFolder(1, empty, profile), empty);  // no file in it, still shown
  EXPECT_EQ(sv::settingsDialogFolder(1, full, profile), full);
  // A missing folder at index 1 falls back to the profile folder; at index 0, a missing or blank
  // entry gives the profile's "Lzh/" subfolder instead.
  EXPECT_EQ(sv::settingsDialogFolder(1, missing, profile), profile);
  EXPECT_EQ(sv::settingsDialogFolder(0, missing, profile), profile + "Lzh/");
  EXPECT_EQ(sv::settingsDialogFolder(0, "   ", profile), profile + "Lzh/");
  EXPECT_EQ(sv::settingsDialogFolder(3, "", profile), profile);
  fs::remove_all(root);
}

TEST(MainWindowRules, FolderTexts) {
  EXPECT_EQ(sv::missingFolderQuestion("/d/x/"),
            "/d/x/フォルダが見つかりません\r\n/d/x/フォルダを作成しますか");
  EXPECT_EQ(sv::folderPickerPrompt("成績"), "成績のフォルダを選択してください。");
  EXPECT_EQ(sv::unstorableFolderWarning("/data/東京/ｿ/"), "");
  // The path with "é" gets a warning that starts with the path and CR LF; the Japanese path gets
  // none.
  EXPECT_EQ(sv::unstorableFolderWarning("/home/josé/"),
            "/home/josé/\r\nこのフォルダ名には設定ファイルに保存できない文字が含まれています。"
            "別のフォルダを選択してください。");
  // A trailing slash is added only when it is missing; "" and "/" both give an empty text.
  EXPECT_EQ(sv::pickedFolderText("/data/den"), "/data/den/");
  EXPECT_EQ(sv::pickedFolderText("/data/den/"), "/data/den/");
  EXPECT_EQ(sv::pickedFolderText(""), "");
  EXPECT_EQ(sv::pickedFolderText("/"), "");
}
