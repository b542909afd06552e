#pragma once
// Popularity orders read from the odds: the win popularity order and the
// pair-odds rankings of brackets and horses. All of them order their
// candidates with the shared selection sort on the work table, so equal odds
// end up in that sort's order.
#include <span>
#include <string>
#include <vector>

#include "core/SortWork.h"
#include "prediction/popularity/RaceOdds.h"

namespace sv {

struct AppState;

// Win popularity order of runners 1..count: horse[r] is the horse at rank r,
// odds[r] its win odds (a number in tenths' value, i.e. 12.3 as the number
// 12.3, or the text "ﾄﾘｹｼ" for a runner without odds). Element 0 is unused.
struct WinPopularity {
  std::vector<SortCell> odds;
  std::vector<int> horse;

  int size() const { return horse.empty() ? 0 : static_cast<int>(horse.size()) - 1; }
  // Horse at rank r, 0 outside 1..size().
  int horseAt(int rank) const;
};

// The order of runners 1..count by win odds given in tenths per horse
// (winTenths[h], element 0 unused, 0 = no odds). Uses and empties `work`.
WinPopularity SortTanNinki(std::span<const int> winTenths, int count, SortWork& work);
// The same from a race's odds; an empty order when no win odds are loaded.
WinPopularity SortTanNinki(const RaceOdds& odds, int count, SortWork& work);
// Shared form: does nothing unless win odds are loaded; otherwise fills
// state.TanNinkiOdds and state.TanNinkiUma.
void SortTanNinki(AppState& state, const RaceOdds& odds, int count);

// One row of a pair-odds ranking: the candidate's sum of pair odds in tenths
// and the candidate (bracket or horse number). Smaller sum = more popular.
struct PairSum {
  int sumTenths = 0;
  int candidate = 0;
  bool operator==(const PairSum&) const = default;
};

// Default odds counted for a missing pair, in tenths.
inline constexpr int kWakMissingTenths = 9990;   // 999
inline constexpr int kUmaMissingTenths = 99990;  // 9999

// Candidates 1..k ranked by sums[1..k] (element 0 unused), smallest first,
// with the shared selection sort on `work`.
std::vector<PairSum> rankPairSums(const std::vector<int>& sums, SortWork& work);

// Brackets 1..8 ranked by the sum of their bracket-quinella odds with the
// other seven brackets. Leaves the ranking in rows 1..8 of `work`
// (column 1 the sum as a number, column 2 the bracket) and returns it.
// Returns an empty list and leaves `work` alone when no win odds are loaded.
std::vector<PairSum> WakNinkiSort(const RaceOdds& odds, SortWork& work);
// Horses 1..n ranked by the sum of their quinella odds with the other n - 1
// horses; same conventions. Empty when no quinella odds are loaded.
std::vector<PairSum> UmaNinkiSort(const RaceOdds& odds, int n, SortWork& work);

}  // namespace sv
