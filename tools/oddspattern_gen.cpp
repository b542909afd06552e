// Generator of the odds-pattern table (src/prediction/pattern/OddsPatternTable.cpp).
//
// Usage: oddspattern_gen HISTORY.csv [OUTPUT] [--last YEAR] [--verbose]
//   HISTORY.csv  a race history (prediction/history/RaceHistory.h): real races
//                with their final win odds, placings and quinella payouts
//   OUTPUT       the table source; standard output without it
//   --last       learn from the races up to this year only and judge the
//                table on the later ones, which nothing was fitted or chosen
//                on (e.g. --last 2018 to judge on 2019-2021)
//   --verbose    the verdict counts of every policy weighed
// The figures and a summary go to standard error. The committed table is
// learned from the whole history.
//
// The table maps each pattern key (N, a', b') to the candidate popularity
// ranks, partner level, grade, percentages and verdict of races of that
// pattern. The fourteen rows the table has always carried are kept as they
// are. Every other row is learned from the history:
//
//  1. Each race of the history is filed under the key the production
//     OddsPattern gives its win odds; its popularity order is the production
//     SortTanNinki. A rank "won" a race when its horse was placed first (both
//     ranks after a dead heat).
//  2. Tiers by the races of the key's own ("own history"), with Y the number
//     of years of the history:
//       real      at least kRealPerYear * Y races;
//       pooled    at least F * Y races, F the pooled floor (step 5): the own
//                 races pooled with the nearest keys of the same first part
//                 (distance |a' - a''| + |b' - b''|, then the smaller a'',
//                 then the smaller b'') until the pool has kRealPerYear * Y
//                 races;
//       synthetic fewer (or none: the keys above the caps of the key rule are
//                 never produced): the synthetic model at the end of this note.
//  3. Candidates (real and pooled): the three ranks that won most often (equal
//     wins: the more popular rank first); fewer than three winning ranks are
//     completed by the most popular ranks not listed, at 0 %. Percentages:
//     100 * wins / races of the history, truncated, i.e. the real win shares.
//  4. Grade from the own history: A from 300 races, B from 100, C for a real
//     row, D for pooled and synthetic rows.
//  5. Policy: the partner levels, the pooled floor F, the passed groups
//     (step 6) and whether pooled rows are passed, chosen by cross-validation
//     over the years learned from: each year in turn is left out, the table
//     is learned from the other years and judged on the year left out, so
//     every figure a choice rests on comes from races its table did not see
//     (about 27,000 races for 2010-2018, against a few thousand for a single
//     later stretch of years). The policies weighed:
//       level 1       every learned row at level 1 (partners from the
//                     favourite), the level whose eight pairs hit most often;
//       level 1, flat rows at level 2
//                     the same, but the played rows whose first candidate
//                     wins less than X % of the key's races (the flattest
//                     fields) at level 2: their deeper partners return more
//                     there, at the cost of some hits; X of kFlatBelowChoices;
//       level 2       every learned row at the usual level 2;
//       best return   each learned row at the level 1..5 whose eight pairs
//                     returned most over the key's races (per-key choices on
//                     return alone: they lose out of sample, kept as a check);
//     each with a pooled floor of kPooledFloors (1, 3/4 or 1/2 race a year),
//     1 to 3 passed groups, pooled rows passed or played. A lower floor hands
//     keys with a little history of their own to the pooled tier instead of
//     the synthetic model, whose levels above 1 hit less often and return less
//     on real races than the plain favourite rules. A policy whose table
//     leaves the verdict proportions (end of this note; within a quarter of
//     each count, at least 3 rows) is left out. Of the others, the policy
//     with the highest eight-pair hit rate wins among those that do not lower
//     the real return: their races not passed return at least as much as the
//     better of two favourite rules with eight tickets on the same races
//     (pairs among the five favourites; the favourite with ranks 2..9). While
//     none does, the policy that falls least short wins.
//  6. Verdict of a learned row:
//       見送 for a pooled row when the policy passes them (too little history
//            of its own to judge) and for a real row of the cap-distance
//            groups with the lowest real returns (as many as the policy
//            passes):
//            races are grouped by d = strongCap(N) - a' (how far the strong
//            count lies below its cap; d = 0 is a field whose odds are so flat
//            that half the runners stand out), the return of each group's
//            eight pairs is taken over the real rows' races, and among the
//            groups of at least kGroupRaces races the lowest are passed; a
//            key belongs to the group most of its races fall in;
//       otherwise by the level: level 1 -> 軸固 when the first axis wins at
//            least kFirmPercent % of the key's races, else 順当; levels 2..5
//            as for synthetic rows.
//  7. The cross-validated figures of every policy and of the chosen one are
//     printed: hit rate, return per verdict group, both favourite rules, and
//     how far the percentages lie from the real win shares of the year left
//     out on the keys with at least 100 races in it; with --last, the same
//     figures of the table on the later years.
//
// Synthetic model (rows without enough history):
//  S1. kRaces races; the number of priced runners N of each is drawn from
//      kFieldWeights. The runners fall into three tiers: m1 strong ones
//      (1..N/2 rounded up), m2 contenders (0..N-m1), the rest outsiders. The
//      strong tier's strength is uniform in 200..1000, the contenders' 5..95 %
//      of it, the outsiders' 2..60 % of that; each runner gets its tier's
//      strength with a jitter of -25..+25 %, and the strengths are shuffled
//      over the horse numbers. Win odds in tenths are 8 * sum(s) / s (a win
//      pool paying back 80 %), kept between 1.0 and 999.9.
//  S2. A race is filed under its uncapped counts (N part, a, b), so that the
//      keys above the caps get races of their own.
//  S3. Results: the market's implied probabilities P (ten-thousandths) bent
//      towards the favourites, weight P * (P + 5000); the first two places by
//      the Harville model.
//  S4. A key without synthetic races borrows those of the nearest key of the
//      same first part (distance as in step 2).
//  S5. Candidates as in step 3 (ranks that came second most often complete
//      them at 0 %); when the three percentages add up to less than 56 they
//      are taken over the wins of the four most successful ranks instead.
//  S6. Partner level: each level's eight pairs (the production pick) are
//      bought on kLevelDraws further drawn results of each history race (at
//      most kLevelRaces races), quinella payoffs from the market (Harville
//      pair probabilities of P, 77.5 % paid back). Level 2 is the usual level;
//      another replaces it when its return beats level 2's by kMargin[level]
//      percent of the stake (and beats any level chosen before it). Level 1
//      is out of reach: it and its verdicts 順当 and 軸固 are left to the
//      rows the history stands behind.
//  S7. Verdict: 見送 when the chosen level returns below kPassRate %; else by
//      the level, with the less popular axis rank r:
//        level 2: r >= kMediumRank -> 中穴; r >= kSmallRank -> 小穴; else 上位
//        level 3: r >= kDarkRank -> 伏兵, else 中穴
//        level 4: 伏兵;  level 5: 波乱
//  kPassRate, kMargin and kFirmPercent are set so that the whole table keeps
//  the verdict proportions it has always had (about 363 上位, 140 順当,
//  116 見送, 59 中穴, 35 小穴, 21 軸固, 13 伏兵, 2 波乱 rows).
//
// All arithmetic that decides a value is integer and the random stream is our
// own (SplitMix64), so the output is the same on every machine and compiler.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <optional>

#include "core/SortWork.h"
#include "prediction/backtest/Backtest.h"
#include "prediction/history/RaceHistory.h"
#include "prediction/pattern/OddsPattern.h"
#include "prediction/pattern/OddsPatternKeys.h"
#include "prediction/popularity/Popularity.h"
#include "prediction/yosou/Yosou.h"

namespace {

using sv::OddsPatternReading;
using sv::ReadOddsPattern;

// ------------------------------------------------------------ constants

// The choices the cross-validation weighs (step 5).
constexpr int kFlatBelowChoices[] = {0, 16, 18, 19, 20, 21, 22, 24};
constexpr int kPassedGroupChoices[] = {1, 2, 3};
constexpr int kRealPerYear = 3;
// Floors of the pooled tier to choose from, in quarter races per year.
constexpr int kPooledFloors[] = {4, 3, 2};
constexpr int kGradeA = 300;
constexpr int kGradeB = 100;
constexpr int kGroupRaces = 1000;
constexpr int kShareCheckRaces = 100;

constexpr int kRaces = 30000;
constexpr int kLevelRaces = 40;
constexpr int kLevelDraws = 64;
// Return-rate margin (percent of stake) by which a level must beat level 2.
constexpr int kMargin[6] = {0, 1000, 0, 20, 70, 500};
constexpr int kSmallRank = 6;
constexpr int kMediumRank = 8;
constexpr int kDarkRank = 8;
constexpr int kPassRate = 50;
constexpr int kFirmPercent = 54;
constexpr std::uint64_t kSeed = 0x5EED0DD5ULL;

// Weight of each number of priced runners 4..18.
constexpr int kFieldWeights[19] = {0, 0, 0, 0, 1, 1, 2, 3, 5, 5, 7, 7, 8, 8, 10, 9, 16, 4, 15};

// The rows the table has always carried.
const std::map<int, std::string> kKeptRows = {
    {70101, "0102031C078014007順当"},  {70104, "0102031D057028014順当"},  {70205, "0102032C045045009上位"},
    {70407, "0102001D100000000見送"},  {70507, "0201041D066033000順当"},  {70707, "0208001D100000000見送"},
    {80101, "0105081C100000000軸固"},  {80607, "0103022D033033016小穴"},  {100208, "0102032D025025025上位"},
    {130108, "0208073D050050000中穴"}, {150812, "0105033D028028014伏兵"}, {170104, "0110124D050050000伏兵"},
    {170309, "0103055D100000000波乱"}, {181317, "0115005D100000000見送"},
};

std::string twoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
std::string threeDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", v);
  return buf;
}

// The verdict of a row that is not passed, from its level and axes.
std::string verdictOf(int level, const OddsPatternReading& axes, bool firm) {
  const int r = std::max(axes.axisRank1, axes.axisRank2);
  switch (level) {
    case 1:
      return firm ? "軸固" : "順当";
    case 2:
      return firm ? "軸固" : r >= kMediumRank ? "中穴" : r >= kSmallRank ? "小穴" : "上位";
    case 3:
      return r >= kDarkRank ? "伏兵" : "中穴";
    case 4:
      return "伏兵";
    default:
      return "波乱";
  }
}

std::string valueOf(const std::array<int, 3>& cand, int level, char grade, const std::array<int, 3>& pct,
                    const std::string& verdict) {
  return twoDigits(cand[0]) + twoDigits(cand[1]) + twoDigits(cand[2]) + std::to_string(level) + grade +
         threeDigits(pct[0]) + threeDigits(pct[1]) + threeDigits(pct[2]) + verdict;
}

// A popularity order from horse numbers by rank (element 0 unused).
sv::WinPopularity orderOf(const std::array<int, 19>& horseOfRank, int n) {
  sv::WinPopularity order;
  order.horse.assign(n + 1, 0);
  order.odds.assign(n + 1, sv::SortCell());
  for (int r = 1; r <= n; ++r) order.horse[r] = horseOfRank[r];
  return order;
}

// The reading of a row for a level (only the candidates, percentages and
// level matter to the pick).
OddsPatternReading readingFor(const std::array<int, 3>& cand, const std::array<int, 3>& pct, int level) {
  return ReadOddsPattern(valueOf(cand, level, 'D', pct, "上位"));
}

// =================================================================== synthetic model

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in 0..m-1 by multiply-shift on the top 32 bits.
  std::uint64_t below(std::uint64_t m) { return ((next() >> 32) * m) >> 32; }

 private:
  std::uint64_t state_;
};

struct SyntheticRace {
  int n = 0;
  std::array<int, 19> tenths{};  // by horse
  std::array<int, 19> p{};       // implied probability by horse, ten-thousandths
  std::array<std::int64_t, 19> weight{};
  std::array<int, 19> rankOfHorse{};
  std::array<int, 19> horseOfRank{};
  int key = 0;
  int winnerRank = 0, secondRank = 0;
};

// The first two places as popularity ranks.
std::pair<int, int> drawResult(const SyntheticRace& race, Random& rng) {
  std::int64_t total = 0;
  for (int h = 1; h <= race.n; ++h) total += race.weight[h];
  auto pick = [&](std::int64_t sum, int skip) {
    std::int64_t x = static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(sum)));
    for (int h = 1; h <= race.n; ++h) {
      if (h == skip) continue;
      if (x < race.weight[h]) return h;
      x -= race.weight[h];
    }
    return race.n == skip ? race.n - 1 : race.n;
  };
  int first = pick(total, 0);
  int second = pick(total - race.weight[first], first);
  return {race.rankOfHorse[first], race.rankOfHorse[second]};
}

SyntheticRace makeRace(Random& rng, sv::SortWork& work) {
  SyntheticRace race;
  int total = 0;
  for (int w : kFieldWeights) total += w;
  int x = static_cast<int>(rng.below(total));
  for (int n = 0; n <= 18; ++n) {
    if (x < kFieldWeights[n]) {
      race.n = n;
      break;
    }
    x -= kFieldWeights[n];
  }
  const int n = race.n;
  const int m1 = 1 + static_cast<int>(rng.below((n + 1) / 2));
  const int m2 = static_cast<int>(rng.below(n - m1 + 1));
  const std::int64_t level1 = 200 + static_cast<std::int64_t>(rng.below(801));
  const std::int64_t level2 = 1 + level1 * (5 + static_cast<std::int64_t>(rng.below(91))) / 100;
  const std::int64_t level3 = 1 + level2 * (2 + static_cast<std::int64_t>(rng.below(59))) / 100;
  std::array<std::int64_t, 19> s{};
  std::int64_t sum = 0;
  for (int h = 1; h <= n; ++h) {
    const std::int64_t base = h <= m1 ? level1 : h <= m1 + m2 ? level2 : level3;
    s[h] = 1 + base * (75 + static_cast<std::int64_t>(rng.below(51))) / 100;
    sum += s[h];
  }
  for (int h = n; h > 1; --h) std::swap(s[h], s[1 + static_cast<int>(rng.below(h))]);
  for (int h = 1; h <= race.n; ++h) {
    std::int64_t t = 8 * sum / s[h];
    race.tenths[h] = static_cast<int>(std::clamp<std::int64_t>(t, 10, 9999));
    race.p[h] = sv::impliedProbability(race.tenths[h]);
    race.weight[h] = static_cast<std::int64_t>(race.p[h]) * (race.p[h] + 5000);
  }
  const sv::OddsPatternResult pattern = sv::OddsPattern(race.tenths, race.n);
  race.key = (race.n <= 7 ? 7 : race.n) * 10000 + pattern.strong * 100 + pattern.contenders;
  sv::WinPopularity order = sv::SortTanNinki(race.tenths, race.n, work);
  for (int r = 1; r <= race.n; ++r) {
    race.horseOfRank[r] = order.horse[r];
    race.rankOfHorse[order.horse[r]] = r;
  }
  auto [w, sec] = drawResult(race, rng);
  race.winnerRank = w;
  race.secondRank = sec;
  return race;
}

// Quinella odds in tenths of the horse pair (i, j) from the market by Harville, 77.5 % paid back.
std::int64_t quinellaTenths(const SyntheticRace& race, int i, int j) {
  std::int64_t S = 0;
  for (int h = 1; h <= race.n; ++h) S += race.p[h];
  const std::int64_t pi = race.p[i], pj = race.p[j];
  const std::int64_t num = 775 * S * (S - pi) * (S - pj);
  const std::int64_t den = 100 * pi * pj * (2 * S - pi - pj);
  if (den <= 0) return 99999;
  return std::clamp<std::int64_t>(num / den, 10, 99999);
}

std::string syntheticRow(const std::vector<const SyntheticRace*>& history, std::uint64_t keySeed) {
  const int h = static_cast<int>(history.size());
  std::array<int, 20> wins{}, seconds{};
  for (const SyntheticRace* race : history) {
    ++wins[race->winnerRank];
    ++seconds[race->secondRank];
  }
  std::vector<int> ranks;
  for (int r = 1; r <= 18; ++r)
    if (wins[r] > 0) ranks.push_back(r);
  std::stable_sort(ranks.begin(), ranks.end(), [&](int a, int b) { return wins[a] > wins[b]; });
  std::array<int, 3> cand{}, pct{};
  int four = 0;
  for (std::size_t i = 0; i < ranks.size() && i < 4; ++i) four += wins[ranks[i]];
  int used = 0;
  for (; used < 3 && used < static_cast<int>(ranks.size()); ++used) {
    cand[used] = ranks[used];
    pct[used] = 100 * wins[ranks[used]] / h;
  }
  if (pct[0] + pct[1] + pct[2] < 56)
    for (int i = 0; i < used; ++i) pct[i] = 100 * wins[cand[i]] / four;
  std::vector<int> runners;
  for (int r = 1; r <= 18; ++r)
    if (seconds[r] > 0 && wins[r] == 0) runners.push_back(r);
  std::stable_sort(runners.begin(), runners.end(), [&](int a, int b) { return seconds[a] > seconds[b]; });
  for (std::size_t i = 0; used < 3 && i < runners.size(); ++i) cand[used++] = runners[i];

  const char grade = 'D';
  std::array<OddsPatternReading, 6> readings;
  for (int level = 1; level <= 5; ++level) readings[level] = readingFor(cand, pct, level);

  Random rng(keySeed);
  std::array<std::int64_t, 6> paid{}, stake{};
  const int races = std::min<int>(h, kLevelRaces);
  for (int i = 0; i < races; ++i) {
    const SyntheticRace& race = *history[i];
    const sv::WinPopularity order = orderOf(race.horseOfRank, race.n);
    std::array<sv::HonPick, 6> picks;
    for (int level = 1; level <= 5; ++level)
      picks[level] = sv::PickHon(readings[level], order, race.n, race.n);
    for (int d = 0; d < kLevelDraws; ++d) {
      auto [w, s] = drawResult(race, rng);
      const int hw = race.horseOfRank[w], hs = race.horseOfRank[s];
      const std::array<int, 2> result{std::min(hw, hs), std::max(hw, hs)};
      for (int level = 1; level <= 5; ++level) {
        stake[level] += 10 * static_cast<std::int64_t>(picks[level].pairCount);
        for (int k = 1; k <= picks[level].pairCount; ++k)
          if (picks[level].pairs[k] == result) paid[level] += quinellaTenths(race, result[0], result[1]);
      }
    }
  }
  auto rate = [&](int level) {
    return stake[level] > 0 ? static_cast<int>(100 * paid[level] / stake[level]) : 0;
  };
  int level = 2;
  for (int l : {1, 3, 4, 5})
    if (rate(l) >= rate(2) + kMargin[l] && rate(l) > rate(level)) level = l;

  const OddsPatternReading& axes = readings[level];
  const std::string verdict = rate(level) < kPassRate ? "見送" : verdictOf(level, axes, false);
  return valueOf(cand, level, grade, pct, verdict);
}

// The synthetic value of every key.
std::map<int, std::string> syntheticRows() {
  Random rng(kSeed);
  sv::SortWork work;
  std::vector<SyntheticRace> races;
  races.reserve(kRaces);
  for (int i = 0; i < kRaces; ++i) races.push_back(makeRace(rng, work));
  std::map<int, std::vector<const SyntheticRace*>> byKey;
  for (const SyntheticRace& race : races) byKey[race.key].push_back(&race);

  std::map<int, std::string> rows;
  for (int key : sv::oddsPatternKeySpace()) {
    const int first = key / 10000, a = key / 100 % 100, b = key % 100;
    int source = key;
    if (byKey.find(key) == byKey.end()) {
      int bestDistance = 1 << 30;
      for (const auto& [other, list] : byKey) {
        if (other / 10000 != first) continue;
        const int distance = std::abs(other / 100 % 100 - a) + std::abs(other % 100 - b);
        if (distance < bestDistance) {  // keys ascend: ties keep the smaller a'', then b''
          bestDistance = distance;
          source = other;
        }
      }
    }
    rows[key] = syntheticRow(byKey.at(source), kSeed ^ (static_cast<std::uint64_t>(key) * 0x100000001B3ULL));
  }
  return rows;
}

// =================================================================== real history

struct PastRace {
  const sv::HistoryRace* race = nullptr;
  int year = 0;
  int key = 0;
  int n = 0;
  int withOdds = 0;
  int capDistance = 0;  // strongCap(N) - a'
  sv::WinPopularity order;
  std::array<bool, 19> rankWon{};  // by popularity rank
};

std::vector<PastRace> fileRaces(const std::vector<sv::HistoryRace>& history) {
  std::vector<PastRace> out;
  sv::SortWork work;
  for (const sv::HistoryRace& race : history) {
    const sv::OddsPatternResult pattern = sv::OddsPattern(race.winTenths, race.runners);
    if (!pattern.valid()) continue;
    PastRace p;
    p.race = &race;
    p.year = race.year();
    p.key = pattern.key;
    p.n = race.runners;
    p.withOdds = pattern.withOdds;
    p.capDistance = sv::strongCap(pattern.withOdds) - pattern.key / 100 % 100;
    p.order = sv::SortTanNinki(race.winTenths, race.runners, work);
    for (int r = 1; r <= p.n; ++r)
      for (int h : race.first)
        if (p.order.horseAt(r) == h) p.rankWon[r] = true;
    out.push_back(std::move(p));
  }
  return out;
}

using Races = std::vector<const PastRace*>;

// What the eight pairs of a reading paid in one race.
sv::BetTally playRace(const PastRace& race, const OddsPatternReading& reading) {
  const sv::HonPick pick = sv::PickHon(reading, race.order, race.n, race.withOdds);
  sv::HorsePairs pairs(pick.pairs.begin() + 1, pick.pairs.begin() + 1 + pick.pairCount);
  return sv::scorePairs(*race.race, pairs);
}

// a / b > c / d for tallies' returns, exactly.
bool returnsMore(const sv::BetTally& x, const sv::BetTally& y) {
  return static_cast<__int128>(x.paidYen) * std::max<long long>(y.tickets, 1) >
         static_cast<__int128>(y.paidYen) * std::max<long long>(x.tickets, 1);
}

struct Shares {
  std::array<int, 3> cand{};
  std::array<int, 3> pct{};
};

Shares sharesOf(const Races& races) {
  std::array<int, 19> wins{};
  for (const PastRace* r : races)
    for (int k = 1; k <= 18; ++k) wins[k] += r->rankWon[k];
  std::vector<int> ranks;
  for (int k = 1; k <= 18; ++k)
    if (wins[k] > 0) ranks.push_back(k);
  std::stable_sort(ranks.begin(), ranks.end(), [&](int a, int b) { return wins[a] > wins[b]; });
  Shares s;
  const int total = static_cast<int>(races.size());
  int used = 0;
  for (; used < 3 && used < static_cast<int>(ranks.size()); ++used) {
    s.cand[used] = ranks[used];
    s.pct[used] = 100 * wins[ranks[used]] / total;
  }
  for (int k = 1; used < 3 && k <= 18; ++k)
    if (std::find(s.cand.begin(), s.cand.begin() + used, k) == s.cand.begin() + used) s.cand[used++] = k;
  return s;
}

enum class LevelRule { LevelOne, LevelTwo, BestReturn };
const char* levelRuleName(LevelRule p) {
  return p == LevelRule::LevelOne ? "level 1" : p == LevelRule::LevelTwo ? "level 2" : "best return";
}

// How a table is learned: the choices step 5 makes.
struct Policy {
  LevelRule levels = LevelRule::LevelOne;
  int pooledFloor = 4;   // quarter races a year
  int flatBelow = 0;     // played level-1 rows whose first candidate wins less than this % move to level 2
  int passedGroups = 1;  // the lowest-return cap-distance groups passed
  bool passPooled = true;
};

std::string describe(const Policy& p) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s, flat rows below %d%% at level 2, pooled floor %d/4, %d passed group%s, pooled rows %s",
                levelRuleName(p.levels), p.flatBelow, p.pooledFloor, p.passedGroups, p.passedGroups == 1 ? "" : "s",
                p.passPooled ? "passed" : "played");
  return buf;
}

enum class Tier { Real, Pooled, Synthetic };

struct Row {
  Tier tier = Tier::Synthetic;
  int own = 0;
  std::string value;
};

struct Table {
  std::map<int, Row> rows;
  std::set<int> passedGroups;
  std::map<int, sv::BetTally> groupReturns;  // by cap distance, over real rows' races
};

// The table learned from the races of `years` under a policy.
Table buildTable(const std::vector<PastRace>& all, const std::set<int>& years, const Policy& policy,
                 const std::map<int, std::string>& synthetic) {
  const int pooledFloor = policy.pooledFloor;
  const int y = static_cast<int>(years.size());
  std::map<int, Races> byKey;
  for (const PastRace& r : all)
    if (years.count(r.year)) byKey[r.key].push_back(&r);

  Table table;
  struct Learned {
    Shares shares;
    int level = 0;
    int group = 0;
    bool pooled = false;
  };
  std::map<int, Learned> learned;
  for (int key : sv::oddsPatternKeySpace()) {
    const int own = byKey.count(key) ? static_cast<int>(byKey[key].size()) : 0;
    Row& row = table.rows[key];
    row.own = own;
    if (4 * own < pooledFloor * y || own == 0) {
      row.tier = Tier::Synthetic;
      continue;
    }
    Races history = byKey[key];
    Learned l;
    if (own < kRealPerYear * y) {
      row.tier = Tier::Pooled;
      l.pooled = true;
      std::vector<int> neighbours;
      for (const auto& [other, list] : byKey)
        if (other != key && other / 10000 == key / 10000) neighbours.push_back(other);
      const int a = key / 100 % 100, b = key % 100;
      std::stable_sort(neighbours.begin(), neighbours.end(), [&](int p, int q) {
        return std::abs(p / 100 % 100 - a) + std::abs(p % 100 - b) <
               std::abs(q / 100 % 100 - a) + std::abs(q % 100 - b);
      });
      for (int other : neighbours) {
        if (static_cast<int>(history.size()) >= kRealPerYear * y) break;
        history.insert(history.end(), byKey[other].begin(), byKey[other].end());
      }
    } else {
      row.tier = Tier::Real;
    }
    l.shares = sharesOf(history);
    switch (policy.levels) {
      case LevelRule::LevelOne:
        l.level = 1;
        break;
      case LevelRule::LevelTwo:
        l.level = 2;
        break;
      case LevelRule::BestReturn: {
        sv::BetTally best;
        for (int level = 1; level <= 5; ++level) {
          const OddsPatternReading reading = readingFor(l.shares.cand, l.shares.pct, level);
          sv::BetTally t;
          for (const PastRace* r : history) t.add(playRace(*r, reading));
          if (level == 1 || returnsMore(t, best)) {
            best = t;
            l.level = level;
          }
        }
        break;
      }
    }
    // The group most of the key's own races fall in.
    std::map<int, int> groups;
    for (const PastRace* r : byKey[key]) ++groups[r->capDistance];
    l.group = std::max_element(groups.begin(), groups.end(), [](auto& p, auto& q) {
                return p.second < q.second;
              })->first;
    if (row.tier == Tier::Real) {
      const OddsPatternReading reading = readingFor(l.shares.cand, l.shares.pct, l.level);
      for (const PastRace* r : byKey[key]) table.groupReturns[r->capDistance].add(playRace(*r, reading));
    }
    learned[key] = l;
  }
  // The passed groups: the lowest returns among the groups with enough races.
  std::vector<int> ranked;
  for (const auto& [group, tally] : table.groupReturns)
    if (tally.races >= kGroupRaces) ranked.push_back(group);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](int a, int b) { return returnsMore(table.groupReturns[b], table.groupReturns[a]); });
  for (std::size_t i = 0; i < ranked.size() && static_cast<int>(i) < policy.passedGroups; ++i)
    table.passedGroups.insert(ranked[i]);

  for (auto& [key, row] : table.rows) {
    if (auto kept = kKeptRows.find(key); kept != kKeptRows.end()) {
      row.value = kept->second;
      continue;
    }
    if (row.tier == Tier::Synthetic) {
      row.value = synthetic.at(key);
      continue;
    }
    Learned l = learned.at(key);
    const bool passed = (l.pooled && policy.passPooled) || table.passedGroups.count(l.group) > 0;
    if (!passed && l.level == 1 && l.shares.pct[0] < policy.flatBelow) l.level = 2;
    const OddsPatternReading axes = readingFor(l.shares.cand, l.shares.pct, l.level);
    const char grade = row.tier == Tier::Pooled ? 'D'
                       : row.own >= kGradeA     ? 'A'
                       : row.own >= kGradeB     ? 'B'
                                                : 'C';
    const std::string verdict = passed ? "見送" : verdictOf(l.level, axes, axes.axisPercent1 >= kFirmPercent);
    row.value = valueOf(l.shares.cand, l.level, grade, l.shares.pct, verdict);
  }
  return table;
}

// ------------------------------------------------------------ judging a table on other years

struct Judgement {
  sv::BacktestLine played, passed, all;
  int shareKeys = 0;
  double shareError = 0;      // mean |percentage - real share|, candidates of keys with enough races
  double axisShareError = 0;  // the same over the two axes
  double worstShareError = 0;
  double shareSum = 0, axisShareSum = 0;
  int shareCount = 0, axisShareCount = 0;
  // Per race not passed: paid and bought by the prediction, the top-five
  // rule and the favourite rule, to weigh a difference of return against its
  // noise.
  std::vector<std::array<long long, 6>> playedRaces;

  // Return of the races not passed minus the better favourite rule's on the
  // same races, in points, and the standard error of that difference (races
  // independent; linearised ratio estimator).
  std::pair<double, double> returnGap() const;
  // Adds the judgement of other years (the folds of a cross-validation).
  void add(const Judgement& other);
};

void Judgement::add(const Judgement& o) {
  played.add(o.played);
  passed.add(o.passed);
  all.add(o.all);
  playedRaces.insert(playedRaces.end(), o.playedRaces.begin(), o.playedRaces.end());
  shareKeys += o.shareKeys;
  shareSum += o.shareSum;
  axisShareSum += o.axisShareSum;
  shareCount += o.shareCount;
  axisShareCount += o.axisShareCount;
  shareError = shareCount ? shareSum / shareCount : 0;
  axisShareError = axisShareCount ? axisShareSum / axisShareCount : 0;
  worstShareError = std::max(worstShareError, o.worstShareError);
}

std::pair<double, double> Judgement::returnGap() const {
  const int base = returnsMore(played.favourite, played.topFive) ? 4 : 2;
  const sv::BetTally& b = base == 4 ? played.favourite : played.topFive;
  const double sh = static_cast<double>(played.hon.tickets) * 100, sb = static_cast<double>(b.tickets) * 100;
  if (sh <= 0 || sb <= 0) return {0, 0};
  const double rh = static_cast<double>(played.hon.paidYen) / sh, rb = static_cast<double>(b.paidYen) / sb;
  double squares = 0;
  for (const auto& r : playedRaces) {
    const double e = (static_cast<double>(r[0]) - rh * 100 * static_cast<double>(r[1])) / sh -
                     (static_cast<double>(r[base]) - rb * 100 * static_cast<double>(r[base + 1])) / sb;
    squares += e * e;
  }
  return {100 * (rh - rb), 100 * std::sqrt(squares)};
}

Judgement judge(const Table& table, const std::vector<PastRace>& all, const std::set<int>& years) {
  Judgement j;
  std::map<int, Races> byKey;
  for (const PastRace& r : all) {
    if (!years.count(r.year)) continue;
    byKey[r.key].push_back(&r);
    const std::string& value =
        table.rows.count(r.key) ? table.rows.at(r.key).value : std::string(sv::kDefaultOddsPattern);
    const OddsPatternReading reading = ReadOddsPattern(value);
    sv::BacktestLine line;
    line.hon = playRace(r, reading);
    line.topFive = sv::scorePairs(*r.race, sv::topFivePairs(r.order, r.withOdds));
    line.favourite = sv::scorePairs(*r.race, sv::favouritePairs(r.order, r.withOdds));
    (reading.verdict == "見送" ? j.passed : j.played).add(line);
    if (reading.verdict != "見送")
      j.playedRaces.push_back({line.hon.paidYen, line.hon.tickets, line.topFive.paidYen, line.topFive.tickets,
                               line.favourite.paidYen, line.favourite.tickets});
    j.all.add(line);
  }
  double sum = 0, axisSum = 0;
  int count = 0, axisCount = 0;
  for (const auto& [key, races] : byKey) {
    if (static_cast<int>(races.size()) < kShareCheckRaces || !table.rows.count(key)) continue;
    ++j.shareKeys;
    const OddsPatternReading reading = ReadOddsPattern(table.rows.at(key).value);
    auto share = [&](int rank) {
      int won = 0;
      for (const PastRace* r : races) won += rank >= 1 && rank <= 18 && r->rankWon[rank];
      return 100.0 * won / static_cast<double>(races.size());
    };
    for (int c = 0; c < 3; ++c) {
      if (reading.rank[c] == 0) continue;
      const double e = std::abs(reading.percent[c] - share(reading.rank[c]));
      sum += e;
      ++count;
      j.worstShareError = std::max(j.worstShareError, e);
    }
    for (auto [rank, pct] :
         {std::pair{reading.axisRank1, reading.axisPercent1}, {reading.axisRank2, reading.axisPercent2}}) {
      if (rank == 0) continue;
      axisSum += std::abs(pct - share(rank));
      ++axisCount;
    }
  }
  j.shareSum = sum;
  j.shareCount = count;
  j.axisShareSum = axisSum;
  j.axisShareCount = axisCount;
  j.shareError = count ? sum / count : 0;
  j.axisShareError = axisCount ? axisSum / axisCount : 0;
  return j;
}

std::string figures(const sv::BacktestLine& l) {
  char buf[200];
  std::snprintf(
      buf, sizeof buf,
      "%6lld races  hit %5.2f%%  return %5.2f%%  | top five %5.2f%% %5.2f%%  | favourite %5.2f%% %5.2f%%",
      l.hon.races, l.hon.hitPercent(), l.hon.returnPercent(), l.topFive.hitPercent(),
      l.topFive.returnPercent(), l.favourite.hitPercent(), l.favourite.returnPercent());
  return buf;
}

void printJudgement(const Judgement& j) {
  std::cerr << "    all        " << figures(j.all) << "\n"
            << "    not passed " << figures(j.played) << "\n"
            << "    passed     " << figures(j.passed) << "\n";
  char buf[200];
  std::snprintf(
      buf, sizeof buf,
      "    percentages vs real win shares on %d keys with >= %d races: mean %.2f points (axes %.2f), "
      "worst %.1f\n",
      j.shareKeys, kShareCheckRaces, j.shareError, j.axisShareError, j.worstShareError);
  std::cerr << buf;
  const auto [gap, error] = j.returnGap();
  std::snprintf(buf, sizeof buf,
                "    return of the races not passed minus the better favourite rule's on them: %+.2f points "
                "(standard error %.2f)\n",
                gap, error);
  std::cerr << buf;
}

void printCounts(const Table& table) {
  std::map<std::string, int> verdicts;
  std::map<char, int> grades;
  std::array<int, 6> levels{};
  std::map<Tier, int> tiers;
  for (const auto& [key, row] : table.rows) {
    const OddsPatternReading r = ReadOddsPattern(row.value);
    ++verdicts[r.verdict];
    ++grades[r.grade.empty() ? '?' : r.grade[0]];
    if (r.level >= 1 && r.level <= 5) ++levels[r.level];
    ++tiers[row.tier];
  }
  std::cerr << "    rows " << table.rows.size() << ": real " << tiers[Tier::Real] << ", pooled "
            << tiers[Tier::Pooled] << ", synthetic " << tiers[Tier::Synthetic]
            << "; passed cap-distance groups d =";
  for (int g : table.passedGroups) std::cerr << " " << g;
  std::cerr << "\n    verdicts:";
  for (const auto& [v, c] : verdicts) std::cerr << " " << v << " " << c;
  std::cerr << "\n    grades:";
  for (const auto& [g, c] : grades) std::cerr << " " << g << " " << c;
  std::cerr << "\n    levels:";
  for (int l = 1; l <= 5; ++l) std::cerr << " " << l << ":" << levels[l];
  std::cerr << "\n    cap-distance groups (real rows' races):";
  for (const auto& [g, t] : table.groupReturns) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " d=%d %lld races %.1f%%", g, t.races, t.returnPercent());
    std::cerr << buf;
  }
  std::cerr << "\n";
}

// Whether the table keeps the verdict proportions the table has always had
// (within a quarter of each count, at least 3 rows).
bool keepsProportions(const Table& table) {
  static const std::map<std::string, int> kStated = {{"上位", 363}, {"順当", 140}, {"見送", 116}, {"中穴", 59},
                                                     {"小穴", 35},  {"軸固", 21},  {"伏兵", 13},  {"波乱", 2}};
  std::map<std::string, int> counted;
  for (const auto& [key, row] : table.rows) ++counted[ReadOddsPattern(row.value).verdict];
  for (const auto& [word, count] : counted)
    if (!kStated.count(word)) return false;
  for (const auto& [word, count] : kStated)
    if (std::abs(counted[word] - count) > std::max(3, count / 4)) return false;
  return true;
}

std::string tableSource(const Table& table) {
  std::ostringstream out;
  out << "// Generated by tools/oddspattern_gen.cpp (CMake target oddspattern_gen) from the race history, do "
         "not edit.\n"
      << "// How the values are learned is described at the top of the generator.\n"
      << "#include \"prediction/pattern/OddsPattern.h\"\n\n"
      << "namespace sv {\n\nnamespace {\n\n"
      << "constexpr OddsPatternRow kRows[] = {\n";
  for (const auto& [key, row] : table.rows) out << "    {" << key << ", \"" << row.value << "\"},\n";
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const OddsPatternRow> oddsPatternRows() { return kRows; }\n\n"
      << "}  // namespace sv\n";
  return out.str();
}

// The policy judged on years it was not fitted on: each year in turn is left
// out, the table is learned from the other years and judged on that year.
Judgement crossValidate(const std::vector<PastRace>& races, const std::set<int>& years, const Policy& policy,
                        const std::map<int, std::string>& synthetic) {
  Judgement total;
  for (int year : years) {
    std::set<int> others = years;
    others.erase(year);
    total.add(judge(buildTable(races, others, policy, synthetic), races, {year}));
  }
  return total;
}

// The policies the cross-validation chooses from.
std::vector<Policy> candidatePolicies() {
  std::vector<Policy> out;
  for (int floor : kPooledFloors) {
    for (LevelRule levels : {LevelRule::LevelTwo, LevelRule::BestReturn}) {
      Policy p;
      p.levels = levels;
      p.pooledFloor = floor;
      out.push_back(p);
    }
    for (bool passPooled : {true, false})
      for (int groups : kPassedGroupChoices)
        for (int flat : kFlatBelowChoices) {
          Policy p;
          p.pooledFloor = floor;
          p.flatBelow = flat;
          p.passedGroups = groups;
          p.passPooled = passPooled;
          out.push_back(p);
        }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  int last = 9999;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--last" && i + 1 < argc)
      last = std::atoi(argv[++i]);
    else if (a == "--verbose")
      verbose = true;
    else
      positional.push_back(a);
  }
  if (positional.empty() || positional.size() > 2) {
    std::cerr << "usage: oddspattern_gen HISTORY.csv [OUTPUT] [--last YEAR] [--verbose]\n";
    return 2;
  }
  const sv::RaceHistory history = sv::ReadRaceHistory(positional[0]);
  if (!history.opened || !history.headerOk) {
    std::cerr << "cannot read a race history from " << positional[0] << "\n";
    return 1;
  }
  for (const sv::HistoryProblem& p : history.problems)
    std::cerr << "left out line " << p.line << ": " << p.reason << "\n";
  const std::vector<PastRace> races = fileRaces(history.races);
  std::set<int> years, heldOut;
  for (const PastRace& r : races) (r.year <= last ? years : heldOut).insert(r.year);
  if (years.size() < 2) {
    std::cerr << "the history needs races of two years or more up to the last year\n";
    return 1;
  }
  std::cerr << "history: " << races.size() << " races; learned from " << *years.begin() << "-" << *years.rbegin();
  if (!heldOut.empty()) std::cerr << ", held out " << *heldOut.begin() << "-" << *heldOut.rbegin();
  std::cerr << "\n";
  const std::map<int, std::string> synthetic = syntheticRows();

  // Choose the policy on the cross-validated figures.
  std::optional<Policy> chosen;
  Judgement chosenJudgement;
  double chosenGap = 0;
  for (const Policy& policy : candidatePolicies()) {
    const Judgement j = crossValidate(races, years, policy, synthetic);
    const Table whole = buildTable(races, years, policy, synthetic);
    const auto [gap, error] = j.returnGap();
    char buf[300];
    std::snprintf(buf, sizeof buf, "%-100s hit %5.2f%%  return gap %+5.2f (se %.2f)%s\n", describe(policy).c_str(),
                  j.all.hon.hitPercent(), gap, error, keepsProportions(whole) ? "" : "  [proportions not kept]");
    std::cerr << buf;
    if (verbose) printCounts(whole);
    if (!keepsProportions(whole)) continue;
    // The highest hit rate among the policies that do not lower the return;
    // while none is found, the policy that lowers it least.
    const bool keepsReturn = gap >= 0;
    bool better = !chosen;
    if (chosen) {
      const bool chosenKeeps = chosenGap >= 0;
      if (keepsReturn != chosenKeeps)
        better = keepsReturn;
      else
        better = keepsReturn ? j.all.hon.hitPercent() > chosenJudgement.all.hon.hitPercent()
                             : gap > chosenGap;
    }
    if (better) {
      chosen = policy;
      chosenJudgement = j;
      chosenGap = gap;
    }
  }
  if (!chosen) {
    std::cerr << "no policy keeps the verdict proportions\n";
    return 1;
  }
  std::cerr << "chosen: " << describe(*chosen) << "\ncross-validated figures of the chosen policy:\n";
  printJudgement(chosenJudgement);
  const Table table = buildTable(races, years, *chosen, synthetic);
  std::cerr << "table:\n";
  printCounts(table);
  if (!heldOut.empty()) {
    std::cerr << "the table on the held-out years:\n";
    printJudgement(judge(table, races, heldOut));
  }

  const std::string text = tableSource(table);
  if (positional.size() > 1) {
    std::ofstream file(positional[1], std::ios::binary);
    file << text;
    if (!file) {
      std::cerr << "cannot write " << positional[1] << "\n";
      return 1;
    }
  } else {
    std::cout << text;
  }
  return 0;
}
