#pragma once
// Backtest of the main prediction over past races: the prediction the race
// card and the batch make (YosouHon on the race's final win odds) is bought
// once for 100 yen per predicted quinella pair and scored against the real
// quinella payouts, per verdict, beside two plain rules with the same eight
// tickets on the same races:
//   top five   the pairs among the five favourites, in the prediction's
//              candidate order (1-2 1-3 1-4 1-5 2-3 2-4 2-5 3-4 by rank);
//   favourite  the favourite with each of ranks 2..9.
// Every race is scored on quinella, also the small fields the batch window
// scores on bracket quinella (below nine runners the bracket pair is the
// horse pair, and the history holds the quinella payouts only).
#include <array>
#include <string>
#include <vector>

#include "core/SortWork.h"
#include "prediction/history/RaceHistory.h"
#include "prediction/popularity/Popularity.h"
#include "prediction/popularity/RaceOdds.h"
#include "prediction/yosou/Yosou.h"

namespace sv {

// What buying a list of pairs in some races paid.
struct BetTally {
  long long races = 0;
  long long racesHit = 0;  // races where at least one pair won
  long long tickets = 0;   // pairs bought, 100 yen each
  long long paidYen = 0;   // payouts of the winning pairs bought

  void add(const BetTally& other);
  // Shares in percent (0 without races or tickets).
  double hitPercent() const;
  double returnPercent() const;
  bool operator==(const BetTally&) const = default;
};

// The three rules side by side on one set of races.
struct BacktestLine {
  BetTally hon, topFive, favourite;
  void add(const BacktestLine& other);
};

inline constexpr std::array<const char*, 8> kVerdictOrder = {"軸固", "順当", "上位", "小穴",
                                                             "中穴", "伏兵", "波乱", "見送"};

struct BacktestResult {
  std::array<BacktestLine, kVerdictOrder.size()> byVerdict{};
  BacktestLine other;         // a verdict outside the known words (none in the table)
  long long unpredicted = 0;  // races with fewer than two horses with odds

  BacktestLine played() const;  // every verdict but 見送
  BacktestLine total() const;
};

// Pairs as horse numbers (smaller first).
using HorsePairs = std::vector<std::array<int, 2>>;
HorsePairs topFivePairs(const WinPopularity& order, int withOdds);
HorsePairs favouritePairs(const WinPopularity& order, int withOdds);
BetTally scorePairs(const HistoryRace& race, const HorsePairs& pairs);

// The win odds of a history race as the predictions read them (TAV odds).
RaceOdds historyOdds(const HistoryRace& race);

class Backtest {
 public:
  // Predicts and scores one race.
  void add(const HistoryRace& race);
  const BacktestResult& result() const { return result_; }
  // The pairs of the last race's main prediction.
  const HorsePairs& lastPairs() const { return lastPairs_; }

 private:
  YosouHon hon_;
  SortWork work_;
  HorsePairs lastPairs_;
  BacktestResult result_;
};

// Whether a race's date lies in from..to (yyyy-mm-dd, inclusive; empty = open).
bool inDateRange(const HistoryRace& race, const std::string& from, const std::string& to);

// The report: a header row, one row per verdict that occurred, then the rows
// "見送以外" (all but passed races) and "合計" (all); tab-separated columns
// verdict, races, then hit % and return % of the prediction, the top-five
// rule and the favourite rule (one decimal).
std::vector<std::string> BacktestReport(const BacktestResult& result);

}  // namespace sv
