/*
 * Tests saving a bet list to a .bet file: the exact CP932 bytes, the per-day numbering of file
 * names, the refusals that keep the list, and date parsing. Each test works in its own fresh
 * temporary folder, and names() lists what is left in it, so the tests can check that refused or
 * failed saves leave no file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "betting/BetFile.h"
#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "support/WriteFailure.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

class BetFileTest : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so parallel runs and tests do not
  // share files, and leftovers from an earlier run are removed first.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("sv-betfile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string folder() const { return folder_.string() + "/"; }

  // addKaime takes the default stake current at the time of the call, so each bet gets the stake
  // set just before it.
  static void fill(BetList& list) {
    list.setDefaultStake("500");
    list.addKaime("東京", "11", "馬連", "9", "3", "12.3", "東京11R 天皇賞");
    list.setDefaultStake("1000");
    list.addKaime("東京", "11", "単勝", "7", "", "2.1", "東京11R 天皇賞");
    list.setDefaultStake("200");
    list.addKaime("東京", "12", "ﾜｲﾄﾞ", "12", "3", "3.4-5.6", "東京12R 最終");
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path folder_;
};

// A header with the race's other text comes before each race's rows, and a separator ends the
// file. The 馬連 pair 9,3 is written in ascending order as 03-09.
const char* const kExpectedLines[] = {
    "",
    " ======================================",
    "    東京11R 天皇賞",
    " ======================================",
    " 11R  馬連 03-09           12.3     500",
    " 11R  単勝     7            2.1    1000",
    "",
    " ======================================",
    "    東京12R 最終",
    " ======================================",
    " 12R  ﾜｲﾄﾞ 03-12        3.4-5.6     200",
    " ======================================",
};

TEST_F(BetFileTest, ThreeBetsOfTwoRacesWrittenExactly) {
  BetList list;
  fill(list);
  // The name is the date as yymmdd plus a two-digit sequence number, starting at 01; a successful
  // save empties the list.
  SaveBetFileResult r = saveBetFile(list, folder(), "2002/03/02");
  ASSERT_EQ(r.status, SaveBetFileResult::Status::Saved);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(r.fileName, "02030201.bet");
  EXPECT_TRUE(list.empty());

  std::string expected;
  // Every line ends with CR LF, including the last one.
  for (const char* line : kExpectedLines) expected += utf8ToCp932(line) + "\r\n";
  auto bytes = readFileBytes(folder_ / "02030201.bet");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, expected);
  // Shift-JIS on disk: half-width katakana one byte each, kanji two.
  EXPECT_NE(bytes->find(" 12R  \xDC\xB2\xC4\xDE 03-12"), std::string::npos);
  EXPECT_NE(bytes->find(" 11R  \x94\x6E\x98\x41 03-09"), std::string::npos);
}

TEST_F(BetFileTest, NoHeaderBeforeFirstRowsWithoutOtherText) {
  BetList list;
  list.setDefaultStake("100");
  list.addKaime("中山", "1", "複勝", "5", "", "1.2-1.5", "");
  list.addKaime("中山", "1", "枠連", "1", "1", "8.8", "");
  EXPECT_EQ(betFileLines(list.rows()), (std::vector<std::string>{
                                           "  1R  複勝     5        1.2-1.5     100",
                                           "  1R  枠連 01-01            8.8     100",
                                           " ======================================",
                                       }));
}

// The first save of the day gets 01 and the second gets 02.
TEST_F(BetFileTest, SavesOfOneDayAreNumberedAndNeverOverwritten) {
  for (int i = 0; i < 2; ++i) {
    BetList list;
    fill(list);
    EXPECT_EQ(saveBetFile(list, folder(), "2002/03/02").fileName, i == 0 ? "02030201.bet" : "02030202.bet");
  }
  // Other days and names of another length do not count.
  writeFileAtomic(folder_ / "02030301.bet", "x");
  writeFileAtomic(folder_ / "0203020.bet", "x");
  writeFileAtomic(folder_ / "020302001.bet", "x");
  // A gap: 04 exists, 03 does not; three files count, so 04 would be next but is taken.
  writeFileAtomic(folder_ / "02030204.BET", "keep");
  BetList list;
  fill(list);
  SaveBetFileResult r = saveBetFile(list, folder(), "2002/03/02");
  EXPECT_EQ(r.fileName, "02030205.bet");
  EXPECT_EQ(*readFileBytes(folder_ / "02030204.BET"), "keep");
  // Now 01, 02, 04 and 05 exist, so four files count and 05 is taken, giving 06; March 4 has no
  // files and starts at 01.
  EXPECT_EQ(nextBetFileName(folder(), BetDate{2002, 3, 2}), "02030206.bet");
  EXPECT_EQ(nextBetFileName(folder(), BetDate{2002, 3, 4}), "02030401.bet");
}

TEST_F(BetFileTest, RefusalsLeaveTheListAsItWas) {
  BetList list;
  fill(list);

  // A folder that does not exist is refused before anything is written, and the message is the
  // folder path followed by CR LF.
  SaveBetFileResult missing = saveBetFile(list, folder() + "nowhere/", "2002/03/02");
  EXPECT_EQ(missing.status, SaveBetFileResult::Status::FolderMissing);
  ASSERT_TRUE(missing.message);
  EXPECT_EQ(missing.message->text, folder() + "nowhere/\r\n フォルダが見つかりません");
  EXPECT_EQ(missing.message->icon, BetMessage::Icon::Warning);

  // Text that parses as no date is refused with an error icon rather than a warning.
  SaveBetFileResult noDate = saveBetFile(list, folder(), "BETﾌｧｲﾙ");
  EXPECT_EQ(noDate.status, SaveBetFileResult::Status::NoDate);
  ASSERT_TRUE(noDate.message);
  EXPECT_EQ(noDate.message->text, "BETﾌｧｲﾙ ｴﾗｰ\r\nBETﾌｧｲﾙの日付を選んでください");
  EXPECT_EQ(noDate.message->icon, BetMessage::Icon::Error);

  EXPECT_EQ(list.size(), 3);
  EXPECT_TRUE(names().empty());

  BetList empty;
  // An empty list is refused without writing a file.
  EXPECT_EQ(saveBetFile(empty, folder(), "2002/03/02").status, SaveBetFileResult::Status::EmptyList);
  EXPECT_TRUE(names().empty());
}

TEST_F(BetFileTest, FailedWriteWarnsAndKeepsTheList) {
  BetList list;
  fill(list);
  SaveBetFileResult r;
  {
    // Writes fail only while failing is in scope, so the checks after the block run normally.
    sv::test::FailingWrites failing;
    r = saveBetFile(list, folder(), "2002/03/02");
  }
  EXPECT_EQ(r.status, SaveBetFileResult::Status::WriteFailed);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->icon, BetMessage::Icon::Warning);
  EXPECT_EQ(list.size(), 3);
  EXPECT_TRUE(names().empty());  // neither a bet file nor a temporary file stays
}

// Accepts slashed dates with or without zero padding, 年月日 forms in ASCII or full-width digits, and
// eight digits. It rejects text, impossible days such as February 30 and two-digit years.
TEST(BetDate, AcceptedForms) {
  EXPECT_EQ(parseBetDate("2002/03/02"), (BetDate{2002, 3, 2}));
  EXPECT_EQ(parseBetDate("2002/3/2"), (BetDate{2002, 3, 2}));
  EXPECT_EQ(parseBetDate("2002年03月02日"), (BetDate{2002, 3, 2}));
  EXPECT_EQ(parseBetDate("２００２年０３月０２日"), (BetDate{2002, 3, 2}));
  EXPECT_EQ(parseBetDate("20020302"), (BetDate{2002, 3, 2}));
  EXPECT_FALSE(parseBetDate("BETﾌｧｲﾙ"));
  EXPECT_FALSE(parseBetDate("2002/02/30"));
  EXPECT_FALSE(parseBetDate("02/03/02"));
  EXPECT_EQ(BetDate({2002, 3, 2}).yymmdd(), "020302");
  EXPECT_EQ(BetDate({2002, 3, 2}).yySlash(), "02/03/02");
}

}  // namespace
}  // namespace sv
