// Pattern keys worked by hand. With P = trunc(78800 / tenths) (ten-thousandths):
//   σ (hundredths) = floor(isqrt(N·ΣP² − (ΣP)²) / (100·N)) over horses 1..N by number,
//   g (percent)    = trunc((Pmax − Pmin) / (100·(N − 1))),
//   a = #{P > 100σ}, b = #{P > 100g} over all horses 1..n,
//   caps: a ≤ (N + 1) / 2, b ≤ (4N + 3) / 6.
// Odds used: 1.2 → 6566, 1.5 → 5253, 2.0 → 3940, 3.0 → 2626, 4.0 → 1970,
// 5.0 → 1576, 8.0 → 985, 10.0 → 788, 20.0 → 394, 30.0 → 262, 40.0 → 197,
// 50.0 → 157, 100.0 → 78.
#include <gtest/gtest.h>

#include "PredictionTestUtil.h"
#include "prediction/pattern/OddsPattern.h"

namespace sv {
namespace {

using test::tenthsOf;

struct KeyCase {
  const char* what;
  int n;
  std::array<int, 19> tenths;
  int withOdds, sigma, gap, strong, contenders, key;
};

TEST(OddsPattern, KeysWorkedByHand) {
  const KeyCase cases[] = {
      // P 5253, 2626. ΣP 7879, ΣP² 34489885, D = 2·34489885 − 7879² = 6901129 = 2627²,
      // σ = 2627/200 = 13; g = 2627/100 = 26; a = 2 (> 1300), b = 2 (> 2600); caps 1 and 1.
      {"2 runners", 2, tenthsOf({15, 30}), 2, 13, 26, 2, 2, 70101},
      // Horse 2 scratched: N = 3, σ over horses 1..3 = 3940, 0, 1970 (horse 4 left out).
      // ΣP 5910, ΣP² 19404500, D = 58213500 − 34928100 = 23285400, isqrt 4825, σ = 4825/300 = 16;
      // g = (3940 − 985)/200 = 14; a = #{> 1600} = 2, b = #{> 1400} = 2; caps 2 and 2.
      {"4 runners, one scratched", 4, tenthsOf({20, 0, 40, 80}), 3, 16, 14, 2, 2, 70202},
      // Ties 5.0/2.0: P 1576 3940 1576 3940 788 394 197. ΣP 12411, ΣP² 36829741,
      // D = 257808187 − 154032921 = 103775266, isqrt 10187, σ = 14; g = 3743/600 = 6;
      // a = 4 (cap 4), b = #{> 600} = 5 (cap 5).
      {"7 runners, ties", 7, tenthsOf({50, 20, 50, 20, 100, 200, 400}), 7, 14, 6, 4, 5, 70405},
      // Favourite 1.2 at horse 8, seven at 50.0. ΣP 7665, ΣP² 43284899,
      // D = 346279192 − 58752225 = 287526967, isqrt 16956, σ = 16956/800 = 21;
      // g = 6409/700 = 9; a = 1, b = 1.
      {"8 runners, ties", 8, tenthsOf({500, 500, 500, 500, 500, 500, 500, 12}), 8, 21, 9, 1, 1, 80101},
      // Horse 3 scratched, favourite 1.5 at horse 12: N = 11 and σ runs over horses 1..11
      // (ten at 788 and horse 3's 0), leaving the favourite out: ΣP 7880, ΣP² 6209440,
      // D = 68303840 − 62094400 = 6209440, isqrt 2491, σ = 2491/1100 = 2.
      // g = (5253 − 788)/1000 = 4. a = 11 over all 12 horses (cap 6), b = 11 (cap 7).
      {"12 runners, horse 3 scratched", 12,
       tenthsOf({100, 100, 0, 100, 100, 100, 100, 100, 100, 100, 100, 15}), 11, 2, 4, 11, 11, 110607},
      // Favourite 1.5 at horse 7, seven at 10.0, five at 100.0. ΣP 11159, ΣP² 31971037,
      // D = 415623481 − 124523281 = 291100200, isqrt 17061, σ = 17061/1300 = 13;
      // g = 5175/1200 = 4; a = 1, b = 8 (cap 9).
      {"13 runners, ties", 13,
       tenthsOf({100, 1000, 100, 100, 1000, 1000, 15, 1000, 100, 100, 1000, 100, 100}), 13, 13, 4, 1, 8,
       130108},
      // Favourite 1.5 at horse 9, 10.0 at horses 2, 5 and 17, the rest 100.0. ΣP 8631,
      // ΣP² 29535933, D = 502110861 − 74494161 = 427616700, isqrt 20678, σ = 12;
      // g = 5175/1600 = 3; a = 1, b = 4.
      {"17 runners, ties", 17,
       tenthsOf(
           {1000, 100, 1000, 1000, 100, 1000, 1000, 1000, 15, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 100}),
       17, 12, 3, 1, 4, 170104},
      // 30.0 at 1-4, 100.0 at 5-10, 10.0 at 11-18. ΣP 7820, ΣP² 5278632,
      // D = 95015376 − 61152400 = 33862976, isqrt 5819, σ = 3; g = 710/1700 = 0;
      // a = 8 (> 300), b = 18 (> 0, cap 12). Key 180812, absent from the table.
      {"18 runners, ties", 18,
       tenthsOf(
           {300, 300, 300, 300, 1000, 1000, 1000, 1000, 1000, 1000, 100, 100, 100, 100, 100, 100, 100, 100}),
       18, 3, 0, 8, 18, 180812},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    OddsPatternResult r = OddsPattern(c.tenths, c.n);
    EXPECT_EQ(r.withOdds, c.withOdds);
    EXPECT_EQ(r.sigma, c.sigma);
    EXPECT_EQ(r.gap, c.gap);
    EXPECT_EQ(r.strong, c.strong);
    EXPECT_EQ(r.contenders, c.contenders);
    EXPECT_EQ(r.key, c.key);
  }
}

TEST(OddsPattern, ImpliedProbabilityIsTruncatedExactly) {
  EXPECT_EQ(impliedProbability(10), 7880);  // 1.0: floating point may give 7879.999…
  EXPECT_EQ(impliedProbability(30), 2626);
  EXPECT_EQ(impliedProbability(1000), 78);
  EXPECT_EQ(impliedProbability(0), 0);
}

TEST(OddsPattern, CapsFollowTheTrueN) {
  // N = 5 uses the first part 07 but caps a at 3 and b at 3.
  EXPECT_EQ(patternKey(5, 5, 5), 70303);
  const int caps[][3] = {{7, 4, 5}, {9, 5, 6}, {12, 6, 8}, {16, 8, 11}, {18, 9, 12}};
  for (const auto& c : caps) {
    EXPECT_EQ(strongCap(c[0]), c[1]) << c[0];
    EXPECT_EQ(contenderCap(c[0]), c[2]) << c[0];
  }
}

TEST(OddsPattern, FewerThanTwoPricedHorsesGiveNoPattern) {
  EXPECT_FALSE(OddsPattern(tenthsOf({0, 35, 0}), 3).valid());
  EXPECT_EQ(OddsPattern(tenthsOf({0, 35, 0}), 3).key, 0);
  EXPECT_FALSE(OddsPattern(tenthsOf({}), 0).valid());
}

TEST(LookupOddsPattern, MissingKeysGiveTheDefault) {
  EXPECT_EQ(LookupOddsPattern(180812), "0102032E000000000見送");
  EXPECT_EQ(LookupOddsPattern(0), kDefaultOddsPattern);
  EXPECT_EQ(LookupOddsPattern(70101), "0102031C078014007順当");
  EXPECT_EQ(LookupOddsPattern(181317), "0115005D100000000見送");
}

TEST(ReadOddsPattern, AxisChoiceAtThePercentageBoundaries) {
  struct Case {
    const char* value;
    int axis1, axis2, pct1, pct2;
    const char* summary;
  } cases[] = {
      {"0102031C001050030上位", 2, 3, 50, 30, "C050-30"},  // 1: favourite dropped
      {"0102031C025050030上位", 2, 3, 50, 30, "C050-30"},  // 25: favourite dropped
      {"0102031C026050030上位", 2, 1, 50, 26, "C050-26"},  // 26: order turned
      {"0102031C039050030上位", 2, 1, 50, 39, "C050-39"},  // 39: order turned
      {"0102031C040050030上位", 1, 2, 40, 50, "C040-50"},  // 40: default choice
      {"0102031C000000000上位", 1, 2, 0, 0, "C000-00"},    // 0: default choice
      {"0203011C020050030上位", 2, 3, 20, 50, "C020-50"},  // favourite not first: default
      {"0102001D100000000見送", 1, 2, 100, 0, "D100-00"},
      {"0102031C050100000上位", 1, 2, 50, 100, "C050-100"},  // 100 stays 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    OddsPatternReading r = ReadOddsPattern(c.value);
    EXPECT_EQ(r.axisRank1, c.axis1);
    EXPECT_EQ(r.axisRank2, c.axis2);
    EXPECT_EQ(r.axisPercent1, c.pct1);
    EXPECT_EQ(r.axisPercent2, c.pct2);
    EXPECT_EQ(r.summary, c.summary);
  }
  EXPECT_EQ(ReadOddsPattern("0102031C078014007順当").summary, "C078-14");

  OddsPatternReading r = ReadOddsPattern("0208073D050050000中穴");
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.grade, "D");
  EXPECT_EQ(r.verdict, "中穴");
  EXPECT_EQ(r.rank[2], 7);
}

}  // namespace
}  // namespace sv
