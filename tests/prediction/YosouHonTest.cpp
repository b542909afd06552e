// The main prediction on races worked by hand. The pattern keys of these
// races are worked in OddsPatternTest.cpp; the rows used here are among the
// table's long-standing rows (or absent from it), so the expectations do not
// depend on the generated part of the table.
//
// Partner start c = max(1, min(N − 2, s)); s by level: 1 → 1; 2 → 4 (N < 13) or 5;
// 3 → 6 or 7; 4 → 8 or 10; 5 → 10 or 12.
#include <gtest/gtest.h>

#include <vector>

#include "PredictionTestUtil.h"
#include "core/AppState.h"
#include "prediction/yosou/Yosou.h"

namespace sv {
namespace {

using test::raceOdds;

struct Expected {
  std::vector<int> uma;  // Uma(1..8)
  std::vector<std::string> umaRen, wakRen;
};

void expectPrediction(const YosouHon& y, const Expected& e) {
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(y.Uma(i), i <= static_cast<int>(e.uma.size()) ? e.uma[i - 1] : 0);
    EXPECT_EQ(y.UmaRen(i), i <= static_cast<int>(e.umaRen.size()) ? e.umaRen[i - 1] : "");
    EXPECT_EQ(y.WakRen(i), i <= static_cast<int>(e.wakRen.size()) ? e.wakRen[i - 1] : "");
  }
}

TEST(YosouHon, TwoRunnersStartPartnersAtTheFavourite) {
  // Key 070101 "0102031C078014007順当": axes ranks 1 and 2, level 1. N = 2 gives
  // min(N − 2, 1) = 0, raised to rank 1; both runners are axes, so no partners.
  RaceOdds odds = raceOdds(OddsSource::Tav, {15, 30});
  SortWork work;
  YosouHon y;
  y.Yosou(odds, 2, work);
  ASSERT_TRUE(y.predicted());
  EXPECT_EQ(y.partnerStart(), 1);
  expectPrediction(y, {{1, 2}, {" 1- 2"}, {"1-2"}});
  EXPECT_EQ(y.Hyoka(), "順当");
  EXPECT_EQ(y.Caption(), "順当C 1番 078%  2番 14%");
  EXPECT_EQ(y.TanStd(), "0.130");  // σ 0.13
  EXPECT_EQ(y.Tan(1), "0.525");    // 0.5253
  EXPECT_EQ(y.Tan(2), "0.263");    // 0.2626 rounds up
  EXPECT_EQ(y.Mark(1), "◎");
  EXPECT_EQ(y.Mark(8), "*");
  EXPECT_TRUE(y.OdzFile());
}

TEST(YosouHon, LevelOneTakesTheFirstRunnersThatAreNotAxes) {
  // Favourite 1.2 at horse 5, six at 50.0: key 070101. Popularity order by the
  // selection sort: 5, 2, 3, 4, 1, 6, 7 (horse 1 swapped to rank 5).
  // Axes: rank 1 = 5, rank 2 = 2. Partners from rank 1: 3, 4, 1, 6, 7.
  // Pairs (5,2) (5,3) (5,4) (5,1) (2,3) (2,4) (2,1) (3,4); brackets = horses.
  RaceOdds odds = raceOdds(OddsSource::Pat, {500, 500, 500, 500, 12, 500, 500});
  SortWork work;
  YosouHon y;
  y.Yosou(odds, 7, work);
  expectPrediction(y, {{5, 2, 3, 4, 1, 6, 7},
                       {" 2- 5", " 3- 5", " 4- 5", " 1- 5", " 2- 3", " 2- 4", " 1- 2", " 3- 4"},
                       {"2-5", "3-5", "4-5", "1-5", "2-3", "2-4", "1-2", "3-4"}});
  // σ: ΣP = 6566 + 6·157 = 7508, ΣP² = 43260250, D = 246451686, isqrt 15698, 15698/700 = 22.
  EXPECT_EQ(y.TanStd(), "0.220");
  EXPECT_EQ(y.Tan(5), "0.657");
  EXPECT_EQ(y.Tan(1), "0.016");
  EXPECT_EQ(y.Caption(), "順当C 5番 078%  2番 14%");
  EXPECT_EQ(y.Ninki(1), "5");
  EXPECT_EQ(y.Ninki(5), "1");
  // PAT odds texts carry a trailing blank; the last four characters are taken after trimming.
  EXPECT_EQ(y.NinkiOdds(1), "1.2");
  EXPECT_EQ(y.NinkiOdds(2), "50.0");
}

TEST(YosouHon, FirmAxisWithThePartnersOfAnEightRunnerRace) {
  // Key 080101 "0105081C100000000軸固": axes ranks 1 and 5 (percentages 100 and 0), level 1.
  // Order 8, 2, 3, 4, 5, 6, 7, 1: axes 8 and 5; partners from rank 1: 2, 3, 4, 6, 7, 1.
  RaceOdds odds = raceOdds(OddsSource::Tav, {500, 500, 500, 500, 500, 500, 500, 12});
  SortWork work;
  YosouHon y;
  y.Yosou(odds, 8, work);
  expectPrediction(y, {{8, 5, 2, 3, 4, 6, 7, 1},
                       {" 5- 8", " 2- 8", " 3- 8", " 4- 8", " 2- 5", " 3- 5", " 4- 5", " 2- 3"},
                       {"5-8", "2-8", "3-8", "4-8", "2-5", "3-5", "4-5", "2-3"}});
  EXPECT_EQ(y.Caption(), "軸固C 8番 100%  5番 00%");
}

TEST(YosouHon, LevelThreeStartsAtRankSevenInABigField) {
  // Key 130108 "0208073D050050000中穴": rank 2 first, so the default axes: ranks 2 and 8;
  // level 3 with N = 13: c = min(11, 7) = 7.
  // Order (selection sort): 7, 3, 4, 1, 9, 10, 12, 13, 5, 6, 11, 2, 8.
  // Axes: rank 2 = 3, rank 8 = 13. Partners ranks 7, 9..13: 12, 5, 6, 11, 2, 8.
  // Brackets of 13 runners: 1 2 3 4 4 5 5 6 6 7 7 8 8 (horses 1..13).
  // (13, 5) is bracket 8 with 4: written 4-8, smaller bracket first.
  RaceOdds odds =
      raceOdds(OddsSource::Tav, {100, 1000, 100, 100, 1000, 1000, 15, 1000, 100, 100, 1000, 100, 100});
  SortWork work;
  YosouHon y;
  y.Yosou(odds, 13, work);
  EXPECT_EQ(y.partnerStart(), 7);
  expectPrediction(y, {{3, 13, 12, 5, 6, 11, 2, 8},
                       {" 3-13", " 3-12", " 3- 5", " 3- 6", "12-13", " 5-13", " 6-13", " 5-12"},
                       {"3-8", "3-8", "3-4", "3-5", "8-8", "4-8", "5-8", "4-8"}});
  EXPECT_EQ(y.Hyoka(), "中穴");
  EXPECT_EQ(y.Caption(), "中穴D 3番 050%  13番 50%");
}

TEST(YosouHon, LevelFourInASeventeenRunnerRace) {
  // Key 170104 "0110124D050050000伏兵": axes ranks 1 and 10, level 4: c = min(15, 10) = 10.
  // Order: 9, 2, 5, 17, 3, 6, 7, 8, 1, 10, 11, 12, 13, 14, 15, 16, 4.
  // Axes 9 and 10; partners ranks 11..16: 11, 12, 13, 14, 15, 16 (six, rank 17 not reached).
  // Brackets of 17 runners: horses 9-10 in 5, 11-12 in 6, 13-14 in 7.
  RaceOdds odds = raceOdds(OddsSource::Tav, {1000, 100, 1000, 1000, 100, 1000, 1000, 1000, 15, 1000, 1000,
                                             1000, 1000, 1000, 1000, 1000, 100});
  SortWork work;
  YosouHon y;
  y.Yosou(odds, 17, work);
  EXPECT_EQ(y.partnerStart(), 10);
  expectPrediction(y, {{9, 10, 11, 12, 13, 14, 15, 16},
                       {" 9-10", " 9-11", " 9-12", " 9-13", "10-11", "10-12", "10-13", "11-12"},
                       {"5-5", "5-6", "5-6", "5-7", "5-6", "5-6", "5-7", "6-6"}});
  EXPECT_EQ(y.Caption(), "伏兵D 9番 050%  10番 50%");
}

TEST(YosouHon, MissingKeyTakesTheDefaultValue) {
  // Key 180812 is not in the table: "0102032E000000000見送", axes ranks 1 and 2, level 2,
  // c = min(16, 5) = 5. Order: 11..18, 1, 2, 3, 4, 9, 10, 5, 6, 7, 8.
  // Axes 11 and 12; partners ranks 5..10: 15, 16, 17, 18, 1, 2.
  // Brackets of 18: 11-12 → 6, 13-15 → 7, 16-18 → 8.
  RaceOdds odds = raceOdds(OddsSource::Tav, {300, 300, 300, 300, 1000, 1000, 1000, 1000, 1000, 1000, 100, 100,
                                             100, 100, 100, 100, 100, 100});
  AppState state;
  YosouHon y;
  y.Yosou(state, odds, 18);
  EXPECT_EQ(y.pattern().key, 180812);
  expectPrediction(y, {{11, 12, 15, 16, 17, 18, 1, 2},
                       {"11-12", "11-15", "11-16", "11-17", "12-15", "12-16", "12-17", "15-16"},
                       {"6-6", "6-7", "6-8", "6-8", "6-7", "6-8", "6-8", "7-8"}});
  EXPECT_EQ(y.Hyoka(), "見送");
  EXPECT_EQ(y.Caption(), "見送E 11番 000%  12番 00%");
  // The shared popularity order is published.
  ASSERT_EQ(state.TanNinkiUma.size(), 19u);
  EXPECT_EQ(state.TanNinkiUma[13], 9);
  EXPECT_EQ(state.TanNinkiUma[15], 5);
}

TEST(YosouHon, NoPredictionWithFewerThanTwoPricedHorses) {
  SortWork work;
  YosouHon y;
  y.Yosou(raceOdds(OddsSource::Tav, {15, 30}), 2, work);
  ASSERT_FALSE(y.UmaRen(1).empty());
  // Reused for a race with one priced runner: everything starts empty again.
  y.Yosou(raceOdds(OddsSource::Pat, {0, 25, 0}), 3, work);
  EXPECT_FALSE(y.predicted());
  EXPECT_FALSE(y.OdzFile());
  EXPECT_EQ(y.Uma(1), 0);
  EXPECT_EQ(y.UmaRen(1), "");
  EXPECT_EQ(y.Hyoka(), "");
  EXPECT_EQ(y.Caption(), "");
  EXPECT_EQ(y.TanStd(), "");
  EXPECT_EQ(y.Ninki(1), "2");  // the popularity order is still there
  // Without odds nothing at all.
  y.Yosou(RaceOdds{}, 3, work);
  EXPECT_EQ(y.Ninki(1), "");
  EXPECT_EQ(y.NinkiOdds(1), "");
}

}  // namespace
}  // namespace sv
