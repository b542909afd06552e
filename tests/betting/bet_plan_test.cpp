#include <gtest/gtest.h>

#include "betting/BetPlan.h"

namespace sv {
namespace {

std::vector<long long> stakes(const std::vector<double>& odds, long long budget, PlanMode mode) {
  std::vector<PlanRow> rows;
  for (std::size_t i = 0; i < odds.size(); ++i)
    rows.push_back(PlanRow{static_cast<int>(i), odds[i], 0, false});
  if (!planStakes(rows, budget, mode)) return {};
  std::vector<long long> out;
  for (const auto& r : rows) out.push_back(r.excluded ? -1 : r.stake);
  return out;
}

TEST(BetPlan, EqualStakes) {
  struct Case {
    long long budget;
    int bets;
    long long each;
  };
  for (const Case& c : std::vector<Case>{{1000, 3, 300},
                                         {250, 3, 0},
                                         {300, 3, 100},
                                         {299, 3, 0},
                                         {1200, 2, 600},
                                         {10000, 7, 1400},
                                         {0, 2, 0}}) {
    std::vector<long long> expected(static_cast<std::size_t>(c.bets), c.each);
    EXPECT_EQ(
        stakes(std::vector<double>(static_cast<std::size_t>(c.bets), 0.0), c.budget, PlanMode::EqualStakes),
        expected)
        << c.budget << " over " << c.bets;
  }
}

TEST(BetPlan, EqualReturn) {
  struct Case {
    std::vector<double> odds;
    long long budget;
    std::vector<long long> expected;  // -1: left out
  };
  const std::vector<Case> cases = {
      {{2.0, 4.0}, 1200, {800, 400}},
      // Four digits: 1,249 rounds to 1,200; 1,250 rounds to 1,300 (half up on the tens).
      {{1.0}, 1249, {1200}},
      {{1.0}, 1250, {1300}},
      // Five digits: 12,540 is 12,500 (the hundreds digit must not decide) and the
      // plan stays within the budget; 12,560 is 12,600.
      {{1.0}, 12540, {12500}},
      {{1.0}, 12560, {12600}},
      {{2.0, 2.0}, 25080, {12500, 12500}},
      // Three digits: 450 is 500, 440 is 400.
      {{1.0}, 450, {500}},
      {{1.0}, 440, {400}},
      // Under 100 yen a bet still gets 100.
      {{1.0, 100.0}, 150, {100, 100}},
      // Odds 0 or no number: left out, the others share the budget.
      {{2.0, 0.0, 4.0}, 1200, {800, -1, 400}},
      // Odds so small or so far apart that the ratio overflows: left out, never undefined.
      {{2.0, 1e-320, 4.0}, 1200, {800, -1, 400}},
      {{1e308, 2.0}, 1000, {1000, -1}},
      // A budget beyond any stake: the largest whole hundreds, not a wrapped number.
      {{1.0, 1.0}, 9000000000000000000LL, {4500000000000000000LL, 4500000000000000000LL}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stakes(c.odds, c.budget, PlanMode::EqualReturn), c.expected) << c.budget;
  EXPECT_EQ(stakes({0.0, 0.0}, 1000, PlanMode::EqualReturn), std::vector<long long>{});
}

TEST(BetPlan, OddsOfACell) {
  EXPECT_DOUBLE_EQ(planOdds("12.3"), 12.3);
  EXPECT_DOUBLE_EQ(planOdds(" 1.2-1.5"), 1.2);
  EXPECT_DOUBLE_EQ(planOdds("123.4-156.7"), 123.4);
  EXPECT_DOUBLE_EQ(planOdds("ﾄﾘｹｼ"), 0.0);
  EXPECT_DOUBLE_EQ(planOdds(""), 0.0);
}

BetList listOf(const std::vector<std::string>& odds) {
  BetList list;
  list.setDefaultStake("100");
  int race = 1;
  for (const auto& o : odds) list.addKaime("東京", std::to_string(race++), "馬連", "3", "9", o, "");
  return list;
}

TEST(BetPlan, SonekiWritesStakesAndUnchecksPlannedRows) {
  BetList list = listOf({"2.0", "ﾄﾘｹｼ", "4.0", "9.9"});
  list.setChecked(0, true);
  list.setChecked(1, true);
  list.setChecked(2, true);
  tPlan::SonekiResult r = tPlan().Soneki(list, "1200", PlanMode::EqualReturn);
  ASSERT_TRUE(r.computed);
  EXPECT_EQ(list.row(0).amount, "800");
  EXPECT_EQ(list.row(2).amount, "400");
  EXPECT_FALSE(list.row(0).checked);
  EXPECT_FALSE(list.row(2).checked);
  // Left out: keeps its stake and stays checked; named in one message.
  EXPECT_EQ(list.row(1).amount, "100");
  EXPECT_TRUE(list.row(1).checked);
  EXPECT_EQ(list.row(3).amount, "100");
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].icon, BetMessage::Icon::Warning);
  EXPECT_EQ(r.messages[0].text, "ｵｯｽﾞが0か数値でない買目は計算から除きました。\r\n東京 2R 馬連 3-9");

  // Equal stakes plans every checked row, odds or not.
  list.setAllChecked(true);
  r = tPlan().Soneki(list, "1,000", PlanMode::EqualStakes);
  EXPECT_TRUE(r.messages.empty());
  for (const auto& row : list.rows()) {
    EXPECT_EQ(row.amount, "200");
    EXPECT_FALSE(row.checked);
  }
}

TEST(BetPlan, SonekiWithoutCheckedRowsChangesNothing) {
  BetList list = listOf({"2.0"});
  tPlan::SonekiResult r = tPlan().Soneki(list, "1000", PlanMode::EqualStakes);
  EXPECT_FALSE(r.computed);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], (BetMessage{BetMessage::Icon::Error, "計算対象の買目がありません"}));
  EXPECT_EQ(list.row(0).amount, "100");
}

}  // namespace
}  // namespace sv
