#include <gtest/gtest.h>

#include "PredictionTestUtil.h"
#include "core/AppState.h"
#include "prediction/popularity/Popularity.h"

namespace sv {
namespace {

using test::raceOdds;
using test::tenthsOf;

std::vector<int> horses(const WinPopularity& order) {
  return std::vector<int>(order.horse.begin() + 1, order.horse.end());
}

TEST(OddsTenths, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int tenths;
  } cases[] = {
      {"  12.3", 123}, {" 12.3 ", 123}, {"1000.0", 10000}, {"   1.2", 12}, {"5", 50}, {"2.55", 25},
      {"ﾄﾘｹｼ ", 0},    {"      ", 0},   {"", 0},           {"-", 0},       {"*", 0},  {"  .5", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(oddsTenths(c.text), c.tenths) << "'" << c.text << "'";
}

TEST(SortTanNinki, ScratchedRunnersComeLast) {
  SortWork work;
  WinPopularity order = SortTanNinki(tenthsOf({32, 0, 18}), 3, work);
  EXPECT_EQ(horses(order), (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(order.odds.size(), 4u);
  EXPECT_TRUE(order.odds[1].isNumber());
  EXPECT_DOUBLE_EQ(order.odds[1].number(), 1.8);
  EXPECT_DOUBLE_EQ(order.odds[2].number(), 3.2);
  EXPECT_EQ(order.odds[3].text(), "ﾄﾘｹｼ");
}

TEST(SortTanNinki, EqualOddsFollowTheSelectionSort) {
  SortWork work;
  // 5.0 2.0 5.0 2.0: the first pass swaps horse 1 to the back of the 2.0 pair,
  // so horse 3 comes before horse 1.
  EXPECT_EQ(horses(SortTanNinki(tenthsOf({50, 20, 50, 20}), 4, work)), (std::vector<int>{2, 4, 3, 1}));
  // A single favourite at horse 5 among equal odds moves horse 1 to rank 5.
  EXPECT_EQ(horses(SortTanNinki(tenthsOf({500, 500, 500, 500, 12, 500, 500}), 7, work)),
            (std::vector<int>{5, 2, 3, 4, 1, 6, 7}));
}

TEST(SortTanNinki, SharedFormNeedsLoadedOdds) {
  AppState state;
  state.TanNinkiUma = {0, 9};
  RaceOdds none;
  SortTanNinki(state, none, 3);
  EXPECT_EQ(state.TanNinkiUma, (std::vector<int>{0, 9}));  // left as it was

  RaceOdds odds = raceOdds(OddsSource::Pat, {32, 0, 18});
  SortTanNinki(state, odds, 3);
  EXPECT_EQ(state.TanNinkiUma, (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(state.TanNinkiOdds[3].text(), "ﾄﾘｹｼ");
}

TEST(WakNinkiSort, SumsOverTheOtherSevenBrackets) {
  RaceOdds odds = raceOdds(OddsSource::Tav, {20, 30, 40, 50, 60, 70, 80, 90});
  // Bracket b paired with m costs (b + m) units; bracket 8 has no odds at all.
  for (int a = 1; a <= 7; ++a)
    for (int b = a; b <= 7; ++b) test::setWakQuinella(odds, a, b, (a + b) * 10);
  SortWork work;
  work.set(1, 1, 42);
  std::vector<PairSum> ranking = WakNinkiSort(odds, work);
  ASSERT_EQ(ranking.size(), 8u);
  // Bracket 1: (1+2)+(1+3)+...+(1+7) = 6 + 27 = 33 units, plus 999 for 1-8.
  EXPECT_EQ(ranking[0], (PairSum{330 + kWakMissingTenths, 1}));
  EXPECT_EQ(ranking[7], (PairSum{7 * kWakMissingTenths, 8}));
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(work.number(2, r), ranking[r - 1].candidate);

  SortWork untouched;
  untouched.set(1, 1, 42);
  RaceOdds none;
  EXPECT_TRUE(WakNinkiSort(none, untouched).empty());
  EXPECT_EQ(untouched.number(1, 1), 42);
}

TEST(UmaNinkiSort, MissingPairsCountAsTheDefault) {
  RaceOdds odds = raceOdds(OddsSource::Pat, {20, 30, 40, 50});
  odds.quinellaLoaded = true;
  test::setQuinella(odds, 1, 2, 50);
  test::setQuinella(odds, 1, 3, 100);
  test::setQuinella(odds, 2, 3, 80);
  // Horse 4 has no pair odds: 3 x 9999. Horse 1: 5.0 + 10.0 + 9999.
  SortWork work;
  std::vector<PairSum> ranking = UmaNinkiSort(odds, 4, work);
  ASSERT_EQ(ranking.size(), 4u);
  EXPECT_EQ(ranking[0], (PairSum{130 + kUmaMissingTenths, 2}));
  EXPECT_EQ(ranking[1], (PairSum{150 + kUmaMissingTenths, 1}));
  EXPECT_EQ(ranking[2], (PairSum{180 + kUmaMissingTenths, 3}));
  EXPECT_EQ(ranking[3], (PairSum{3 * kUmaMissingTenths, 4}));

  odds.quinellaLoaded = false;  // PAT without the quinella file
  EXPECT_TRUE(UmaNinkiSort(odds, 4, work).empty());
}

}  // namespace
}  // namespace sv
