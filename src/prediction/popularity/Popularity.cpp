/*
 * Builds popularity orders with a SortWork table: column 1 holds the sort key, column 2 the
 * candidate, and the rows are sorted ascending and read back in order. The span form of
 * SortTanNinki does the sorting, the RaceOdds form first copies the tenths into an array, and the
 * AppState form stores the result in the state. WakNinkiSort and UmaNinkiSort add up each
 * candidate's pair odds, using a default for a missing pair, and rank the totals with
 * rankPairSums.
 */
#include "prediction/popularity/Popularity.h"

#include <algorithm>

#include "core/AppState.h"

namespace sv {

int WinPopularity::horseAt(int rank) const {
  if (rank < 1 || rank > size()) return 0;
  return horse[rank];
}

WinPopularity SortTanNinki(std::span<const int> winTenths, int count, SortWork& work) {
  // A negative count is treated as zero, which gives an order holding only the unused element 0.
  count = std::max(count, 0);
  work.clear();
  for (int i = 1; i <= count; ++i) {
    int tenths = i < static_cast<int>(winTenths.size()) ? winTenths[i] : 0;
    // Sorted on the exact tenths; runners without odds carry the scratch text,
    // which sorts after every number.
    if (tenths != 0)
      work.set(1, i, tenths);
    else
      work.set(1, i, std::string(kScratchedText));
    work.set(2, i, i);
  }
  work.sortAsc(count, 1, 2);
  WinPopularity order;
  order.odds.assign(count + 1, SortCell());
  order.horse.assign(count + 1, 0);
  for (int i = 1; i <= count; ++i) {
    const SortCell& key = work.at(1, i);
    // Numbers go back from tenths to their value, so 123 becomes 12.3. Scratch text is kept as it
    // is.
    order.odds[i] = key.isNumber() ? SortCell(key.number() / 10.0) : key;
    order.horse[i] = static_cast<int>(work.number(2, i));
  }
  return order;
}

WinPopularity SortTanNinki(const RaceOdds& odds, int count, SortWork& work) {
  if (!odds.winLoaded) return {};
  std::array<int, kMaxRunners + 1> tenths{};
  // The count is clamped so that it fits the local array of kMaxRunners + 1 elements.
  count = std::clamp(count, 0, kMaxRunners);
  for (int h = 1; h <= count; ++h) tenths[h] = odds.winTenths(h);
  return SortTanNinki(tenths, count, work);
}

void SortTanNinki(AppState& state, const RaceOdds& odds, int count) {
  if (!odds.winLoaded) return;
  SortWork work;
  WinPopularity order = SortTanNinki(odds, count, work);
  // The state is written only when win odds are loaded; otherwise the previous order stays.
  state.TanNinkiOdds = std::move(order.odds);
  state.TanNinkiUma = std::move(order.horse);
}

std::vector<PairSum> rankPairSums(const std::vector<int>& sums, SortWork& work) {
  // Element 0 is unused, so there are size − 1 candidates. An empty vector gives −1 and no rows.
  const int k = static_cast<int>(sums.size()) - 1;
  work.clear();
  for (int c = 1; c <= k; ++c) {
    work.set(1, c, sums[c]);
    work.set(2, c, c);
  }
  work.sortAsc(k, 1, 2);
  std::vector<PairSum> ranking;
  for (int r = 1; r <= k; ++r)
    ranking.push_back({static_cast<int>(work.number(1, r)), static_cast<int>(work.number(2, r))});
  return ranking;
}

std::vector<PairSum> WakNinkiSort(const RaceOdds& odds, SortWork& work) {
  // Bracket-quinella odds arrive together with the win odds, so winLoaded is the test here.
  if (!odds.winLoaded) return {};
  std::vector<int> sums(9, 0);
  for (int k = 1; k <= 8; ++k)
    for (int m = 1; m <= 8; ++m) {
      if (m == k) continue;
      int v = odds.wakQuinellaTenths(k, m);
      // Each bracket adds the odds of its seven partners. A bracket with every pair missing gets 7
      // × 9990 = 69930.
      sums[k] += v != 0 ? v : kWakMissingTenths;
    }
  return rankPairSums(sums, work);
}

std::vector<PairSum> UmaNinkiSort(const RaceOdds& odds, int n, SortWork& work) {
  if (!odds.quinellaLoaded) return {};
  n = std::clamp(n, 0, kMaxRunners);
  std::vector<int> sums(n + 1, 0);
  for (int k = 1; k <= n; ++k)
    for (int m = 1; m <= n; ++m) {
      if (m == k) continue;
      int v = odds.quinellaTenths(k, m);
      // With n = 10, each horse adds nine pair odds. A missing pair counts as 99990.
      sums[k] += v != 0 ? v : kUmaMissingTenths;
    }
  return rankPairSums(sums, work);
}

}  // namespace sv
