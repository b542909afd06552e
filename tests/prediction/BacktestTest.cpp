// The backtest of the main prediction, checked by hand on four real races of
// the committed excerpt, and on the whole excerpt against its own pieces.
#include <gtest/gtest.h>

#include <string>

#include "prediction/backtest/Backtest.h"
#include "prediction/pattern/OddsPattern.h"

namespace sv {
namespace {

HistoryRace row(const std::string& text) {
  HistoryRace race;
  EXPECT_EQ(ParseHistoryRow(text, race), "") << text;
  return race;
}

HorsePairs pairs(std::initializer_list<std::array<int, 2>> list) {
  return HorsePairs(list);
}

const BacktestLine& line(const BacktestResult& r, const std::string& verdict) {
  for (std::size_t i = 0; i < kVerdictOrder.size(); ++i)
    if (verdict == kVerdictOrder[i]) return r.byVerdict[i];
  return r.other;
}

BetTally tally(long long races, long long hit, long long tickets, long long paid) {
  return BetTally{races, hit, tickets, paid};
}

// Four races written out by hand. Popularity order = horses by ascending win
// odds; the table rows they use are checked first, since a regenerated table
// may change them.
TEST(Backtest, HandCheckedSliceOfTheExcerpt) {
  ASSERT_EQ(LookupOddsPattern(160309), "0102031A031021012順当");
  ASSERT_EQ(LookupOddsPattern(80205), "0102051C044018018順当");
  ASSERT_EQ(LookupOddsPattern(70405), "0102031C030026019見送");
  ASSERT_EQ(LookupOddsPattern(140609), "0102031A025017013順当");
  Backtest bt;

  // A. 16 runners, order 12 4 6 5 15 16 2 7 9 …, key 160309. Favourite at
  // 31 % (26..39): the axes turn to rank 2 (horse 4) and rank 1 (horse 12);
  // level 1: partners from rank 1, i.e. 6 5 15 16 2 7. Quinella 4-6 paid 610.
  bt.add(
      row("2020-02-16,08,2,6,2,ダ,1200,16,53.0 28.6 221.5 2.7 16.1 6.6 28.8 92.3 34.1 129.2 210.5 2.5 581.9 "
          "45.5 16.5 17.7,4,6,16,4:270,2-3:510,4-6:610,4-6:310 4-16:1030 6-16:1680"));
  EXPECT_EQ(bt.lastPairs(), pairs({{4, 12}, {4, 6}, {4, 5}, {4, 15}, {6, 12}, {5, 12}, {12, 15}, {5, 6}}));
  // Top five (12 4 6 5 15) also holds 4-6; the favourite rule (12 with ranks 2..9) does not.

  // B. 8 runners, order 1 8 7 5 3 4 6 2, key 80205: favourite at 44 % keeps
  // the axes 1 and 8; partners 7 5 3 4 6 2. Dead heat for second: 1-3 paid
  // 350 and 1-4 paid 480; the prediction holds 1-3 only.
  bt.add(
      row("2019-11-24,08,5,8,7,芝,2000,8,1.9 144.6 7.7 9.9 7.2 113.3 7.1 4.7,1,3/4,,1:190,,1-3:350 1-4:480,"
          "1-3:270 1-4:380 3-4:660"));
  EXPECT_EQ(bt.lastPairs(), pairs({{1, 8}, {1, 7}, {1, 5}, {1, 3}, {7, 8}, {5, 8}, {3, 8}, {5, 7}}));
  // Top five: the same eight pairs. Favourite rule: 1 with 8 7 5 3 4 6 2
  // (seven tickets in an eight-runner field) holds both 1-3 and 1-4: 830.

  // C. 7 runners, order 7 5 3 4 2 1 6, key 70405 (見送): favourite at 30 %
  // turns the axes to 5 and 7; partners 3 4 2 1 6. Quinella 5-7 paid 430.
  bt.add(row("2020-02-16,08,2,6,9,芝,1600,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,5-7:430,5-7:190"));
  EXPECT_EQ(bt.lastPairs(), pairs({{5, 7}, {3, 5}, {4, 5}, {2, 5}, {3, 7}, {4, 7}, {2, 7}, {3, 4}}));
  // Top five (7 5 3 4 2) and favourite rule (7 with six others) both hold 5-7.

  // D. 15 runners, horse 3 scratched (N = 14), order 9 10 7 2 14 12 1 6 4 …,
  // key 140609: favourite at 25 % (1..25) is dropped from the axes, which
  // become ranks 2 and 3 (horses 10 and 7); partners from rank 1: 9 2 14 12 1 6.
  // Dead heat for second: 1-15 and 7-15 won; no rule holds either.
  bt.add(
      row("2021-10-23,04,5,5,11,ダ,1200,15,13.7 10.6 - 31.0 78.1 14.1 4.8 33.7 3.6 4.4 98.0 12.2 40.3 12.0 "
          "31.5,15,1/7,,15:3150,1-8:2970 4-8:1110,1-15:11130 7-15:5060,1-15:6450"));
  EXPECT_EQ(bt.lastPairs(), pairs({{7, 10}, {9, 10}, {2, 10}, {10, 14}, {7, 9}, {2, 7}, {7, 14}, {2, 9}}));

  const BacktestResult& r = bt.result();
  // 順当 = A, B, D: 24 tickets, 610 + 350 paid in two races.
  EXPECT_EQ(line(r, "順当").hon, tally(3, 2, 24, 960));
  EXPECT_EQ(line(r, "順当").topFive, tally(3, 2, 24, 960));
  EXPECT_EQ(line(r, "順当").favourite, tally(3, 1, 23, 830));
  // 見送 = C.
  EXPECT_EQ(line(r, "見送").hon, tally(1, 1, 8, 430));
  EXPECT_EQ(line(r, "見送").favourite, tally(1, 1, 6, 430));
  EXPECT_EQ(r.played().hon, tally(3, 2, 24, 960));
  EXPECT_EQ(r.total().hon, tally(4, 3, 32, 1390));
  EXPECT_EQ(r.total().topFive, tally(4, 3, 32, 1390));
  EXPECT_EQ(r.total().favourite, tally(4, 2, 29, 1260));
  EXPECT_EQ(r.unpredicted, 0);

  // 960 / 2400 = 40.0 %, 2 of 3 races = 66.7 %; 430 / 800 = 53.75 %;
  // 1390 / 3200 = 43.4 %; favourite 1260 / 2900 = 43.4 %, 2 of 4 = 50.0 %.
  const std::vector<std::string> report = BacktestReport(r);
  ASSERT_EQ(report.size(), 5u);
  EXPECT_EQ(report[0],
            "verdict\traces\thit%\treturn%\ttop5_hit%\ttop5_return%\tfavourite_hit%\tfavourite_return%");
  EXPECT_EQ(report[1], "順当\t3\t66.7\t40.0\t66.7\t40.0\t33.3\t36.1");
  EXPECT_EQ(report[2], "見送\t1\t100.0\t53.8\t100.0\t53.8\t100.0\t71.7");
  EXPECT_EQ(report[3], "見送以外\t3\t66.7\t40.0\t66.7\t40.0\t33.3\t36.1");
  EXPECT_EQ(report[4], "合計\t4\t75.0\t43.4\t75.0\t43.4\t50.0\t43.4");
}

TEST(Backtest, RaceWithoutTwoPricedHorsesIsCountedNotPredicted) {
  Backtest bt;
  bt.add(row("2019-02-17,08,1,6,12,芝,1800,3,- 2.5 -,2,1,,2:250,,1-2:150,"));
  EXPECT_EQ(bt.result().unpredicted, 1);
  EXPECT_EQ(bt.result().total().hon.races, 0);
  EXPECT_TRUE(bt.lastPairs().empty());
}

TEST(Backtest, BaselinesNeverNameHorsesWithoutOdds) {
  // Three priced horses in a field of five: the rules keep to ranks 1..3.
  HistoryRace race = row("2019-02-17,08,1,6,12,芝,1800,5,3.0 - 2.0 - 5.0,3,1,5,3:200,,1-3:300,");
  SortWork work;
  const WinPopularity order = SortTanNinki(race.winTenths, race.runners, work);
  EXPECT_EQ(topFivePairs(order, 3), pairs({{1, 3}, {3, 5}, {1, 5}}));
  EXPECT_EQ(favouritePairs(order, 3), pairs({{1, 3}, {3, 5}}));
  EXPECT_EQ(scorePairs(race, favouritePairs(order, 3)), tally(1, 1, 2, 300));
}

TEST(Backtest, DateRangeIsInclusiveAndOpenWhenEmpty) {
  HistoryRace race;
  race.date = "2020-02-16";
  EXPECT_TRUE(inDateRange(race, "", ""));
  EXPECT_TRUE(inDateRange(race, "2020-02-16", "2020-02-16"));
  EXPECT_FALSE(inDateRange(race, "2020-02-17", ""));
  EXPECT_FALSE(inDateRange(race, "", "2020-02-15"));
}

TEST(Backtest, WholeExcerptAddsUpOverTheVerdicts) {
  const RaceHistory h = ReadRaceHistory(std::string(SORVANTA_TEST_DATA) + "/history/jra-excerpt.csv");
  ASSERT_EQ(h.races.size(), 266u);
  Backtest bt;
  long long tickets = 0, paid = 0;
  for (const HistoryRace& race : h.races) {
    bt.add(race);
    for (const auto& p : bt.lastPairs()) {
      ++tickets;
      paid += race.quinellaPaid(p[0], p[1]);
    }
    EXPECT_LE(bt.lastPairs().size(), 8u);
  }
  const BacktestResult& r = bt.result();
  EXPECT_EQ(r.total().hon.races, 266);
  EXPECT_EQ(r.total().hon.tickets, tickets);
  EXPECT_EQ(r.total().hon.paidYen, paid);
  EXPECT_EQ(r.played().hon.races + line(r, "見送").hon.races, 266);
  EXPECT_EQ(r.other.hon.races, 0);
}

}  // namespace
}  // namespace sv
