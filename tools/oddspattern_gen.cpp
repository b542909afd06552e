// Generator of the odds-pattern table (src/prediction/pattern/OddsPatternTable.cpp).
//
// Usage: oddspattern_gen [OUTPUT]   (standard output without OUTPUT; a summary goes to standard error)
//
// The table maps each pattern key (N, a', b') to the candidate popularity
// ranks, partner level, grade, percentages and verdict of races of that
// pattern. The fourteen rows the table has always carried are kept as they
// are; every other row is derived from a synthetic history of races:
//
//  1. Races. kRaces races; the number of priced runners N of each is drawn from
//     kFieldWeights. The runners fall into three tiers: m1 strong ones (1..N/2
//     rounded up), m2 contenders (0..N-m1), the rest outsiders. The strong
//     tier's strength is uniform in 200..1000, the contenders' 5..95 % of it,
//     the outsiders' 2..60 % of that; each runner gets its tier's strength
//     with a jitter of -25..+25 %, and the strengths are shuffled over the
//     horse numbers. Win odds in tenths are 8 * sum(s) / s (a win pool paying
//     back 80 %), kept between 1.0 and 999.9.
//  2. The pattern of each race is computed by the production OddsPattern, and
//     its popularity order by the production SortTanNinki. A race is filed
//     under its uncapped counts (N part, a, b): the keys above the caps of the
//     key rule, which the rule never produces, hold the races whose counts
//     exceed the caps.
//  3. Results. The market's implied probabilities P (ten-thousandths) are
//     bent towards the favourites (favourite-longshot bias): the true weight
//     of a runner is P * (P + 5000). The first two places are drawn with the
//     Harville model: the winner in proportion to the weights, the second in
//     proportion to the weights of the others. One drawn result per race is
//     the race's "history" result.
//  4. The history of a key is the races filed under it. A key without races
//     borrows the history of the nearest key of the same first part that has
//     races (distance |a' - a''| + |b' - b''|, then the smaller a'', then the
//     smaller b'').
//  5. Candidates are the popularity ranks that won most often (equal wins:
//     the more popular rank first). With fewer than three winning ranks the
//     ranks that came second most often follow with 0 %, then rank 00.
//  6. Percentages are wins / races of the history, truncated. When the three
//     add up to less than 56 (a scattered pattern) they are taken over the
//     wins of the four most successful ranks instead.
//  7. Grade from the size of the history: A from 60 races, B from 25, C from
//     10, D below that and for a borrowed history.
//  8. Partner level. For each level 1..5 the main prediction's eight pairs
//     (axes by the table's axis rule from the candidates, partners from the
//     level's depth, the production pair rule) are bought once on
//     kLevelDraws further drawn results of each history race (at most
//     kLevelRaces races). Quinella payoffs come from the market: Harville
//     pair probabilities of P with 77.5 % paid back. Level 2 is the usual
//     level; another level replaces it when its return rate beats level 2's
//     by kMargin[level] percent of the stake (and beats any level chosen
//     before it): the deeper the level, the more evidence it needs.
//  9. Verdict, from the level and the chosen axes (axis-1 percentage x, the
//     less popular axis rank r, "firm" = x >= kFirmPercent over a history of
//     its own of at least kFirmHistory races):
//       return rate of the chosen level below kPassRate %    -> 見送
//       level 1: firm -> 軸固, else 順当
//       level 2: firm -> 軸固; r >= kMediumRank -> 中穴; r >= kSmallRank -> 小穴; else 上位
//       level 3: r >= kDarkRank -> 伏兵, else 中穴
//       level 4: 伏兵;  level 5: 波乱
//     The constants are set so that the verdicts keep the proportions the
//     table has always had (about 363 上位, 140 順当, 116 見送, 59 中穴,
//     35 小穴, 21 軸固, 13 伏兵, 2 波乱).
//
// All arithmetic is integer and the random stream is our own (SplitMix64),
// mapped to ranges by our own reduction, so the output is the same on every
// machine and compiler.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/SortWork.h"
#include "prediction/pattern/OddsPattern.h"
#include "prediction/pattern/OddsPatternKeys.h"
#include "prediction/popularity/Popularity.h"

namespace {

using sv::OddsPattern;
using sv::OddsPatternReading;
using sv::ReadOddsPattern;

constexpr int kRaces = 30000;
constexpr int kLevelRaces = 40;
constexpr int kLevelDraws = 64;
// Return-rate margin (percent of stake) by which a level must beat level 2.
constexpr int kMargin[6] = {0, 15, 0, 20, 70, 500};
constexpr int kSmallRank = 6;
constexpr int kMediumRank = 8;
constexpr int kDarkRank = 8;
constexpr int kFirmHistory = 10;
constexpr int kPassRate = 63;
constexpr int kFirmPercent = 50;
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

struct Race {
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
std::pair<int, int> drawResult(const Race& race, Random& rng) {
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

Race makeRace(Random& rng, sv::SortWork& work) {
  Race race;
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
  // Three tiers of runners: m1 strong ones, m2 contenders, the rest outsiders,
  // each tier at its own strength with a jitter of -25..+25 % per runner.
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
  // Horse numbers are not tied to the tiers: shuffle the strengths.
  for (int h = n; h > 1; --h) std::swap(s[h], s[1 + static_cast<int>(rng.below(h))]);
  for (int h = 1; h <= race.n; ++h) {
    std::int64_t t = 8 * sum / s[h];
    race.tenths[h] = static_cast<int>(std::clamp<std::int64_t>(t, 10, 9999));
    race.p[h] = sv::impliedProbability(race.tenths[h]);
    race.weight[h] = static_cast<std::int64_t>(race.p[h]) * (race.p[h] + 5000);
  }
  // The history files a race under its uncapped counts, so that the keys
  // above the caps of the key rule get races of their own.
  const sv::OddsPatternResult pattern = OddsPattern(race.tenths, race.n);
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
std::int64_t quinellaTenths(const Race& race, int i, int j) {
  std::int64_t S = 0;
  for (int h = 1; h <= race.n; ++h) S += race.p[h];
  const std::int64_t pi = race.p[i], pj = race.p[j];
  const std::int64_t num = 775 * S * (S - pi) * (S - pj);
  const std::int64_t den = 100 * pi * pj * (2 * S - pi - pj);
  if (den <= 0) return 99999;
  return std::clamp<std::int64_t>(num / den, 10, 99999);
}

// The main prediction's pairs as popularity-rank pairs for a level.
std::vector<std::pair<int, int>> predictedRankPairs(int r1, int r2, int level, int N) {
  static constexpr int kDepthSmall[6] = {0, 1, 4, 6, 8, 10};
  static constexpr int kDepthBig[6] = {0, 1, 5, 7, 10, 12};
  const int s = N >= 13 ? kDepthBig[level] : kDepthSmall[level];
  const int c = std::max(1, std::min(N - 2, s));
  std::array<int, 9> uma{};
  uma[1] = r1;
  uma[2] = r2;
  int next = 3;
  for (int u = c; u <= N && next <= 8; ++u)
    if (u != r1 && u != r2) uma[next++] = u;
  static constexpr int kCandidates[8][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}};
  std::vector<std::pair<int, int>> pairs;
  std::pair<int, int> previous{-1, -1};
  for (const auto& cand : kCandidates) {
    int a = uma[cand[0]], b = uma[cand[1]];
    std::pair<int, int> pr{std::min(a, b), std::max(a, b)};
    if (a != 0 && b != 0 && a != b && pr != previous) pairs.push_back(pr);
    previous = pr;
  }
  return pairs;
}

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

struct KeyResult {
  std::string value;
  int history = 0;
  bool borrowed = false;
  int level = 0;
};

KeyResult buildRow(const std::vector<const Race*>& history, bool borrowed, std::uint64_t keySeed) {
  KeyResult out;
  out.history = static_cast<int>(history.size());
  out.borrowed = borrowed;
  const int h = out.history;
  std::array<int, 20> wins{}, seconds{};
  for (const Race* race : history) {
    ++wins[race->winnerRank];
    ++seconds[race->secondRank];
  }
  // Candidates: most wins first, then most second places with 0 %.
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

  const char grade = borrowed ? 'D' : h >= 60 ? 'A' : h >= 25 ? 'B' : h >= 10 ? 'C' : 'D';
  std::string numbers = twoDigits(cand[0]) + twoDigits(cand[1]) + twoDigits(cand[2]);
  std::string percents = threeDigits(pct[0]) + threeDigits(pct[1]) + threeDigits(pct[2]);
  // The axes the prediction will take from this row (the level digit does not matter to them).
  OddsPatternReading axes = ReadOddsPattern(numbers + "1" + grade + percents + "上位");

  // Partner level by simulated quinella return.
  Random rng(keySeed);
  std::array<std::int64_t, 6> paid{}, stake{};
  const int races = std::min<int>(h, kLevelRaces);
  for (int i = 0; i < races; ++i) {
    const Race& race = *history[i];
    std::array<std::vector<std::pair<int, int>>, 6> pairs;
    for (int level = 1; level <= 5; ++level)
      pairs[level] = predictedRankPairs(axes.axisRank1, axes.axisRank2, level, race.n);
    for (int d = 0; d < kLevelDraws; ++d) {
      auto [w, s] = drawResult(race, rng);
      std::pair<int, int> result{std::min(w, s), std::max(w, s)};
      for (int level = 1; level <= 5; ++level) {
        stake[level] += 10 * static_cast<std::int64_t>(pairs[level].size());
        for (const auto& pr : pairs[level])
          if (pr == result)
            paid[level] += quinellaTenths(race, race.horseOfRank[pr.first], race.horseOfRank[pr.second]);
      }
    }
  }
  // rate in percent of stake (integer).
  auto rate = [&](int level) {
    return stake[level] > 0 ? static_cast<int>(100 * paid[level] / stake[level]) : 0;
  };
  // Level 2 is the table's usual level; another level must beat it by a margin.
  int level = 2;
  for (int l : {1, 3, 4, 5}) {
    if (rate(l) >= rate(2) + kMargin[l] && rate(l) > rate(level)) level = l;
  }
  out.level = level;

  const int x = axes.axisPercent1;
  const int r = std::max(axes.axisRank1, axes.axisRank2);
  const bool firm = x >= kFirmPercent && h >= kFirmHistory && !borrowed;
  std::string verdict;
  if (rate(level) < kPassRate)
    verdict = "見送";
  else if (level == 1)
    verdict = firm ? "軸固" : "順当";
  else if (level == 2)
    verdict = firm ? "軸固" : r >= kMediumRank ? "中穴" : r >= kSmallRank ? "小穴" : "上位";
  else if (level == 3)
    verdict = r >= kDarkRank ? "伏兵" : "中穴";
  else if (level == 4)
    verdict = "伏兵";
  else
    verdict = "波乱";
  out.value = numbers + std::to_string(level) + grade + percents + verdict;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Random rng(kSeed);
  sv::SortWork work;
  std::vector<Race> races;
  races.reserve(kRaces);
  for (int i = 0; i < kRaces; ++i) races.push_back(makeRace(rng, work));

  std::map<int, std::vector<const Race*>> byKey;
  for (const Race& race : races) byKey[race.key].push_back(&race);

  const std::vector<int>& keys = sv::oddsPatternKeySpace();
  std::vector<std::pair<int, KeyResult>> rows;
  std::map<std::string, int> verdictCount;
  std::map<char, int> gradeCount;
  std::array<int, 6> levelCount{};
  int borrowedCount = 0;
  for (int key : keys) {
    const int first = key / 10000, a = key / 100 % 100, b = key % 100;
    bool borrowed = false;
    int source = key;
    if (byKey.find(key) == byKey.end()) {
      borrowed = true;
      int best = -1, bestDistance = 1 << 30;
      for (const auto& [other, list] : byKey) {
        if (other / 10000 != first) continue;
        int oa = other / 100 % 100, ob = other % 100;
        int distance = std::abs(oa - a) + std::abs(ob - b);
        if (distance < bestDistance) {  // keys ascend: ties keep the smaller a'', then b''
          bestDistance = distance;
          best = other;
        }
      }
      source = best;
    }
    KeyResult result;
    if (auto kept = kKeptRows.find(key); kept != kKeptRows.end()) {
      result.value = kept->second;
    } else {
      result =
          buildRow(byKey.at(source), borrowed, kSeed ^ (static_cast<std::uint64_t>(key) * 0x100000001B3ULL));
    }
    if (borrowed) ++borrowedCount;
    OddsPatternReading read = ReadOddsPattern(result.value);
    ++verdictCount[read.verdict];
    ++gradeCount[read.grade.empty() ? '?' : read.grade[0]];
    if (read.level >= 1 && read.level <= 5) ++levelCount[read.level];
    rows.emplace_back(key, std::move(result));
  }

  std::ostringstream outText;
  outText << "// Generated by tools/oddspattern_gen.cpp (CMake target oddspattern_gen), do not edit.\n"
          << "// The model of races behind the values is described at the top of the generator.\n"
          << "#include \"prediction/pattern/OddsPattern.h\"\n\n"
          << "namespace sv {\n\nnamespace {\n\n"
          << "constexpr OddsPatternRow kRows[] = {\n";
  for (const auto& [key, result] : rows) outText << "    {" << key << ", \"" << result.value << "\"},\n";
  outText << "};\n\n}  // namespace\n\n"
          << "std::span<const OddsPatternRow> oddsPatternRows() { return kRows; }\n\n"
          << "}  // namespace sv\n";

  if (argc > 1) {
    std::ofstream file(argv[1], std::ios::binary);
    file << outText.str();
    if (!file) {
      std::cerr << "cannot write " << argv[1] << "\n";
      return 1;
    }
  } else {
    std::cout << outText.str();
  }

  std::cerr << "rows " << rows.size() << ", borrowed " << borrowedCount << "\n";
  for (const auto& [v, c] : verdictCount) std::cerr << v << " " << c << "\n";
  for (const auto& [g, c] : gradeCount) std::cerr << "grade " << g << " " << c << "\n";
  for (int l = 1; l <= 5; ++l) std::cerr << "level " << l << " " << levelCount[l] << "\n";
  return 0;
}
