// Scoring a batch against the results: hits, colours, counters and the
// six status texts.
#include <gtest/gtest.h>

#include "prediction/scoring/ScoreBatch.h"

namespace sv {
namespace {

// A race scored by horses with the given pairs.
BatchRace horseRace(const std::string& no, const std::string& axis, std::vector<std::string> pairs) {
  BatchRace r;
  r.OdzFile = true;
  r.RaceNo = no;
  r.RaceName = "テスト賞";
  r.Tosu = 12;
  r.Uma1 = axis;
  r.Hyoka = "順当";
  r.NinkiOdds = "2.1 3.4 5.6";
  for (std::size_t j = 0; j < pairs.size(); ++j) r.UmaRen[j + 1] = pairs[j];
  return r;
}

BatchRec recOf(std::vector<BatchRace> races) {
  BatchRec rec;
  rec.Baba = "東京";
  rec.races = std::move(races);
  rec.Count = static_cast<int>(rec.races.size());
  return rec;
}

TEST(ScoreBatch, DeadHeatWithBothWinningPairsPredictedGivesTwoHits) {
  BatchRace race = horseRace(" 1", "3", {" 3- 7", " 3- 9", " 1- 3"});
  race.WakSei[1] = "3-6";
  race.WakHaito[1] = "980";
  race.UmaSei[1] = " 3- 7";
  race.UmaHaito[1] = "1,230";
  race.UmaSei[2] = " 3- 9";
  race.UmaHaito[2] = "2,340";
  race.WideSei[1] = " 3- 7";
  race.WideHaito[1] = "450";
  race.WideSei[2] = " 3- 9";
  race.WideHaito[2] = "520";
  race.WideSei[3] = " 7- 9";
  race.WideHaito[3] = "1,010";
  race.WideSei[4] = " 1- 3";
  race.WideHaito[4] = "300";

  const BatchScore s = ScoreBatch(recOf({race}), 1);
  const CellGrid& g = s.grid;
  ASSERT_EQ(g.rows(), 2);
  ASSERT_EQ(g.columns(), 31);
  EXPECT_EQ(g.text(0, 3), "１点");
  EXPECT_EQ(g.text(0, 30), "開催");
  EXPECT_EQ(g.rowText(1).rfind("東京\t 1\t3\t 3- 7\t 3- 9\t 1- 3\t\t", 0), 0u) << g.rowText(1);
  EXPECT_EQ(g.text(1, 11), "2.1 3.4 5.6 順当");
  EXPECT_EQ(g.text(1, 30), " 1R テスト賞");
  EXPECT_EQ(g.at(1, 0).fontSize, 9);
  EXPECT_EQ(g.at(1, 30).fontSize, 10);

  // Both winning pairs hit; the third predicted pair only wins a wide.
  EXPECT_EQ(g.at(1, 3).back, kLightPink);
  EXPECT_EQ(g.at(1, 4).back, kLightPink);
  EXPECT_EQ(g.at(1, 5).back, std::nullopt);
  for (int col : {12, 14}) EXPECT_EQ(g.at(1, col).back, kLightYellow);
  for (int col : {13, 15}) EXPECT_EQ(g.at(1, col).fore, kRed);
  EXPECT_EQ(g.text(1, 13), "1,230");
  EXPECT_EQ(g.at(1, 16).back, std::nullopt);
  for (int i : {1, 2, 4}) {
    EXPECT_EQ(g.at(1, 2 * i + 16).back, kLightYellow) << i;
    EXPECT_EQ(g.at(1, 2 * i + 17).fore, kBlue) << i;
  }
  EXPECT_EQ(g.at(1, 22).back, std::nullopt);  // 7-9 was not predicted
  EXPECT_EQ(g.at(1, 2).back, kLightYellow);   // the axis is in a winning pair (twice)

  const BatchCounters expected{3, 3, 2, 2, 1, 1230 + 2340, 450 + 520 + 300};
  EXPECT_EQ(s.counters, expected);
  ASSERT_TRUE(s.summarised);
  EXPECT_EQ(s.panels[1], "的中 3,570 (1,270)");
  EXPECT_EQ(s.panels[2], "購入 300 (300)");
  EXPECT_EQ(s.panels[3], "利益 3,270 (970)");
  EXPECT_EQ(s.panels[4], "的中率 200.0%");
  EXPECT_EQ(s.panels[5], "回収率 1190.0% (423%)");
  EXPECT_EQ(s.panels[6], "軸馬率 200%");
  EXPECT_EQ(s.panelTips[4], "的中率　２００．０％");
}

TEST(ScoreBatch, RacesWithoutResultsOrPredictionCountNothing) {
  BatchRace noResult = horseRace(" 1", "5", {" 5- 8", " 2- 5"});
  BatchRace unpublished = horseRace(" 2", "5", {" 5- 8"});
  unpublished.UmaSei = {"", "     ", "     ", "     "};
  unpublished.WakSei = {"", "   ", "   ", "   "};
  BatchRace noPrediction = horseRace(" 3", "", {});
  noPrediction.OdzFile = false;
  noPrediction.UmaSei[1] = " 1- 2";
  noPrediction.WakSei[1] = "1-2";
  const BatchScore s = ScoreBatch(recOf({noResult, unpublished, noPrediction}), 3);
  EXPECT_EQ(s.counters, BatchCounters{});
  EXPECT_FALSE(s.summarised);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.panels[i], kBatchPanelCaptions[i - 1]);
  EXPECT_EQ(s.grid.text(1, 3), " 5- 8");
  for (int c = 0; c < 31; ++c) EXPECT_EQ(s.grid.at(1, c).back, std::nullopt) << c;
  // A race without a prediction shows its number and name only.
  EXPECT_EQ(s.grid.text(3, 12), "");
  EXPECT_EQ(s.grid.text(3, 30), " 3R テスト賞");
}

TEST(ScoreBatch, BracketRacesCompareBracketPairsAndBuyNoWide) {
  BatchRace small = horseRace(" 4", "2", {" 2- 5", " 2- 7", " 5- 7"});
  small.Tosu = 8;
  small.WakRen[1] = "2-5";
  small.WakRen[2] = "2-7";
  small.WakRen[3] = "5-7";
  small.WakSei[1] = "5-7";
  small.WakHaito[1] = "1,560";
  BatchRace nine = horseRace(" 5", "1", {" 1- 9"});
  nine.Tosu = 9;
  nine.ShortNine = true;
  nine.WakRen[1] = "1-8";
  nine.WakSei[1] = "1-8";
  nine.WakHaito[1] = "700";
  const BatchScore s = ScoreBatch(recOf({small, nine}), 2);
  // The hit colours the horse-pair cell of the matching bracket pair.
  EXPECT_EQ(s.grid.text(1, 5), " 5- 7");
  EXPECT_EQ(s.grid.at(1, 5).back, kLightPink);
  EXPECT_EQ(s.grid.text(1, 12), "5-7");
  EXPECT_EQ(s.grid.at(1, 13).fore, kRed);
  EXPECT_EQ(s.grid.at(1, 2).back, std::nullopt);  // bracket 5-7 does not hold "2"
  EXPECT_EQ(s.grid.at(2, 2).back, kLightYellow);  // bracket "1" equals axis "1"
  EXPECT_EQ(s.counters.quinellaBets, 4);
  EXPECT_EQ(s.counters.wideBets, 0);
  EXPECT_EQ(s.counters.quinellaHits, 2);
  EXPECT_EQ(s.counters.quinellaPaid, 2260);
  // No wide bet was bought: the wide shares show "-" instead of dividing by zero.
  EXPECT_EQ(s.panels[5], "回収率 565.0% (-%)");
  EXPECT_EQ(s.panels[3], "利益 1,860 (0)");
}

TEST(ScoreBatch, WideCountsOnlyRacesWithWideResults) {
  // A PAT95 result has quinella results and no wide results.
  BatchRace race = horseRace(" 1", "4", {" 4- 6", " 4- 8"});
  race.WakSei[1] = "3-4";
  race.UmaSei[1] = " 4- 6";
  race.UmaHaito[1] = "850";
  const BatchScore s = ScoreBatch(recOf({race}), 1);
  EXPECT_EQ(s.counters.quinellaBets, 2);
  EXPECT_EQ(s.counters.wideBets, 0);
  EXPECT_EQ(s.panels[2], "購入 200 (0)");
  EXPECT_EQ(s.panels[3], "利益 650 (0)");
  EXPECT_EQ(s.panels[5], "回収率 425.0% (-%)");
}

TEST(ScoreBatch, SummaryTexts) {
  struct Case {
    BatchCounters c;
    std::array<const char*, 6> texts;
  } cases[] = {
      {{40, 40, 3, 5, 10, 2560, 3010},
       {"的中 2,560 (3,010)", "購入 4,000 (4,000)", "利益 -1,440 (-990)", "的中率 30.0%",
        "回収率 64.0% (75%)", "軸馬率 50%"}},
      // Hits with no race counted as having a result: no division by zero.
      {{8, 8, 1, 0, 0, 900, 0},
       {"的中 900 (0)", "購入 800 (800)", "利益 100 (-800)", "的中率 -%", "回収率 112.5% (0%)", "軸馬率 -%"}},
  };
  for (const Case& k : cases) {
    const auto p = batchSummaryTexts(k.c);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(p[i], k.texts[i - 1]) << i;
  }
}

}  // namespace
}  // namespace sv
