// Result entry records: finishing status, odds, time, corners and the runner
// rows of the results view in finishing order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RecordFixture.h"
#include "results/ResultRows.h"
#include "results/records/TavSei2.h"
#include "support/TempPath.h"

namespace sv {
namespace {

using test::RecordBuilder;

// Each test starts from a fresh buffer of the full record length, so only the offsets a test puts
// carry data.
RecordBuilder entry() {
  return RecordBuilder(tavSei2::kRecordLength);
}

TEST(TavSei2, StatusTexts) {
  struct Case {
    const char* status;
    const char* ijo;
    const char* kakutei;
    const char* nyusen;
  };
  // The first five cases set an abnormality code at offset 280, so both status texts come out as
  // words. The last case has a blank abnormality and is a normal run whose placings come from
  // offsets 274 and 278.
  const Case cases[] = {
      {"00", "3", "除外", "除外"}, {"35", "2", "除外", "除外"}, {"31", "4", "落馬", "落馬"},
      {"33", "4", "中止", "中止"}, {"34", "1", "取消", "取消"}, {"12", " ", "05", "06"},
  };
  for (const auto& c : cases) {
    auto b = entry();
    b.put(274, "05").put(276, c.status).put(278, "06").put(280, c.ijo).put(282, "1345");
    tavSei2 r(b.bytes());
    EXPECT_EQ(r.SeiKakutei(), c.kakutei) << c.status;
    EXPECT_EQ(r.SeiNyusen(), c.nyusen) << c.status;
    RunnerRow row = runnerRow(r);
    // A blank abnormality character at offset 280 selects the normal branch.
    if (std::string(c.ijo) == " ") {
      EXPECT_EQ(row[10], "5");  // a normal run shows its placing as a number
      EXPECT_EQ(row[11], "6");
      EXPECT_EQ(r.SeiTime(), "1345");
    } else {
      EXPECT_EQ(row[10], c.kakutei);
      EXPECT_EQ(row[11], c.nyusen);
      EXPECT_EQ(r.SeiTime(), r.SeiIjo());  // the abnormality stands in for the time
    }
  }
  // Only the abnormality "4" is set and no time is written, yet SeiTime returns the stopped text,
  // so that text depends on the abnormality alone.
  auto b = entry();
  b.put(280, "4");
  EXPECT_EQ(tavSei2(b.bytes()).SeiTime(), "競走中止");
}

TEST(TavSei2, OddsTimeAndWeightTexts) {
  struct Case {
    const char* odds;
    const char* text;
  };
  // Odds are five digits in tenths, right-aligned to six characters with the point inserted:
  // "00123" is 12.3, shown as "  12.3". Blank or all-zero odds give the no-odds text.
  const Case odds[] = {
      {"     ", "ﾄﾘｹｼ"}, {"00000", "ﾄﾘｹｼ"}, {"00123", "  12.3"}, {"01234", " 123.4"}, {"10005", "1000.5"}};
  for (const auto& c : odds) {
    auto b = entry();
    b.put(269, c.odds);
    EXPECT_EQ(tavSei2(b.bytes()).SeiOdds(), c.text) << c.odds;
  }
  auto b = entry();
  b.put(282, "0598").put(150, "570").put(67, "04").put(289, "005").put(292, "358").put(295, "341");
  tavSei2 r(b.bytes());
  // The four-digit time loses only its leading zero.
  EXPECT_EQ(r.SeiTime(), " 598");
  // Weight "570" drops its ".0" to give "57", while "575" below keeps "57.5". The time difference
  // "005" keeps a two-digit whole part, as "00.5".
  EXPECT_EQ(r.Kinryo(), "57");
  EXPECT_EQ(r.Age(), "4");
  EXPECT_EQ(r.SeiTimesa(), "00.5");
  // Column 13 joins the two three-digit sectional times at offsets 292 and 295, each read in
  // tenths.
  EXPECT_EQ(runnerRow(r)[13], "35.8-34.1");
  b.put(150, "575").put(67, "10");
  EXPECT_EQ(tavSei2(b.bytes()).Kinryo(), "57.5");
  EXPECT_EQ(tavSei2(b.bytes()).Age(), "10");
  b.put(150, "   ");
  EXPECT_EQ(tavSei2(b.bytes()).Kinryo(), "  . ");  // blank fields stay blank, unchecked
}

TEST(TavSei2, CornerPositions) {
  struct Case {
    const char* stored;
    const char* text;
  };
  // A stored tens digit of 4, 5 or 6 marks the ﾌﾘ form, and that digit minus 4 becomes the tens of
  // the position. So "52" gives 12 and "61" gives 21. Other values only lose a leading zero, and
  // blanks pass through.
  const Case cases[] = {{"03", "3"},    {"00", "0"},  {"43", "3ﾌﾘ"}, {"52", "12ﾌﾘ"},
                        {"61", "21ﾌﾘ"}, {"12", "12"}, {"  ", "  "}};
  for (const auto& c : cases) {
    auto b = entry();
    b.put(304, c.stored);
    EXPECT_EQ(tavSei2(b.bytes()).SeiTukaNo(4), c.text) << c.stored;
  }
  auto b = entry();
  // Corners are two characters each from offset 300, the fourth at 304, and SeiTuka joins them
  // with hyphens.
  b.put(300, "030302");
  EXPECT_EQ(tavSei2(b.bytes()).SeiTuka(), "03-03-02");
  // Corner 5, and index 8 of ChokyoHaron, are past the end and return empty text instead of
  // failing.
  EXPECT_EQ(tavSei2(b.bytes()).SeiTukaNo(5), "");
  EXPECT_EQ(tavSei2(b.bytes()).ChokyoHaron(8), "");
}

tavSei2 runner(int horse, const char* placing, const char* status, const char* ijo) {
  auto b = entry();
  // Pads the horse number to two digits, so 3 and 10 both fill the field at offset 23.
  std::string h = (horse < 10 ? "0" : "") + std::to_string(horse);
  // The confirmed and first-past placings get the same value, so the order does not depend on
  // which one is sorted.
  b.put(22, "1")
      .put(23, h)
      .put(34, "ウマ" + h)
      .put(274, placing)
      .put(276, status)
      .put(278, placing)
      .put(280, ijo);
  return tavSei2(b.bytes());
}

TEST(RunnerRows, FinishingOrderWithDeadHeatAndNonFinishers) {
  // Placings 03, 00, 01, 00, 01, 10, with runners 2 and 4 not finishing. Runner 4 (status 33) ends
  // ahead of runner 2 (status 34), so the non-finishers are not left in record order.
  std::vector<tavSei2> runners = {runner(1, "03", "12", " "), runner(2, "00", "34", "1"),
                                  runner(3, "01", "12", " "), runner(4, "00", "33", "4"),
                                  runner(5, "01", "12", " "), runner(6, "10", "12", " ")};
  auto rows = runnerRows(runners);
  std::vector<std::string> order, placing;
  for (const auto& r : rows) {
    order.push_back(r[1]);
    placing.push_back(r[10]);
  }
  // Dead heat winners keep their record order; numbers by value (10 after 3); texts last.
  EXPECT_EQ(order, (std::vector<std::string>{"3", "5", "1", "6", "4", "2"}));
  EXPECT_EQ(placing, (std::vector<std::string>{"1", "1", "3", "10", "中止", "取消"}));
  // The full-width katakana name comes back half-width in column 2, and column 17 repeats it.
  EXPECT_EQ(rows[0][2], "ｳﾏ03");
  EXPECT_EQ(rows[0][17], rows[0][2]);
}

TEST(RunnerRows, LoadedRaceNeverReadsPastTheRunnerTable) {
  const auto dir = svtest::freshTempFolder("sv_test_result_race");
  {
    std::ofstream se1(dir / "東京20020303.se1", std::ios::binary);
    // Each race record is 2754 characters, with the race number at offset 10 and the field size at
    // 365. Each runner record is 472 characters, with horse numbers 11 to 53 at offset 23.
    RecordBuilder r1(2754), r2(2754);
    r1.put(10, "01").put(365, "03");
    r2.put(10, "02").put(365, "40");  // a field size no table holds
    se1 << r1.line() << r2.line();
    std::ofstream se2(dir / "東京20020303.se2", std::ios::binary);
    // 43 runner records are written: 3 for race 1 and 40 for race 2. The file holds all 40, so the
    // 18 rows of race 2 come from the table limit and not from the file running out.
    for (int n = 1; n <= 43; ++n) se2 << RecordBuilder(472).put(23, std::to_string(10 + n)).line();
  }
  auto first = loadResultRace(dir.string() + "/", "東京20020303", 1);
  ASSERT_TRUE(first.filesFound);
  ASSERT_EQ(first.runners.size(), 3u);
  EXPECT_EQ(first.runners[0].Uma(), "11");  // race 1 starts at record 1

  auto second = loadResultRace(dir.string() + "/", "東京20020303", 2);
  EXPECT_EQ(second.fieldSize, 40);
  // The field size of 40 is reported as read, but only 18 runner rows are taken, and no error is
  // recorded for it.
  ASSERT_EQ(second.runners.size(), 18u);
  EXPECT_EQ(second.runners[0].Uma(), "14");  // after the 3 runners of race 1
  EXPECT_TRUE(second.errors.empty());

  // Race 0, the race just past the last, and a far-off number each give the same error 9 text
  // naming the meeting's 2 races, with no runners.
  for (int beyond : {0, 3, 99}) {
    auto none = loadResultRace(dir.string() + "/", "東京20020303", beyond);
    EXPECT_EQ(none.errors.message("成績 ERR "),
              "成績 ERR 9 Subscript out of range (race " + std::to_string(beyond) + "; the meeting has 2)");
    EXPECT_TRUE(none.runners.empty());
  }

  // A meeting with no files is not an error: filesFound is false and the error list stays empty.
  auto missing = loadResultRace(dir.string() + "/", "中山20020303", 1);
  EXPECT_FALSE(missing.filesFound);
  EXPECT_TRUE(missing.errors.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sv
