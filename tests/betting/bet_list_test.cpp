/*
 * Tests the bet list: how addKaime normalises rows, the 900-row limit, the totals text, the stake
 * and delete menu commands, and the change reports a view relies on. Every row is added through
 * addKaime with the stake set just before it by setDefaultStake.
 */
#include <gtest/gtest.h>

#include "betting/BetList.h"

namespace sv {
namespace {

// The horse number cycles through 1..18, so any count of bets can be added.
void addBets(BetList& list, int n, const char* stake = "100", const char* other = "東京11R") {
  list.setDefaultStake(stake);
  for (int i = 0; i < n; ++i)
    list.addKaime("東京", "11", "単勝", std::to_string(i % 18 + 1), "", "3.5", other);
}

// Spaces around the stake and the numbers are trimmed. A pair is stored with the smaller number as
// axis, and a single-number bet leaves partner empty.
TEST(BetList, AddKaimeOrdersPairNumbersAndTakesTheDefaultStake) {
  BetList list;
  list.setDefaultStake(" 500 ");
  EXPECT_EQ(list.addKaime("東京", "11", "馬連", " 9", "3 ", "12.3", "東京11R 天皇賞"),
            BetList::AddResult::Added);
  EXPECT_EQ(list.addKaime("中山", "1", "枠連", "1", "1", "4.5", ""), BetList::AddResult::Added);
  EXPECT_EQ(list.addKaime("中山", "2", "単勝", " 7", "", "2.1", ""), BetList::AddResult::Added);
  EXPECT_EQ(list.addKaime("中山", "2", "馬連", "10", "9", "45.0", ""), BetList::AddResult::Added);

  const BetRow& q = list.row(0);
  EXPECT_EQ(q.venue, "東京");
  EXPECT_EQ(q.race, "11");
  EXPECT_EQ(q.betType, "馬連");
  EXPECT_EQ(q.axis, "3");
  EXPECT_EQ(q.partner, "9");
  EXPECT_EQ(q.odds, "12.3");
  EXPECT_EQ(q.amount, "500");
  EXPECT_EQ(q.other, "東京11R 天皇賞");
  EXPECT_FALSE(q.checked);
  EXPECT_EQ(list.row(1).axis, "1");
  EXPECT_EQ(list.row(1).partner, "1");
  EXPECT_EQ(list.row(2).axis, "7");
  EXPECT_EQ(list.row(2).partner, "");
  // Compared as numbers, not as texts ("10" < "9" as text).
  EXPECT_EQ(list.row(3).axis, "9");
  EXPECT_EQ(list.row(3).partner, "10");
}

// 899 bets plus one more reach kBetListLimit, 900. The 901st is refused and the last row stays the
// one added before it.
TEST(BetList, NineHundredRowsAtMost) {
  BetList list;
  addBets(list, 899);
  EXPECT_EQ(list.addKaime("東京", "1", "単勝", "1", "", "2.0", ""), BetList::AddResult::Added);
  EXPECT_EQ(list.size(), kBetListLimit);
  EXPECT_EQ(list.addKaime("東京", "1", "単勝", "2", "", "2.0", ""), BetList::AddResult::Full);
  EXPECT_EQ(list.size(), 900);
  EXPECT_EQ(list.row(899).axis, "1");
  EXPECT_STREQ(kBetLimitMessage, "最高９００ベットです。");
}

// The count is right-aligned in three places and the amount in eight, with commas. The shown
// amount is capped at 99,900: 99,900 + 100 and 500,000 + 1,000 both show 99,900.
TEST(BetList, TotalsText) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;  // amount, other
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"100", ""}, {"200", ""}, {"300", ""}}, "  3枚 合計     600円"},
      {{{"99900", ""}}, "  1枚 合計  99,900円"},
      {{{"99900", ""}, {"100", ""}}, "  2枚 合計  99,900円"},
      {{{"500000", ""}, {"1000", ""}}, "  2枚 合計  99,900円"},
      // Under 100 yen: no amount.
      {{{"50", ""}}, "  1枚 合計円"},
      // A stake that is not a number counts 0; thousands separators are read.
      {{{"abc", ""}, {"1,000", ""}, {"１００", ""}}, "  3枚 合計   1,100円"},
      // Rows marked "×" stay but count for nothing.
      {{{"1000", "×"}, {"300", "東京"}}, "  1枚 合計     300円"},
      {{{"1000", "×"}}, "枚 合計円"},
  };
  for (const Case& c : cases) {
    BetList list;
    for (const auto& [amount, other] : c.rows) {
      list.setDefaultStake(amount);
      list.addKaime("東京", "1", "単勝", "1", "", "2.0", other);
    }
    // Failures are tagged with the row count so the case can be told apart.
    EXPECT_EQ(list.showBetTotal(), c.expected) << c.rows.size() << " rows";
  }
  BetList big;
  addBets(big, 900, "1000");
  // totalStake is not capped: 900 rows of 1,000 give 900,000, while the text still shows 99,900.
  EXPECT_EQ(big.totalStake(), 900000);
  EXPECT_EQ(big.showBetTotal(), "900枚 合計  99,900円");
}

// The captions step by 100 from the current stake, and an empty or zero stake gives a fixed set.
// Command 3 applies caption 3, "1000", to the checked row 1 and the selected row 3, and leaves the
// others alone.
TEST(BetList, StakeMenuSetsAmountsOfCheckedOrSelectedRows) {
  BetList list;
  addBets(list, 4, "700");
  EXPECT_EQ(stakeMenuCaptions("700"), (std::array<std::string, 5>{"700", "800", "900", "1000", "1100"}));
  EXPECT_EQ(stakeMenuCaptions(""), (std::array<std::string, 5>{"100", "300", "500", "1000", "2000"}));
  EXPECT_EQ(stakeMenuCaptions("0"), (std::array<std::string, 5>{"100", "300", "500", "1000", "2000"}));

  list.setChecked(1, true);
  list.setSelected(3, true);
  list.kaimeMenu(3);
  EXPECT_EQ(list.row(0).amount, "700");
  EXPECT_EQ(list.row(1).amount, "1000");
  EXPECT_EQ(list.row(2).amount, "700");
  EXPECT_EQ(list.row(3).amount, "1000");

  list.kaimeMenu(5);  // separator
  // Command 8 changes no rows.
  list.kaimeMenu(8);
  EXPECT_EQ(list.size(), 4);
  list.kaimeMenu(KaimeMenuCheckAll);
  for (const auto& r : list.rows()) EXPECT_TRUE(r.checked);
  list.kaimeMenu(KaimeMenuUncheckAll);
  for (const auto& r : list.rows()) EXPECT_FALSE(r.checked);
}

// Races 1..5; rows 0 and 1 are checked, and rows 1 and 3 are selected. DeleteRows drops rows 0, 1
// and 3 and leaves races 3 and 5. delKaime(0) drops the checked rows 0 and 1 (races 1, 2), and
// delKaime(1) drops the selected rows 1 and 3 (races 2, 4).
TEST(BetList, DeletingRows) {
  auto make = [] {
    BetList list;
    for (int i = 1; i <= 5; ++i) {
      list.setDefaultStake("100");
      list.addKaime("東京", std::to_string(i), "単勝", "1", "", "2.0", "");
    }
    list.setChecked(0, true);
    list.setChecked(1, true);
    list.setSelected(1, true);
    list.setSelected(3, true);
    return list;
  };
  auto races = [](const BetList& l) {
    std::string s;
    for (const auto& r : l.rows()) s += r.race;
    return s;
  };
  {
    BetList list = make();
    list.kaimeMenu(KaimeMenuDeleteRows);
    EXPECT_EQ(races(list), "35");
  }
  {
    BetList list = make();
    list.delKaime(0);
    EXPECT_EQ(races(list), "345");
  }
  {
    BetList list = make();
    list.delKaime(1);
    EXPECT_EQ(races(list), "135");
  }
  {
    BetList list = make();
    list.kaimeMenu(KaimeMenuDeleteAll);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.showBetTotal(), "");
  }
  {
    BetList list;
    addBets(list, 3);
    list.kaimeMenu(KaimeMenuDeleteRows);  // nothing checked or selected
    EXPECT_EQ(list.size(), 3);
  }
}

TEST(BetList, ReportsEveryChange) {
  BetList list;
  std::vector<BetListChange> seen;
  list.setChangeCallback([&](const BetListChange& c) { seen.push_back(c); });
  addBets(list, 2);
  list.setChecked(1, true);
  list.setChecked(1, true);   // no change, no report
  list.setSelected(0, true);  // selection is the view's: no report
  list.removeChecked();
  const auto v = list.version();
  list.removeChecked();  // nothing to remove
  // Four reports: two inserts (the second at row 1), one DataChanged for the first setChecked, and
  // one Reset for removeChecked. The repeated setChecked, setSelected and the empty removeChecked
  // report nothing, and the last one leaves the version unchanged.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, BetListChange::RowsInserted);
  EXPECT_EQ(seen[1].first, 1);
  EXPECT_EQ(seen[2].kind, BetListChange::DataChanged);
  EXPECT_EQ(seen[3].kind, BetListChange::Reset);
  EXPECT_EQ(list.version(), v);
  EXPECT_EQ(list.size(), 1);
}

}  // namespace
}  // namespace sv
