// Invariants of the generated odds-pattern table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/text/Utf8.h"
#include "prediction/pattern/OddsPattern.h"
#include "prediction/pattern/OddsPatternKeys.h"

namespace sv {
namespace {

bool isDigits(const std::u32string& s, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (i >= s.size() || s[i] < U'0' || s[i] > U'9') return false;
  return true;
}

TEST(OddsPatternTable, HoldsExactlyTheKeysOfTheKeyTable) {
  auto rows = oddsPatternRows();
  ASSERT_EQ(rows.size(), 748u);
  const std::vector<int>& keys = oddsPatternKeySpace();
  ASSERT_EQ(keys.size(), 748u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, keys[i]) << i;

  // Rows per first part, as the key table counts them.
  const std::map<int, int> perFirst = {{7, 24},  {8, 34},  {9, 40},  {10, 49},  {11, 56}, {12, 66},
                                       {13, 74}, {14, 80}, {15, 79}, {16, 101}, {17, 55}, {18, 90}};
  std::map<int, int> counted;
  for (const auto& row : rows) ++counted[row.key / 10000];
  EXPECT_EQ(counted, perFirst);

  // Spot checks of the key table's irregular entries.
  std::set<int> present(keys.begin(), keys.end());
  for (int key : {70707, 90209, 120109, 151010, 161416, 170110, 171317, 180418, 181317})
    EXPECT_TRUE(present.count(key)) << key;
  for (int key : {180812, 90208, 120108, 151011, 170107, 170607, 180102, 180417, 70606})
    EXPECT_FALSE(present.count(key)) << key;
}

TEST(OddsPatternTable, ValuesFollowTheFormat) {
  // Partner levels that go with each verdict word.
  const std::map<std::string, std::set<int>> levelsOf = {
      {"順当", {1}}, {"軸固", {1, 2}}, {"見送", {1, 2, 3, 4, 5}}, {"上位", {2}},
      {"小穴", {2}}, {"中穴", {2, 3}}, {"伏兵", {3, 4}},          {"波乱", {5}},
  };
  for (const auto& row : oddsPatternRows()) {
    SCOPED_TRACE(row.key);
    const std::string value = row.value;
    const std::u32string v = toU32(value);
    ASSERT_EQ(v.size(), 19u);
    EXPECT_TRUE(isDigits(v, 0, 7));
    EXPECT_TRUE(v[7] >= U'A' && v[7] <= U'D');
    EXPECT_TRUE(isDigits(v, 8, 9));

    OddsPatternReading r = ReadOddsPattern(value);
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
      EXPECT_LE(r.percent[c], 100);
      if (c > 0) {
        EXPECT_LE(r.percent[c], r.percent[c - 1]);
      }
      if (r.rank[c] == 0) {
        EXPECT_EQ(r.percent[c], 0);
      }
      sum += r.percent[c];
    }
    // The percentages are the real win shares of the candidate ranks. In a
    // flat field they add up to well below the 56 the hand-made rows never
    // went under, but the three ranks that win most often always win at least
    // 3/18 of the races.
    EXPECT_GE(sum, 17);
    EXPECT_LE(sum, 100);
    EXPECT_GE(r.rank[0], 1);
    EXPECT_NE(r.rank[0], r.rank[1]);
    ASSERT_TRUE(levelsOf.count(r.verdict)) << r.verdict;
    EXPECT_TRUE(levelsOf.at(r.verdict).count(r.level)) << r.verdict << " level " << r.level;
  }
}

TEST(OddsPatternTable, VerdictsKeepTheirProportions) {
  // The long-standing proportions (they add up to 749, one more than the rows).
  const std::map<std::string, int> stated = {{"上位", 363}, {"順当", 140}, {"見送", 116}, {"中穴", 59},
                                             {"小穴", 35},  {"軸固", 21},  {"伏兵", 13},  {"波乱", 2}};
  std::map<std::string, int> counted;
  for (const auto& row : oddsPatternRows()) ++counted[ReadOddsPattern(row.value).verdict];
  for (const auto& [word, count] : stated) {
    const int tolerance = std::max(3, count / 4);
    EXPECT_NEAR(counted[word], count, tolerance) << word;
  }
  EXPECT_EQ(counted.size(), stated.size());
}

TEST(OddsPatternTable, KeepsTheLongStandingRows) {
  const std::pair<int, const char*> kept[] = {
      {70101, "0102031C078014007順当"},  {70104, "0102031D057028014順当"},  {70205, "0102032C045045009上位"},
      {70407, "0102001D100000000見送"},  {70507, "0201041D066033000順当"},  {70707, "0208001D100000000見送"},
      {80101, "0105081C100000000軸固"},  {80607, "0103022D033033016小穴"},  {100208, "0102032D025025025上位"},
      {130108, "0208073D050050000中穴"}, {150812, "0105033D028028014伏兵"}, {170104, "0110124D050050000伏兵"},
      {170309, "0103055D100000000波乱"}, {181317, "0115005D100000000見送"},
  };
  for (const auto& [key, value] : kept) EXPECT_EQ(LookupOddsPattern(key), value) << key;
  EXPECT_EQ(oddsPatternRows().front().key, 70101);
  EXPECT_EQ(oddsPatternRows().back().key, 181317);
}

}  // namespace
}  // namespace sv
