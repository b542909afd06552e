// The long-shot prediction on races worked by hand.
//   NinkiFuk = |W − F|, NinkiRen = |pair rank − W|, AtPoint = their sum;
//   AtPoint rank = 1 + #{other unscratched horses with fewer points, or equal
//   points and a smaller W}; axes: ascending rank order, W ≤ 9; partners:
//   descending order (scratched first, skipped), neither axis.
#include <gtest/gtest.h>

#include <vector>

#include "PredictionTestUtil.h"
#include "core/AppState.h"
#include "prediction/yosou/Yosou.h"

namespace sv {
namespace {

using test::raceOdds;

void setRanks(RaceOdds& odds, std::vector<int> win, std::vector<int> place) {
  for (std::size_t i = 0; i < win.size(); ++i) {
    odds.winRank[i + 1] = win[i];
    odds.placeRank[i + 1] = place[i];
  }
}

struct Expected {
  std::vector<int> uma;
  std::vector<std::string> umaRen, wakRen;
  std::vector<int> pairRank, ninkiFuk, ninkiRen, atPoint;
};

void expectPrediction(const YosouAna& y, const Expected& e) {
  for (int i = 1; i <= 18; ++i) {
    SCOPED_TRACE(i);
    auto at = [i](const std::vector<int>& v) { return i <= static_cast<int>(v.size()) ? v[i - 1] : 0; };
    EXPECT_EQ(y.Uma(i), at(e.uma));
    EXPECT_EQ(y.pairRank(i), at(e.pairRank));
    EXPECT_EQ(y.NinkiFuk(i), at(e.ninkiFuk));
    EXPECT_EQ(y.NinkiRen(i), at(e.ninkiRen));
    EXPECT_EQ(y.AtPoint(i), at(e.atPoint));
    if (i > 8) continue;
    EXPECT_EQ(y.UmaRen(i), i <= static_cast<int>(e.umaRen.size()) ? e.umaRen[i - 1] : "");
    EXPECT_EQ(y.WakRen(i), i <= static_cast<int>(e.wakRen.size()) ? e.wakRen[i - 1] : "");
  }
}

TEST(YosouAna, SmallFieldRanksOnlyTheBracketsThatExist) {
  // Six runners from TAV odds, horse 4 scratched (blank win text, empty rank 0).
  // Bracket sums (units, plus 999 for each missing pair: 1-4 .. 6-4, x-8, and 1.0 for x-7):
  //   1: 5+6+10+40 = 61, 2: 5+4+8+30 = 47, 3: 6+4+12+30 = 52, 5: 10+8+12+60 = 90,
  //   6: 40+30+30+60 = 160, each + 2·999 + 1; 4: 6·999 + 1. Brackets 7 and 8 hold no runner.
  // Pair ranks: 2 → 1, 3 → 2, 1 → 3, 5 → 4, 6 → 5, 4 → 6.
  // W = 2 1 4 0 3 5, F = 1 2 3 0 5 4.
  //   NinkiFuk 1 1 1 0 2 1, NinkiRen 1 0 2 6 1 0, AtPoint 2 1 3 6 3 1.
  // Ranks: h1 3, h2 1, h3 5 (h5 has 3 points and W 3 < 4), h5 4, h6 2, h4 scratched.
  // Ascending: 2, 6, 1, 5, 3, 4 → axes 2 and 6.
  // Descending: 4 (scratched, skipped), 3, 5, 1, 6, 2 → partners 3, 5, 1.
  // Pairs (2,6) (2,3) (2,5) (6,3) (6,5) (3,5) (2,1); (2, Uma6 = 0) is skipped.
  RaceOdds odds = raceOdds(OddsSource::Tav, {30, 20, 80, 0, 50, 200});
  setRanks(odds, {2, 1, 4, 0, 3, 5}, {1, 2, 3, 0, 5, 4});
  const int wak[][3] = {{1, 2, 50}, {1, 3, 60},  {1, 5, 100}, {1, 6, 400}, {2, 3, 40},
                        {2, 5, 80}, {2, 6, 300}, {3, 5, 120}, {3, 6, 300}, {5, 6, 600}};
  for (const auto& w : wak) test::setWakQuinella(odds, w[0], w[1], w[2]);
  // Leftover values in the pairs of bracket 7, which holds no runner. Every runner's bracket
  // gains the same 1.0 in place of 999, so their order stays; bracket 7 itself would sum
  // to 7.0 and rank first if it were ranked.
  for (int m = 1; m <= 8; ++m)
    if (m != 7) test::setWakQuinella(odds, 7, m, 10);

  SortWork work;
  YosouAna y;
  y.Yosou(odds, 6, work);
  EXPECT_TRUE(y.OdzFile());
  EXPECT_TRUE(y.bracketRanked());
  expectPrediction(y, {{2, 6, 3, 5, 1},
                       {" 2- 6", " 2- 3", " 2- 5", " 3- 6", " 5- 6", " 3- 5", " 1- 2"},
                       {"2-6", "2-3", "2-5", "3-6", "5-6", "3-5", "1-2"},
                       {3, 1, 2, 6, 4, 5},
                       {1, 1, 1, 0, 2, 1},
                       {1, 0, 2, 6, 1, 0},
                       {2, 1, 3, 6, 3, 1}});
  EXPECT_EQ(y.Hyoka(), "(1)");
  EXPECT_EQ(y.UmaRen(8), "");
}

TEST(YosouAna, NineRunnersWithHorseNineScratchedShareBracketEight) {
  // PAT odds, nine runners, horse 9 "ﾄﾘｹｼ": no quinella, so bracket sums rank the race.
  // Bracket-quinella odds g(a) + g(b) with g = 4 2 6 8 10 12 14 3 (brackets 1..8), so the
  // sum of bracket k is 6·g(k) + Σg: ranks 2 → 1, 8 → 2, 1 → 3, 3 → 4, ..., 7 → 8.
  // Horses 8 and 9 are both in bracket 8 and take its rank 2.
  // W = F = 1..9 (a scratched PAT runner ranks at the field size): NinkiFuk all 0,
  // NinkiRen = AtPoint = 2 1 1 1 1 1 1 6 7.
  // Ranks: h2 1, h3 2, h4 3, h5 4, h6 5, h7 6, h1 7, h8 8, h9 scratched.
  // Axes 2, 3; partners (descending, h9 skipped): 8, 1, 7, 6, 5, 4.
  RaceOdds odds = raceOdds(OddsSource::Pat, {20, 30, 40, 50, 60, 80, 100, 200, 0});
  setRanks(odds, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const int g[] = {0, 4, 2, 6, 8, 10, 12, 14, 3};
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) test::setWakQuinella(odds, a, b, (g[a] + g[b]) * 10);

  SortWork work;
  YosouAna y;
  y.Yosou(odds, 9, work);
  EXPECT_TRUE(y.bracketRanked());
  expectPrediction(y, {{2, 3, 8, 1, 7, 6, 5, 4},
                       {" 2- 3", " 2- 8", " 1- 2", " 3- 8", " 1- 3", " 1- 8", " 2- 7", " 2- 6"},
                       {"2-3", "2-8", "1-2", "3-8", "1-3", "1-8", "2-7", "2-6"},
                       {3, 1, 4, 5, 6, 7, 8, 2, 2},
                       {0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {2, 1, 1, 1, 1, 1, 1, 6, 7},
                       {2, 1, 1, 1, 1, 1, 1, 6, 7}});
  EXPECT_EQ(y.Hyoka(), "(2)");
}

RaceOdds tenRunners(OddsSource source) {
  // Quinella odds f(k) + f(m) with f = 5 3 9 1 7 3 20 15 12 30: the sum of horse k is
  // 8·f(k) + Σf, so pair ranks are 4 → 1, 2 and 6 → 2 (equal), 1 → 4, 5 → 5, 3 → 6,
  // 9 → 7, 8 → 8, 7 → 9, 10 → 10.
  RaceOdds odds = raceOdds(source, {20, 30, 40, 50, 60, 80, 100, 150, 200, 500});
  setRanks(odds, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 1, 3, 6, 5, 4, 7, 9, 8, 10});
  const int f[] = {0, 5, 3, 9, 1, 7, 3, 20, 15, 12, 30};
  for (int a = 1; a <= 10; ++a)
    for (int b = a + 1; b <= 10; ++b) test::setQuinella(odds, a, b, (f[a] + f[b]) * 10);
  return odds;
}

TEST(YosouAna, HorseSumsAndAxesWithinTheFirstNine) {
  // NinkiFuk 1 1 0 2 0 2 0 1 1 0; NinkiRen 3 0 3 3 0 4 2 0 2 0; AtPoint 4 1 3 5 0 6 2 1 3 0.
  // Ranks by (points, W): h5 1, h10 2, h2 3, h8 4, h7 5, h3 6, h9 7, h1 8, h4 9, h6 10.
  // Axes: h5; h10 has W 10 and is passed over; h2.
  // Partners (descending): 6, 4, 1, 9, 3, 7, 8, then 10 (h2 and h5 are axes).
  // Brackets of 10 runners: horses 1-6 alone, 7-8 in 7, 9-10 in 8.
  RaceOdds odds = tenRunners(OddsSource::Tav);
  SortWork work;
  YosouAna y;
  y.Yosou(odds, 10, work);
  EXPECT_FALSE(y.bracketRanked());
  expectPrediction(y, {{5, 2, 6, 4, 1, 9, 3, 7, 8, 10},
                       {" 2- 5", " 5- 6", " 4- 5", " 2- 6", " 2- 4", " 4- 6", " 1- 5", " 5- 9"},
                       {"2-5", "5-6", "4-5", "2-6", "2-4", "4-6", "1-5", "5-8"},
                       {4, 2, 6, 1, 5, 2, 9, 8, 7, 10},
                       {1, 1, 0, 2, 0, 2, 0, 1, 1, 0},
                       {3, 0, 3, 3, 0, 4, 2, 0, 2, 0},
                       {4, 1, 3, 5, 0, 6, 2, 1, 3, 0}});
  EXPECT_EQ(y.Hyoka(), "(5)");
  EXPECT_EQ(y.Ninki(1), "1");
  EXPECT_EQ(y.NinkiOdds(10), "50.0");
}

TEST(YosouAna, PatOddsWithoutQuinellaLeaveTheListsEmpty) {
  RaceOdds odds = tenRunners(OddsSource::Pat);
  odds.quinellaLoaded = false;
  AppState state;
  YosouAna y;
  // A previous race's prediction is not carried over.
  y.Yosou(state, tenRunners(OddsSource::Tav), 10);
  ASSERT_TRUE(y.OdzFile());
  y.Yosou(state, odds, 10);
  EXPECT_FALSE(y.OdzFile());
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(y.Uma(i), 0);
    EXPECT_EQ(y.UmaRen(i), "");
    EXPECT_EQ(y.WakRen(i), "");
  }
  EXPECT_EQ(y.AtPoint(1), 0);
  EXPECT_EQ(y.NinkiFuk(1), 1);  // from the win and place ranks alone
  EXPECT_EQ(y.Hyoka(), "");
  EXPECT_EQ(y.Ninki(10), "10");
  EXPECT_EQ(state.TanNinkiUma.size(), 11u);
}

TEST(YosouAna, NoPredictionWithFewerThanTwoPricedHorses) {
  RaceOdds odds = raceOdds(OddsSource::Tav, {0, 0, 35});
  SortWork work;
  YosouAna y;
  y.Yosou(odds, 3, work);
  EXPECT_FALSE(y.OdzFile());
  EXPECT_EQ(y.Uma(1), 0);
  EXPECT_EQ(y.UmaRen(1), "");
}

}  // namespace
}  // namespace sv
