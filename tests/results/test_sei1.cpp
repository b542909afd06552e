// Result header records: identity texts, prize money, payouts of every kind,
// lap times, commentary headings and the runner index of a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RecordFixture.h"
#include "results/ResultRows.h"
#include "results/records/TavSei1.h"
#include "support/TempPath.h"

namespace sv {
namespace {

using test::RecordBuilder;

// A header record of blanks at full record length; each test writes only the fields it checks.
RecordBuilder header() {
  return RecordBuilder(tavSei1::kRecordLength);
}

TEST(TavSei1, IdentityAndConditions) {
  auto b = header();
  // Offsets 12 to 19 hold the date 2002 03 03, which Caption shows in two-digit form and
  // JraBabaDate in full.
  b.put(0, "04").put(6, "10").put(8, "12").put(10, "09").put(12, "2002").put(16, "03").put(18, "03");
  b.put(20, "02").put(29, "フェブラリーステークス").put(73, "0").put(100, "00004").put(115, "1");
  // 0800 reads " 800", with the leading zero turned into a blank so the width stays; 570 reads
  // 57.0, and the full-width horse name comes back half-width, padded to its field in Record.
  b.put(119, "0800")
      .put(132, "1322")
      .put(136, "ＡＢＣソング")
      .put(166, "570")
      .put(169, "武豊")
      .put(365, "16");
  tavSei1 s(b.bytes());
  EXPECT_EQ(s.Baba(), "東京");
  EXPECT_EQ(s.BabaNo(), "5");
  EXPECT_EQ(s.Kaiji(), "0");  // only the last character of "10"
  EXPECT_EQ(s.Nichi(), "2");
  EXPECT_EQ(s.RaceNo(), "9");
  EXPECT_EQ(s.Week(), "日");
  EXPECT_EQ(s.Kyori(), " 800");
  EXPECT_EQ(s.Class(), "G1");
  EXPECT_EQ(s.Caption(), "東京 02年 03月 03日 0回 2日");
  EXPECT_EQ(s.Label(), "フェブラリーステークス G1 芝  800");
  EXPECT_EQ(s.CouseRecKinryo(), "57.0");
  EXPECT_EQ(s.Record(), "1322　ABCｿﾝｸﾞ" + std::string(18, ' ') +
                            " 57.0 武豊  ");  // first 4 characters of the jockey field
  EXPECT_EQ(s.JraBabaDate(), "東京20020303");
  EXPECT_EQ(s.TosuCount(), 16);

  // Offset 73 held 0 above, which gave G1.
  b.put(73, " ");  // no grade: the class word stands in
  EXPECT_EQ(tavSei1(b.bytes()).Class(), "ｵｰﾌﾟﾝ");
}

// Prize fields are 9 digits wide and only the first five count: 012000000 gives 01200, shown as
// 1,200 right-aligned to six characters, and 000500000 gives 50. Slots 0 and 8 are outside the
// range that is read.
TEST(TavSei1, PrizeMoneyCountsFirstFiveCharacters) {
  auto b = header();
  b.put(287, "012000000").put(287 + 9, "000500000");
  tavSei1 s(b.bytes());
  EXPECT_EQ(s.Syokin(1), " 1,200");
  EXPECT_EQ(s.Syokin(2), "    50");
  EXPECT_EQ(s.Syokin(0), "");
  EXPECT_EQ(s.Syokin(8), "");
}

// A race with a dead heat for first: two win payouts, four place payouts,
// and bracket, quinella and wide slots some of which hold nothing.
RecordBuilder deadHeatPayouts() {
  auto b = header();
  // Win group: three 8-byte slots, each a 2-character horse number and a 6-digit payout; the blank
  // third slot reads empty.
  b.put(381, "03000240").put(389, "11000310").put(397, "        ");
  // Place group from 405 in 8-byte slots; the zeroed fourth slot reads empty.
  b.put(405, "03000120").put(413, "11000150").put(421, "07000420").put(429, "000000000");
  // Bracket group from 445: 10-byte slots holding the pair, a 6-digit payout and a 2-character
  // popularity; 36 reads 3-6.
  b.put(445, "36000880 4").put(455, "000000000 ");
  // Quinella group from 475: 14-byte slots holding two 2-digit horses, a 7-digit payout and a
  // 3-character popularity; 0001230 reads 1,230.
  b.put(475, "03110001230  2").put(489, "    0000000   ").put(503, "              ");
  // Wide group from 517 with the same 14-byte layout; slot 4 is blank.
  b.put(517, "03070004560  5").put(531, "07110012340 12").put(545, "03110000980  1");
  b.put(559, "              ");
  b.put(517 + 14 * 6, "01020009990  9");  // slot 7: a dead heat's seventh wide combination
  return b;
}

TEST(TavSei1, PayoutSlotsOfEveryKind) {
  tavSei1 s(deadHeatPayouts().bytes());
  EXPECT_EQ(s.Tan(1), "03");
  EXPECT_EQ(s.TanHaito(1), "240");
  EXPECT_EQ(s.TanHaito(2), "310");
  EXPECT_EQ(s.TanHaito(3), "");
  EXPECT_EQ(s.FukHaito(3), "420");
  EXPECT_EQ(s.WakRen(1), "3-6");
  EXPECT_EQ(s.WakHaito(1), "880");
  EXPECT_EQ(s.WakNinki(1), " 4");
  EXPECT_EQ(s.WakHaito(2), "");
  EXPECT_EQ(s.UmaRen(1), "03-11");
  EXPECT_EQ(s.UmaHaito(1), "1,230");
  EXPECT_EQ(s.UmaNinki(1), "  2");
  EXPECT_EQ(s.WideRen(2), "07-11");
  EXPECT_EQ(s.WideHaito(2), "12,340");
  EXPECT_EQ(s.WideHaito(7), "9,990");
}

TEST(TavSei1, PayoutsBlankOrZeroAreEmptyForBothWidths) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // Six-digit win payouts: all zeros or all blanks read empty, leading zeros drop, and thousands
  // get commas.
  const Case six[] = {{"000000", ""}, {"      ", ""}, {"000380", "380"}, {"012345", "12,345"}};
  for (const auto& c : six) {
    auto b = header();
    b.put(381 + 2, c.stored);
    EXPECT_EQ(tavSei1(b.bytes()).TanHaito(1), c.expected) << c.stored;
  }
  // Seven-digit quinella payouts, where blanks in front of zeros also read empty.
  const Case seven[] = {
      {"0000000", ""}, {"       ", ""}, {"   1230", "1,230"}, {"   0000", ""}, {"1234567", "1,234,567"}};
  for (const auto& c : seven) {
    auto b = header();
    b.put(475 + 4, c.stored);
    EXPECT_EQ(tavSei1(b.bytes()).UmaHaito(1), c.expected) << c.stored;
  }
}

// The offsets give the group sizes: 3 win, 5 place, 3 bracket, 3 quinella, 17 wide, 18 laps and 9
// commentary entries. Any index past its group, or below 1, reads empty.
TEST(TavSei1, SlotsOutsideTheirGroupsAreEmpty) {
  tavSei1 s(deadHeatPayouts().bytes());
  for (int i : {-1, 0}) {
    EXPECT_EQ(s.Tan(i), "");
    EXPECT_EQ(s.WideRen(i), "");
    EXPECT_EQ(s.LapTime(i), "");
    EXPECT_EQ(s.KeikaMidasi(i), "");
  }
  EXPECT_EQ(s.Tan(4), "");         // would read the place group
  EXPECT_EQ(s.FukHaito(6), "");    // would read the bracket group
  EXPECT_EQ(s.WakRen(4), "");      // would read the quinella group
  EXPECT_EQ(s.UmaHaito(4), "");    // would read the wide group
  EXPECT_EQ(s.WideHaito(18), "");  // would read the lap text
  EXPECT_EQ(s.LapTime(19), "");    // would read the commentary
  EXPECT_EQ(s.KeikaText(10), "");  // would read the post texts
  EXPECT_EQ(s.UmaInfo(29), "");    // would read the line end
}

TEST(TavSei1, PayoutRowsSkipEmptySlotsAndShowEveryWideSlot) {
  // Blank and zero slots are dropped and popularity is trimmed, while the wide rows run past the
  // blank fourth slot to slot 7.
  auto rows = payoutRows(tavSei1(deadHeatPayouts().bytes()));
  std::vector<PayoutRow> expected = {{"単勝", "03", "", "240"},         {"単勝", "11", "", "310"},
                                     {"複勝", "03", "", "120"},         {"複勝", "11", "", "150"},
                                     {"複勝", "07", "", "420"},         {"枠連", "3-6", "4", "880"},
                                     {"馬連", "03-11", "2", "1,230"},   {"ﾜｲﾄﾞ", "03-07", "5", "4,560"},
                                     {"ﾜｲﾄﾞ", "07-11", "12", "12,340"}, {"ﾜｲﾄﾞ", "03-11", "1", "980"},
                                     {"ﾜｲﾄﾞ", "01-02", "9", "9,990"}};
  EXPECT_EQ(rows, expected);
}

TEST(TavSei1, LapLineOfFlatAndJumpRaces) {
  auto flat = header();
  // A 0 at offset 25 gives the flat layout: 3-digit laps from 775, each shown with one decimal at
  // width four and joined by '-'; the 000 second lap is left out.
  flat.put(25, "0").put(775, "123000118");
  EXPECT_EQ(tavSei1(flat.bytes()).Lap(), "12.3- 11.8");
  EXPECT_EQ(tavSei1(flat.bytes()).LapTime(2), "");

  auto none = header();
  none.put(25, "0");
  EXPECT_EQ(tavSei1(none.bytes()).Lap(), "");

  // With 1 at offset 25, the line is the 20-byte text from 755 and the laps are not used.
  auto jump = header();
  jump.put(25, "1").put(755, "3200m 3:35.2").put(775, "123");
  EXPECT_EQ(tavSei1(jump.bytes()).Lap(), "3200m 3:35.2        ");
}

TEST(TavSei1, CommentaryHeadings) {
  struct Case {
    const char* lap;
    const char* place;
    const char* heading;
  };
  // Each case sets the lap byte and the two-byte place code; under lap 2 the place code alone
  // picks 4角 or 1週, and lap 9 gives no heading.
  const Case cases[] = {{"2", "04", "４角"},       {"2", "00", "１週"}, {"1", "  ", "逆"},
                        {"3", "99", "逆１週"},     {"4", "", "２週"},   {"0", "07", "水濠"},
                        {" ", "01", "スタンド前"}, {"5", "14", "３Ｆ"}, {"9", "15", ""}};
  for (const auto& c : cases) {
    auto b = header();
    // This is the third commentary entry: entries are 113 bytes from 829, holding a lap byte, a
    // place code and then the text.
    b.put(829 + 113 * 2, c.lap).put(829 + 113 * 2 + 1, c.place).put(829 + 113 * 2 + 3, "好スタート");
    tavSei1 s(b.bytes());
    EXPECT_EQ(s.KeikaMidasi(3), c.heading) << c.lap << "/" << c.place;
    EXPECT_EQ(s.KeikaText(3).substr(0, 15), "好スタート");
  }
}

TEST(TavSei1, RunnerIndexOfAFile) {
  const auto dir = svtest::freshTempFolder("sv_test_sei1_index");
  auto path = dir / "東京20020303.se1";
  {
    std::ofstream out(path, std::ios::binary);
    // Eight races, with race 4 having a blank field size.
    const char* sizes[] = {"16", "12", "14", "  ", "18", "10", "08", "09"};
    for (int k = 0; k < 8; ++k) {
      auto b = header();
      b.put(10, std::string(k + 1 < 10 ? "0" : "") + std::to_string(k + 1)).put(365, sizes[k]);
      out << b.line();
    }
  }
  // The index holds a zero entry and then one per race with the runners counted through that race:
  // 16, 28, 42, then 42 again for the blank; any entry past the end reads 0.
  auto index = tavSei1::Sei_Tosu(path);
  ASSERT_EQ(index.size(), 9u);
  EXPECT_EQ(seiRunnerEntry(index, 0).runners, 0);
  EXPECT_EQ(seiRunnerEntry(index, 1).runners, 16);
  EXPECT_EQ(seiRunnerEntry(index, 2).runners, 28);
  EXPECT_EQ(seiRunnerEntry(index, 3).runners, 42);
  EXPECT_EQ(seiRunnerEntry(index, 4).runners, 42);  // a blank field size adds nothing
  EXPECT_EQ(seiRunnerEntry(index, 8).raceNo, 8);
  EXPECT_EQ(seiRunnerEntry(index, 9).runners, 0);
  EXPECT_EQ(tavSei1::read(path, 3)->Tosu(), "14");
  // read counts records from 1 and gives nothing past the last one.
  EXPECT_FALSE(tavSei1::read(path, 9).has_value());

  EXPECT_EQ(tavSei1::Sei_Tosu(dir / "none.se1").size(), 1u);  // only the zero entry
  std::filesystem::remove_all(dir);
}

TEST(TavSei1, DefaultObjectReadsLikeAClearedBuffer) {
  tavSei1 s;
  // A default object reads as blanks: four blank characters for the course and empty payouts, so
  // it yields no payout rows.
  EXPECT_EQ(s.Baba(), "    ");
  EXPECT_EQ(s.Lap(), "");
  EXPECT_EQ(s.TanHaito(1), "");
  EXPECT_TRUE(payoutRows(s).empty());
}

}  // namespace
}  // namespace sv
