// The odds windows' tables: axis, box and popularity tables, the pair and
// bracket matrices, the prediction table, the window grid's sort and marks,
// and the bets of marked cells. Odds come from PAT files and TAV records
// written by the project's writers; each source counts only when loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/text/Utf8.h"
#include "prediction/tables/MarkedGrid.h"
#include "prediction/tables/OddsTables.h"
#include "prediction/test_batch_fixture.h"

namespace sv {
namespace {

using test::MeetingFixture;
using test::steppedOdds;

// Sources of race 1 of a meeting of `runners`: PAT win and pair files (odds
// 1.5, 2.0, ... with the given horses scratched) and the TAV odds record,
// all present; the test chooses which count as loaded.
struct Sources {
  MeetingFixture f;
  RaceOddsSources o;
  std::vector<std::optional<double>> win;

  Sources(const char* name, int runners, std::vector<int> scratched = {})
      : f(std::string(name) + "_" + std::to_string(::getpid()), 1, runners), win(steppedOdds(runners, scratched)) {
    o.race.meetingKey = f.key;
    o.race.raceIndex = 1;
    o.race.tosu = runners;
    o.race.header = f.den1(1);
    o.wak.readRecord(f.winFile(1, win, 14, 25));
    o.uma.readRecord(f.pairFile(1, win, 14, 25));
    o.tav = tavOdds(demo::oddsLine(*f.meeting, f.race(1)));
  }
  RaceOddsSources with(bool tav, bool wak, bool uma) const {
    RaceOddsSources x = o;
    x.tavLoaded = tav;
    x.wakLoaded = wak;
    x.umaLoaded = uma;
    return x;
  }
};

std::vector<int> horses(int n) {
  std::vector<int> out;
  for (int h = 1; h <= n; ++h) out.push_back(h);
  return out;
}

TEST(OddsTables, AxisTableFollowsTheRaceCardOrderAndReadsPatOdds) {
  Sources s("axis12", 12);
  const RaceOddsSources o = s.with(false, true, true);
  const std::vector<int> card = {3, 12, 1, 7, 2, 4, 5, 6, 8, 9, 10, 11};  // a sorted race card
  const NinkiTable t = axisTable(o, card, 0);
  EXPECT_EQ(t.axis, 1);  // axis 0 is axis 1
  EXPECT_EQ(t.caption, "１枠　１番");
  EXPECT_TRUE(t.winPlaceChecks);
  ASSERT_EQ(t.grid.rows(), 13);
  EXPECT_EQ(t.grid.rowText(0), "軸馬\t枠連\t馬連\tﾜｲﾄﾞL\tﾜｲﾄﾞH\t馬連\t枠連");
  for (int row = 1; row <= 12; ++row) {
    const int h = card[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(t.grid.text(row, 0), std::to_string(h));
    EXPECT_EQ(t.grid.at(row, 0).back, UmaWakBackColor(h, 12));
    if (h == 1) {
      for (int c = 1; c < kNinkiColumns; ++c) EXPECT_EQ(t.grid.text(row, c), "") << c;
      continue;
    }
    const int i = UmaPairIndex(1, h, 12);
    EXPECT_EQ(t.grid.text(row, 2), o.uma.UmaOdds(i)) << h;
    EXPECT_EQ(t.grid.text(row, 3), o.uma.WideL(i)) << h;
    EXPECT_EQ(t.grid.text(row, 4), o.uma.WideH(i)) << h;
    EXPECT_EQ(t.grid.text(row, 1), o.wak.WakOdds(WakPairIndex(1, UmaToWak(h, 12)))) << h;
  }
  // In a field of 12, horses 11 and 12 share bracket 8: the same-bracket pair.
  const NinkiTable same = axisTable(o, card, 11);
  EXPECT_EQ(trim(same.grid.text(2, 6)), "8-8");  // row of horse 12
  EXPECT_EQ(same.grid.text(2, 1), o.wak.WakOdds(WakPairIndex(8, 8)));
  EXPECT_EQ(same.caption, "８枠　１１番");
}

// Each odds source is read only with its own flag; a source of another race
// left in the object is never shown.
TEST(OddsTables, EverySourceOnlyWhenLoaded) {
  Sources s("flags12", 12);
  struct Case {
    const char* name;
    bool tav, wak, uma;
    bool quinella, wideHigh, bracket;
  } cases[] = {
      {"nothing", false, false, false, false, false, false},
      {"TAV only", true, false, false, true, false, true},
      {"PAT win only", false, true, false, false, false, true},
      {"PAT win and pairs", false, true, true, true, true, true},
      {"PAT pairs only", false, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    const RaceOddsSources o = s.with(c.tav, c.wak, c.uma);
    for (const NinkiTable& t : {axisTable(o, horses(12), 1), boxTable(o, {1, 5, 9})}) {
      const int row = t.kind == NinkiKind::Axis ? 5 : 1;  // pair 1-5 in both
      EXPECT_EQ(!trim(t.grid.text(row, 2)).empty(), c.quinella) << c.name;
      EXPECT_EQ(!trim(t.grid.text(row, 4)).empty(), c.wideHigh) << c.name;
      EXPECT_EQ(!trim(t.grid.text(row, 1)).empty(), c.bracket) << c.name;
      EXPECT_EQ(trim(t.grid.text(row, 5)), "1- 5") << c.name;  // labels either way
    }
    const NinkiTable pop = popularTable(o);
    bool anyQuinella = false;
    for (int r = 1; r < pop.grid.rows(); ++r) anyQuinella = anyQuinella || !trim(pop.grid.text(r, 2)).empty();
    EXPECT_EQ(anyQuinella, c.quinella) << c.name;
    EXPECT_EQ(pop.grid.rows(), c.tav || c.wak || c.uma ? 67 : 1) << c.name;
  }
}

TEST(OddsTables, BoxTableTakesPairsInMarkOrder) {
  Sources s("box12", 12);
  const NinkiTable t = boxTable(s.with(true, false, false), {7, 2, 10});
  EXPECT_EQ(t.caption, s.o.race.header.Caption());
  EXPECT_FALSE(t.winPlaceChecks);
  ASSERT_EQ(t.grid.rows(), 4);
  const char* labels[] = {" 2- 7", " 7-10", " 2-10"};
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(t.grid.text(q, 0), std::to_string(q));
    EXPECT_EQ(t.grid.text(q, 5), labels[q - 1]);
  }
  EXPECT_EQ(t.grid.text(1, 2), s.o.tav.UmaOdds(UmaPairIndex18(2, 7)));
  EXPECT_EQ(t.panels[0], s.o.race.header.Baba() + trim(s.o.race.header.RaceNo()) + "R");
  EXPECT_EQ(t.panels[2], "TAVｵｯｽﾞ");
}

TEST(OddsTables, PopularityTableSortsByOdds) {
  {
    // TAV odds of 12 runners: 66 pairs of horses 1..12 only, ascending quinella odds.
    Sources s("pop12", 12);
    const NinkiTable t = popularTable(s.with(true, false, false));
    ASSERT_EQ(t.grid.rows(), 67);
    double previous = 0;
    for (int q = 1; q <= 66; ++q) {
      EXPECT_EQ(t.grid.text(q, 0), std::to_string(q));
      const std::string label = t.grid.text(q, 5);
      EXPECT_LE(leadingNumber(charRight(label, 2)), 12) << label;
      const double odds = leadingNumber(t.grid.text(q, 2));
      if (odds > 0) {
        EXPECT_GE(odds, previous) << q;
        previous = odds;
      }
    }
  }
  {
    // PAT odds of 8 runners: the 36 bracket pairs by bracket-quinella odds.
    Sources s("pop8", 8);
    const NinkiTable t = popularTable(s.with(false, true, false));
    ASSERT_EQ(t.grid.rows(), 37);
    EXPECT_EQ(t.grid.text(1, 1), s.o.wak.WakOdds(1));  // the writer's cheapest pair is index 1
    EXPECT_EQ(t.grid.text(1, 6), "1-1");
    for (int q = 2; q <= 36; ++q) EXPECT_GE(leadingNumber(t.grid.text(q, 1)), leadingNumber(t.grid.text(q - 1, 1)));
  }
}

TEST(OddsTables, AxisStepsWrap) {
  struct Case {
    int axis;
    AxisStep step;
    int expected;
  } cases[] = {{5, AxisStep::First, 1},     {5, AxisStep::Last, 12}, {12, AxisStep::Next, 1},
               {1, AxisStep::Previous, 12}, {1, AxisStep::Next, 2}, {7, AxisStep::Previous, 6}};
  for (const Case& c : cases) EXPECT_EQ(stepAxis(c.axis, c.step, 12), c.expected) << c.axis;
}

TEST(OddsTables, PairMatricesByOrderOption) {
  Sources s("matrix10", 10, {4});
  const RaceOddsSources pat = s.with(false, true, true);
  const MatrixTable q = pairMatrix(pat, PairMatrixKind::Quinella, 0);
  ASSERT_TRUE(q.filled);
  ASSERT_EQ(q.grid.rows(), 11);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(q.grid.text(0, i), std::to_string(i));
    EXPECT_EQ(q.grid.text(i, 0), std::to_string(i));
    EXPECT_EQ(q.grid.text(i, i), "");  // diagonal
  }
  EXPECT_EQ(q.grid.text(3, 7), pat.uma.UmaOdds(UmaPairIndex(3, 7, 10)));
  EXPECT_EQ(q.panels[3], pat.wak.GetOddsTime() + " 現在");
  EXPECT_EQ(q.panels[1], trim(pat.race.header.RaceNo()) + "R");

  // Win popularity both ways: horse 1 (1.5) first, the scratched horse 4 last.
  const MatrixTable w = pairMatrix(pat, PairMatrixKind::Quinella, 4);
  EXPECT_EQ(w.grid.text(0, 1), "1");
  EXPECT_EQ(w.grid.text(1, 0), "1");
  EXPECT_EQ(w.grid.text(0, 10), "4");
  EXPECT_EQ(w.grid.text(2, 1), pat.uma.UmaOdds(UmaPairIndex(1, 2, 10)));
  // Pair-odds sums: the scratched horse's pairs count 9999 each, so it comes last.
  EXPECT_EQ(pairMatrix(pat, PairMatrixKind::Quinella, 2).grid.text(0, 10), "4");
  EXPECT_EQ(pairMatrix(pat, PairMatrixKind::Wide, 3).grid.text(10, 0), "4");

  // TAV wide cells: lower wide odds and quinella odds.
  const RaceOddsSources tav = s.with(true, false, false);
  const MatrixTable wide = pairMatrix(tav, PairMatrixKind::Wide, 0);
  const int i = UmaPairIndex18(2, 5);
  EXPECT_EQ(wide.grid.text(5, 2), tav.tav.WideL(i) + "-" + tav.tav.UmaOdds(i));
  EXPECT_EQ(wide.panels[3], "TAVｵｯｽﾞ");
  // PAT win odds alone give no pair matrix.
  EXPECT_FALSE(pairMatrix(s.with(false, true, false), PairMatrixKind::Quinella, 0).filled);
}

TEST(OddsTables, BracketMatrix) {
  Sources s("wak12", 12);
  const RaceOddsSources o = s.with(false, true, false);
  const MatrixTable t = wakMatrix(o, 0);
  ASSERT_TRUE(t.filled);
  ASSERT_EQ(t.grid.rows(), 9);
  EXPECT_EQ(t.grid.text(3, 3), o.wak.WakOdds(WakPairIndex(3, 3)));  // same-bracket pair on the diagonal
  EXPECT_EQ(t.grid.text(2, 6), o.wak.WakOdds(WakPairIndex(2, 6)));
  EXPECT_EQ(t.grid.at(0, 8).back, (Rgb{0xFF, 0x80, 0xFF}));
  // Popularity order: the bracket with the smallest sum first (bracket 1 pairs are cheapest).
  EXPECT_EQ(wakMatrix(o, 1).grid.text(0, 1), "1");
  EXPECT_FALSE(wakMatrix(s.with(false, false, true), 0).filled);
}

TEST(OddsTables, PredictionTableColoursEveryResultSlot) {
  Sources s("yosou12", 12);
  RaceOddsSources o = s.with(false, true, true);
  PredictedPairs p;
  p.caption = "本紙予想";
  p.umaRen[1] = " 1- 2";
  p.wakRen[1] = "1-2";
  p.umaRen[2] = " 3-11";
  p.wakRen[2] = "3-8";
  PredictionTable t = predictionTable(o, p);
  EXPECT_EQ(t.grid.rowText(0), "枠連\t配当\t連勝\t馬連\tワＬ\tワＨ");
  EXPECT_EQ(t.grid.text(1, 1), o.wak.WakOdds(WakPairIndex(1, 2)));
  EXPECT_EQ(t.grid.text(2, 3), o.uma.UmaOdds(UmaPairIndex(3, 11, 12)));
  EXPECT_EQ(t.grid.text(2, 5), o.uma.WideH(UmaPairIndex(3, 11, 12)));
  EXPECT_EQ(t.grid.text(3, 0), "");
  for (const auto& panel : t.panels) EXPECT_EQ(panel, "");  // no result yet

  // A result whose winning wide pair is in the sixth slot.
  PatSeiValues sei;
  sei.header = {2002, 1, 5, s.f.meeting->racecourseName, 1, 1, 1};
  sei.wakRen = {{1, 2, 500}};
  sei.umaRen = {{5, 6, 900}};
  sei.wide = {{5, 6, 300}, {6, 7, 300}, {5, 7, 300}, {8, 9, 1}, {8, 10, 1}, {3, 11, 700}};
  o.sei.readRecord(writePatSei(sei, PatEdition::Pat98));
  o.seiLoaded = true;
  t = predictionTable(o, p);
  EXPECT_EQ(t.grid.at(1, 1).back, kMarkGreen);
  EXPECT_EQ(t.grid.at(2, 4).back, kLightPink);
  EXPECT_FALSE(t.grid.at(2, 3).back.has_value());
  EXPECT_EQ(t.panels[0], "枠連的中");
  EXPECT_EQ(t.panels[1], "馬連外れ");
  EXPECT_EQ(t.panels[2], "ワイド的中");
}

TEST(MarkedGridTest, SortKeepsMarksWithTheirRowsAndFillClearsThem) {
  CellGrid g(6, 3);
  g.setColumns({{"a", 1}, {"b", 1}, {"c", 1}});
  const char* values[] = {"12.5", "", "ﾄﾘｹｼ", "3", "100"};
  for (int r = 1; r <= 5; ++r) {
    g.setText(r, 0, std::to_string(r));
    g.setText(r, 1, values[r - 1]);
  }
  MarkedGrid m;
  m.fill(g);
  EXPECT_FALSE(m.toggle(0, 1, kMarkCyan));  // header row
  EXPECT_FALSE(m.toggle(2, 1, kMarkCyan));  // blank cell
  EXPECT_TRUE(m.toggle(1, 1, kMarkCyan));   // row 1 "12.5"
  m.sortBy(1, false);
  std::vector<int> order;
  for (int v = 1; v <= 5; ++v) order.push_back(m.modelRow(v));
  EXPECT_EQ(order, (std::vector<int>{4, 1, 5, 3, 2}));  // numbers, text, empty last
  m.sortBy(1, true);
  order.clear();
  for (int v = 1; v <= 5; ++v) order.push_back(m.modelRow(v));
  EXPECT_EQ(order, (std::vector<int>{5, 1, 4, 3, 2}));
  EXPECT_EQ(m.mark(1, 1), kMarkCyan);
  EXPECT_EQ(m.viewRow(1), 2);
  EXPECT_EQ(m.markedByColumn({1}), (std::vector<MarkedCell>{{1, 1}}));
  EXPECT_TRUE(m.toggle(2, 1, kMarkCyan));  // the same cell again: unmarked
  EXPECT_TRUE(m.markedByColumn({0, 1, 2}).empty());
  m.toggle(1, 1, kMarkCyan);
  m.fill(g);
  EXPECT_TRUE(m.markedByColumn({0, 1, 2}).empty());
  EXPECT_EQ(m.modelRow(1), 1);
}

TEST(OddsTables, BetsOfMarkedCells) {
  Sources s("bets12", 12);
  const RaceOddsSources o = s.with(false, true, true);
  BetRequest base;
  ASSERT_TRUE(raceBetIdentity(o.race, base));
  EXPECT_EQ(base.venue, o.race.header.Baba());
  EXPECT_EQ(base.other, o.race.header.Caption());

  const NinkiTable axis = axisTable(o, horses(12), 3);
  const auto ninki = ninkiBets(base, axis.grid, {{1, 1}, {11, 2}, {11, 4}});
  ASSERT_EQ(ninki.size(), 3u);
  EXPECT_EQ(ninki[0].betType, "枠連");
  EXPECT_EQ(ninki[0].number1 + "/" + ninki[0].number2, "1/3");
  EXPECT_EQ(ninki[1].betType, "馬連");
  EXPECT_EQ(ninki[1].number1 + "/" + ninki[1].number2, "3/11");
  EXPECT_EQ(ninki[1].odds, axis.grid.text(11, 2));
  EXPECT_EQ(ninki[2].betType, "ﾜｲﾄﾞ");
  EXPECT_EQ(ninki[2].odds, axis.grid.text(11, 4));

  const MatrixTable m = pairMatrix(o, PairMatrixKind::Quinella, 4);
  const auto uma = matrixBets(base, m.grid, "馬連", {{2, 1}});
  ASSERT_EQ(uma.size(), 1u);
  EXPECT_EQ(uma[0].number1, m.grid.text(0, 1));
  EXPECT_EQ(uma[0].number2, m.grid.text(2, 0));
  EXPECT_EQ(uma[0].odds, m.grid.text(2, 1));

  PredictedPairs p;
  p.umaRen[1] = " 3-11";
  p.wakRen[1] = "3-8";
  const PredictionTable y = predictionTable(o, p);
  const auto pred = predictionBets(base, y.grid, {{1, 0}, {1, 3}, {1, 5}});
  ASSERT_EQ(pred.size(), 3u);
  EXPECT_EQ(pred[0].betType + pred[0].number1 + pred[0].number2, "枠連38");
  EXPECT_EQ(pred[1].betType + pred[1].number1 + pred[1].number2, "馬連311");
  EXPECT_EQ(pred[2].betType, "ﾜｲﾄﾞ");
  EXPECT_EQ(pred[2].odds, y.grid.text(1, 5));

  RaceRef nameless;
  EXPECT_FALSE(raceBetIdentity(nameless, base));
}

}  // namespace
}  // namespace sv
