/*
 * Prices a demo race and later pays its result from the same stakes. priceRace turns the public
 * weights into Harville probabilities and draws the five pool sizes. It splits each pool over its
 * combinations by those probabilities, takes the takeout off and writes odds in tenths to
 * race.odds. It returns the PoolStakes that payOut needs once race.finish is filled. payOut finds
 * the winning combinations, dead heats included, splits each pool's profit among them and ranks
 * each by its odds.
 */
#include "tavdata/sample/DemoMarket.h"

#include <algorithm>

#include "core/Shared.h"

namespace sv::demo::detail {
namespace {

// ---------------------------------------------------------------- probabilities

// Harville probabilities over weights b (scratched: 0): pair finishing 1-2
// in either order, pair both in the top three, runner in the top k.
struct Harville {
  // Weights divided by their total; every entry stays 0 when the total is 0.
  std::vector<double> p;  // normalised weights
  explicit Harville(const std::vector<std::int64_t>& w) {
    double total = 0;
    for (auto x : w) total += static_cast<double>(x);
    for (auto x : w) p.push_back(total > 0 ? static_cast<double>(x) / total : 0.0);
  }
  // Chance that i wins and j is second. With p values 0.5 and 0.3 it is 0.5 * 0.3 / 0.5 = 0.3.
  double ordered2(int i, int j) const { return p[i] * p[j] / (1.0 - p[i]); }
  // Chance of the exact order i, j, k: each next runner is drawn from the probability the runners
  // ahead leave.
  double ordered3(int i, int j, int k) const {
    return p[i] * p[j] / (1.0 - p[i]) * p[k] / (1.0 - p[i] - p[j]);
  }
  double quinella(int i, int j) const {
    // A pair that includes a scratched runner (p 0) gets nothing.
    if (p[i] <= 0 || p[j] <= 0) return 0;
    return ordered2(i, j) + ordered2(j, i);
  }
  double trio(int i, int j, int k) const {
    if (p[i] <= 0 || p[j] <= 0 || p[k] <= 0) return 0;
    return ordered3(i, j, k) + ordered3(i, k, j) + ordered3(j, i, k) + ordered3(j, k, i) + ordered3(k, i, j) +
           ordered3(k, j, i);
  }
};

// Rounds down to units of 100 but never below 100 for a positive share. A pool of 4,000,000 with a
// share of 0.00001 gives 100, not 0.
std::int64_t stakeOf(std::int64_t pool, double share) {
  if (share <= 0) return 0;
  std::int64_t s = static_cast<std::int64_t>(static_cast<double>(pool) * share) / 100 * 100;
  return std::max<std::int64_t>(s, 100);
}

// A net pool of 3,200,000 over a stake of 800,000 gives 40 tenths (4.0). Results are held between
// 10 and 99999, and 0 marks an unsold combination.
int oddsTenths(std::int64_t net, std::int64_t stake) {
  if (stake <= 0) return 0;
  std::int64_t t = net * 10 / stake;
  return static_cast<int>(std::clamp<std::int64_t>(t, 10, 99999));
}

// Payout in tenths per unit when the winning outcomes have the given stakes
// (the profit after returning the winning stakes is split equally).
int sharedTenths(std::int64_t net, std::int64_t stake, std::int64_t winningStakes, int winners) {
  // Net 1000, stake 200, winning stakes 500 and two winners: each winner's share of the 500 profit
  // is 250, so (200 + 250) * 10 / 200 = 22 tenths.
  if (stake <= 0 || winners <= 0) return 0;
  const std::int64_t profit = net - winningStakes;
  // With no profit left, each winner only gets its stake back: 10 tenths.
  if (profit <= 0) return 10;
  const std::int64_t t = (stake + profit / winners) * 10 / stake;
  return static_cast<int>(std::clamp<std::int64_t>(t, 10, 99999));
}

// Eight or more starters pay three places; fewer starters pay two.
int placesPaid(int starters) {
  return starters >= 8 ? 3 : 2;
}

// Rank of a value among the sold combinations of a pool (lower odds first).
int rankIn(const std::vector<int>& sold, int value) {
  // Only strictly lower sold odds count, so tied values share a rank and unsold zeros are skipped.
  int rank = 1;
  for (int v : sold)
    if (v > 0 && v < value) ++rank;
  return rank;
}

}  // namespace

PoolStakes priceRace(DemoRng& rng, DemoRace& race) {
  const int n = race.fieldSize();
  std::vector<std::int64_t> pw(n);
  // Scratched runners get weight 0, so their probabilities and stakes are all 0.
  for (int i = 0; i < n; ++i) pw[i] = race.runners[i].scratched ? 0 : race.runners[i].publicWeight;
  const Harville hv(pw);
  const int starters = n - race.scratchedCount();
  const int paid = placesPaid(starters);

  DemoPools& pools = race.pools;
  // The win pool is 40,000,000 to 300,000,000; the other pools are drawn as percentages of it, and
  // the takeout below is 20% for win and place and 22.5% for the pair pools.
  pools.win = static_cast<std::int64_t>(rng.range(400, 3000)) * 100000;
  pools.place = pools.win * rng.range(30, 60) / 100;
  pools.quinella = pools.win * rng.range(80, 150) / 100;
  pools.wide = pools.win * rng.range(25, 50) / 100;
  pools.bracketQuinella = pools.win * rng.range(15, 40) / 100;

  PoolStakes st;
  st.netWin = pools.win * 80 / 100;
  st.netPlace = pools.place * 80 / 100;
  st.netQuinella = pools.quinella * 775 / 1000;
  st.netWide = pools.wide * 775 / 1000;
  st.netBracket = pools.bracketQuinella * 775 / 1000;
  st.win.assign(n, 0);
  st.place.assign(n, 0);
  st.quinella.assign(n, std::vector<std::int64_t>(n, 0));
  st.wide.assign(n, std::vector<std::int64_t>(n, 0));

  // Chance of each runner to be in the paid places, from the pair and trio terms.
  std::vector<double> top(n, 0.0);
  std::vector<std::vector<double>> wideShare(n, std::vector<double>(n, 0.0));
  double topSum = 0, wideSum = 0, quinellaSum = 0;
  // For each pair, the trio probabilities over every third runner add up to the chance that both
  // are in the top three (wide). Each runner's top share gathers trio terms when three places are
  // paid, or quinella terms when two are.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      quinellaSum += hv.quinella(i, j);
      for (int k = j + 1; k < n; ++k) {
        const double t = hv.trio(i, j, k);
        wideShare[i][j] += t;
        wideShare[i][k] += t;
        wideShare[j][k] += t;
        if (paid == 3) {
          top[i] += t;
          top[j] += t;
          top[k] += t;
        }
      }
      if (paid == 2) {
        const double q = hv.quinella(i, j);
        top[i] += q;
        top[j] += q;
      }
    }
  for (int i = 0; i < n; ++i) topSum += top[i];
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) wideSum += wideShare[i][j];

  for (int i = 0; i < n; ++i) {
    st.win[i] = stakeOf(pools.win, hv.p[i]);
    st.place[i] = topSum > 0 ? stakeOf(pools.place, top[i] / topSum) : 0;
    for (int j = i + 1; j < n; ++j) {
      st.quinella[i][j] = quinellaSum > 0 ? stakeOf(pools.quinella, hv.quinella(i, j) / quinellaSum) : 0;
      st.wide[i][j] = wideSum > 0 ? stakeOf(pools.wide, wideShare[i][j] / wideSum) : 0;
      // Each horse pair adds its quinella share of the bracket pool to its bracket pair, smaller
      // bracket first, so a same-bracket pair lands on [a][a].
      const int a = race.runners[i].bracket, b = race.runners[j].bracket;
      st.bracket[std::min(a, b)][std::max(a, b)] +=
          quinellaSum > 0 ? stakeOf(pools.bracketQuinella, hv.quinella(i, j) / quinellaSum) : 0;
    }
  }

  DemoOdds& od = race.odds;
  // Quinella and wide are sold only for fields of nine or more, counting scratched runners.
  od.quinellaSold = n >= 9;
  od.bracketSold = true;
  for (int i = 0; i < n; ++i) {
    const int h = race.runners[i].horseNumber;
    od.win[h] = oddsTenths(st.netWin, st.win[i]);
    if (st.place[i] == 0) continue;
    // Place range: the other paid runners the most and the least backed.
    int lo = 99999, hi = 0;
    for (int j = 0; j < n; ++j) {
      if (j == i || st.place[j] == 0) continue;
      if (paid == 2) {
        const int v = sharedTenths(st.netPlace, st.place[i], st.place[i] + st.place[j], 2);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        continue;
      }
      for (int k = j + 1; k < n; ++k) {
        if (k == i || st.place[k] == 0) continue;
        const int v = sharedTenths(st.netPlace, st.place[i], st.place[i] + st.place[j] + st.place[k], 3);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    // hi stays 0 when no partner has a place stake, and the range is then left unset.
    if (hi > 0) {
      od.placeLow[h] = lo;
      od.placeHigh[h] = hi;
    }
  }
  // All 36 bracket pairs a <= b are written; a pair that no horse pair covers gets 0.
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b)
      od.bracketQuinella[WakPairIndex(a, b)] = oddsTenths(st.netBracket, st.bracket[a][b]);
  if (!od.quinellaSold) return st;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int idx = UmaPairIndex18(race.runners[i].horseNumber, race.runners[j].horseNumber);
      od.quinella[idx] = oddsTenths(st.netQuinella, st.quinella[i][j]);
      if (st.wide[i][j] == 0) continue;
      // The wide range runs over every third runner k. The winning pairs are then (i, j), (i, k)
      // and (j, k), whose stakes share the profit three ways.
      int lo = 99999, hi = 0;
      for (int k = 0; k < n; ++k) {
        if (k == i || k == j || st.wide[std::min(i, k)][std::max(i, k)] == 0) continue;
        const std::int64_t others =
            st.wide[std::min(i, k)][std::max(i, k)] + st.wide[std::min(j, k)][std::max(j, k)];
        const int v = sharedTenths(st.netWide, st.wide[i][j], st.wide[i][j] + others, 3);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      if (hi > 0) {
        od.wideLow[idx] = lo;
        od.wideHigh[idx] = hi;
      }
    }
  return st;
}

void payOut(DemoRace& race, const PoolStakes& st) {
  const int n = race.fieldSize();
  const int starters = n - race.scratchedCount();
  const int paid = placesPaid(starters);
  // Runner index i stands for horse number i + 1, both when reading race.finish and when writing
  // payouts.
  std::vector<int> pos(n, 0);  // finishing placing by runner index
  for (const auto& f : race.finish)
    if (f.finishPos > 0) pos[f.horseNumber - 1] = f.finishPos;
  DemoPayouts& out = race.payouts;

  // Runners tied on a placing form a winning pair only if the placing after the tie is still paid:
  // a tie for second wins wide but not quinella.
  auto pairWins = [&](int i, int j, int places) {
    if (pos[i] == 0 || pos[j] == 0) return false;
    if (pos[i] == pos[j]) return pos[i] + 1 <= places;
    return pos[i] <= places && pos[j] <= places;
  };

  // Odds of every combination, unsold ones as 0, recomputed from the stakes for the popularity
  // ranks.
  std::vector<int> soldWin, soldPlace, soldQ, soldW, soldB;
  for (int i = 0; i < n; ++i) {
    soldWin.push_back(oddsTenths(st.netWin, st.win[i]));
    soldPlace.push_back(oddsTenths(st.netPlace, st.place[i]));
    for (int j = i + 1; j < n; ++j) {
      soldQ.push_back(oddsTenths(st.netQuinella, st.quinella[i][j]));
      soldW.push_back(oddsTenths(st.netWide, st.wide[i][j]));
    }
  }
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) soldB.push_back(oddsTenths(st.netBracket, st.bracket[a][b]));

  // Win and place.
  std::vector<int> winners, placed;
  for (int i = 0; i < n; ++i) {
    if (pos[i] == 1) winners.push_back(i);
    // A dead heat can put more runners in the places than are paid; all of them share the pool.
    if (pos[i] >= 1 && pos[i] <= paid) placed.push_back(i);
  }
  std::int64_t winStakes = 0, placeStakes = 0;
  for (int i : winners) winStakes += st.win[i];
  for (int i : placed) placeStakes += st.place[i];
  // Payouts are per 100: tenths times 10, so 22 tenths pays 220. A dead heat for first gives two
  // win entries.
  for (int i : winners)
    out.win.push_back({{i + 1},
                       10 * sharedTenths(st.netWin, st.win[i], winStakes, static_cast<int>(winners.size())),
                       rankIn(soldWin, oddsTenths(st.netWin, st.win[i]))});
  for (int i : placed)
    out.place.push_back(
        {{i + 1},
         10 * sharedTenths(st.netPlace, st.place[i], placeStakes, static_cast<int>(placed.size())),
         rankIn(soldPlace, oddsTenths(st.netPlace, st.place[i]))});

  // Pairs.
  std::vector<std::pair<int, int>> qWin, wWin;
  std::int64_t qStakes = 0, wStakes = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (pairWins(i, j, 2)) qWin.push_back({i, j}), qStakes += st.quinella[i][j];
      if (pairWins(i, j, 3)) wWin.push_back({i, j}), wStakes += st.wide[i][j];
    }
  // Bracket quinella is still paid below from qWin, even when quinella is not sold.
  if (race.odds.quinellaSold) {
    for (auto [i, j] : qWin)
      out.quinella.push_back(
          {{i + 1, j + 1},
           10 * sharedTenths(st.netQuinella, st.quinella[i][j], qStakes, static_cast<int>(qWin.size())),
           rankIn(soldQ, oddsTenths(st.netQuinella, st.quinella[i][j]))});
    for (auto [i, j] : wWin)
      out.wide.push_back(
          {{i + 1, j + 1},
           10 * sharedTenths(st.netWide, st.wide[i][j], wStakes, static_cast<int>(wWin.size())),
           rankIn(soldW, oddsTenths(st.netWide, st.wide[i][j]))});
  }
  // Bracket quinella: the bracket pairs of the winning horse pairs.
  std::vector<std::pair<int, int>> bWin;
  // Two winning horse pairs in the same bracket pair (after a dead heat) pay that bracket pair
  // once.
  for (auto [i, j] : qWin) {
    const int a = std::min(race.runners[i].bracket, race.runners[j].bracket);
    const int b = std::max(race.runners[i].bracket, race.runners[j].bracket);
    if (std::find(bWin.begin(), bWin.end(), std::make_pair(a, b)) == bWin.end()) bWin.push_back({a, b});
  }
  std::int64_t bStakes = 0;
  for (auto [a, b] : bWin) bStakes += st.bracket[a][b];
  for (auto [a, b] : bWin)
    out.bracketQuinella.push_back(
        {{a, b},
         10 * sharedTenths(st.netBracket, st.bracket[a][b], bStakes, static_cast<int>(bWin.size())),
         rankIn(soldB, oddsTenths(st.netBracket, st.bracket[a][b]))});
}

}  // namespace sv::demo::detail
