#pragma once
// The odds pattern of a race: how many runners have odds, how many stand out
// and how many are in contention, packed into a six-digit key that is looked
// up in the fixed table of 748 patterns. Everything is integer arithmetic:
// odds in tenths, probabilities in ten-thousandths, the deviation in
// hundredths, so that no rounding of floating point can move a race to
// another pattern.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace sv {

// Implied win probability of odds given in tenths, in ten-thousandths:
// trunc(0.788 / odds * 10000). 0 for no odds.
int impliedProbability(int oddsTenths);

// N rounded into the key: a capped at N / 2 and b at 2N / 3, both rounded half up.
int strongCap(int withOdds);
int contenderCap(int withOdds);
// Key number from N, a and b (caps applied; N of 7 or less written as 7).
int patternKey(int withOdds, int strong, int contenders);

struct OddsPatternResult {
  int runners = 0;          // n, the field size passed in
  std::array<int, 19> p{};  // p(1..18) in ten-thousandths, element 0 unused
  int withOdds = 0;         // N
  int pMax = 0;             // ten-thousandths
  int pMin = 10000;         // ten-thousandths (1 until a positive p is seen)
  int sigma = 0;            // σ in hundredths
  int gap = 0;              // g, mean gap in whole percent
  int strong = 0;           // a
  int contenders = 0;       // b
  int key = 0;              // 0 when fewer than two horses have odds

  // The pattern is defined only with two or more horses with odds.
  bool valid() const { return withOdds >= 2; }
};

// Pattern of horses 1..n from their win odds in tenths (winTenths[h],
// element 0 unused, 0 = no odds).
OddsPatternResult OddsPattern(std::span<const int> winTenths, int n);

// The table value of a key; the default value for a key that is not in it.
std::string_view LookupOddsPattern(int key);
inline constexpr std::string_view kDefaultOddsPattern = "0102032E000000000見送";

// Rows of the table in ascending key order.
struct OddsPatternRow {
  int key;
  const char* value;
};
std::span<const OddsPatternRow> oddsPatternRows();

// A table value decoded.
struct OddsPatternReading {
  int rank[3] = {0, 0, 0};                 // popularity ranks of candidates 1..3 (0 = none)
  int percent[3] = {0, 0, 0};              // their percentages
  int level = 0;                           // partner level, digit 7
  std::string grade;                       // character 8
  std::string verdict;                     // characters 18-19
  int axisRank1 = 0, axisRank2 = 0;        // the chosen axes
  int axisPercent1 = 0, axisPercent2 = 0;  // and their percentages
  std::string summary;                     // grade + "000" + "-" + "00"
};

OddsPatternReading ReadOddsPattern(std::string_view value);

}  // namespace sv
