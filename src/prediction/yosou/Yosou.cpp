#include "prediction/yosou/Yosou.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/AppState.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"

namespace sv {

namespace {

constexpr std::string_view kMarks[] = {"◎", "○", "▲", "☆", "△", "※", "*", "*"};

// Ten-thousandths as "0.000", rounded half up to thousandths.
std::string thousandths(int tenThousandths) {
  int t = (tenThousandths + 5) / 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%03d", t / 1000, t % 1000);
  return buf;
}

// First popularity rank of the partners for a partner level.
int partnerDepth(int level, int withOdds) {
  const bool big = withOdds >= 13;
  switch (level) {
    case 1:
      return 1;
    case 2:
      return big ? 5 : 4;
    case 3:
      return big ? 7 : 6;
    case 4:
      return big ? 10 : 8;
    case 5:
      return big ? 12 : 10;
    default:
      return big ? 14 : 11;
  }
}

int clampRunners(int runners) {
  return std::clamp(runners, 0, kMaxRunners);
}

std::string ninkiText(const WinPopularity& order, int i) {
  if (i < 1 || i > order.size()) return {};
  return std::to_string(order.horse[i]);
}

// The last four characters of the trimmed win odds text of the horse at rank i.
std::string ninkiOddsText(bool winLoaded, const WinPopularity& order,
                          const std::array<std::string, kMaxRunners + 1>& winText, int i) {
  if (!winLoaded) return {};
  int horse = order.horseAt(i);
  if (horse < 1 || horse > kMaxRunners) return {};
  return charRight(trim(winText[horse]), 4);
}

void publish(AppState& state, const RaceOdds& odds, const WinPopularity& order) {
  if (!odds.winLoaded) return;
  state.TanNinkiOdds = order.odds;
  state.TanNinkiUma = order.horse;
}

int withOddsCount(const RaceOdds& odds, int n) {
  int count = 0;
  for (int h = 1; h <= n; ++h)
    if (odds.winLoaded && odds.winTenths(h) != 0) ++count;
  return count;
}

}  // namespace

std::string YosouMark(int i) {
  if (i < 1 || i > 8) return {};
  return std::string(kMarks[i - 1]);
}

HonPick PickHon(const OddsPatternReading& reading, const WinPopularity& order, int n, int withOdds) {
  HonPick pick;
  const int N = withOdds;
  // Partners start at rank 1 at least: with two horses the depth rule would
  // give rank 0, which names no runner.
  pick.partnerStart = std::max(1, std::min(N - 2, partnerDepth(reading.level, N)));

  auto& uma = pick.uma;
  const int r1 = reading.axisRank1, r2 = reading.axisRank2;
  uma[1] = r1 <= n ? order.horseAt(r1) : r1;
  uma[2] = (r2 != 0 && r2 <= n) ? order.horseAt(r2) : r2;
  int next = 3;
  for (int u = pick.partnerStart; u <= N && next <= kPredictedPairs; ++u) {
    int h = order.horseAt(u);
    if (h != uma[1] && h != uma[2]) uma[next++] = h;
  }

  // A candidate is kept when both numbers name a horse (0 does not, and the
  // label of a number above 99 would not be five characters), they differ and
  // it is not the candidate just before it again.
  static constexpr int kCandidates[8][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}};
  std::array<int, 2> previous{-1, -1};
  for (const auto& c : kCandidates) {
    const int a = uma[c[0]], b = uma[c[1]];
    const bool labelled = a > 0 && b > 0 && a <= 99 && b <= 99;
    const std::array<int, 2> pair{std::min(a, b), std::max(a, b)};
    if (labelled && a != b && pair != previous) pick.pairs[++pick.pairCount] = pair;
    previous = labelled ? pair : std::array<int, 2>{-1, -1};
  }
  return pick;
}

// ---------------------------------------------------------------- YosouHon

void YosouHon::clear() {
  *this = YosouHon{};
}

void YosouHon::Yosou(const RaceOdds& odds, int runners, SortWork& work) {
  clear();
  const int n = clampRunners(runners);
  winLoaded_ = odds.winLoaded;
  winText_ = odds.winText;

  std::array<int, kMaxRunners + 1> tenths{};
  for (int h = 1; h <= n; ++h) tenths[h] = odds.winLoaded ? odds.winTenths(h) : 0;
  pattern_ = OddsPattern(tenths, n);
  popularity_ = SortTanNinki(odds, n, work);
  // Without two horses with odds there is no pattern (its deviation and mean
  // gap divide by N and N - 1): nothing is predicted.
  if (!pattern_.valid()) return;
  predicted_ = true;

  reading_ = ReadOddsPattern(LookupOddsPattern(pattern_.key));
  hyoka_ = reading_.verdict;
  const HonPick pick = PickHon(reading_, popularity_, n, pattern_.withOdds);
  partnerStart_ = pick.partnerStart;
  uma_ = pick.uma;
  for (int i = 1; i <= pick.pairCount; ++i) {
    const int a = pick.pairs[i][0], b = pick.pairs[i][1];
    umaRen_[i] = PairLabel2(a, b);
    wakRen_[i] = PairLabel(UmaToWak(a, n), UmaToWak(b, n));
  }
}

void YosouHon::Yosou(AppState& state, const RaceOdds& odds, int runners) {
  SortWork work;
  Yosou(odds, runners, work);
  publish(state, odds, popularity_);
}

std::string YosouHon::UmaRen(int i) const {
  return i >= 1 && i <= kPredictedPairs ? umaRen_[i] : std::string();
}

std::string YosouHon::WakRen(int i) const {
  return i >= 1 && i <= kPredictedPairs ? wakRen_[i] : std::string();
}

int YosouHon::Uma(int i) const {
  return i >= 1 && i <= kPredictedPairs ? uma_[i] : 0;
}

std::string YosouHon::Tan(int i) const {
  if (i < 1 || i > kMaxRunners) return thousandths(0);
  return thousandths(pattern_.p[i]);
}

std::string YosouHon::Caption() const {
  if (!predicted_) return {};
  const std::u32string s = toU32(reading_.summary);
  auto part = [&](std::size_t from, std::size_t count) {
    return from < s.size() ? toUtf8(s.substr(from, count)) : std::string();
  };
  return hyoka_ + part(0, 1) + " " + std::to_string(uma_[1]) + "番 " + part(1, 3) + "% " + " " +
         std::to_string(uma_[2]) + "番 " + part(5, 3) + "%";
}

std::string YosouHon::TanStd() const {
  if (!predicted_) return {};
  return thousandths(pattern_.sigma * 100);
}

std::string YosouHon::Ninki(int i) const {
  return ninkiText(popularity_, i);
}

std::string YosouHon::NinkiOdds(int i) const {
  return ninkiOddsText(winLoaded_, popularity_, winText_, i);
}

// ---------------------------------------------------------------- YosouAna

void YosouAna::clear() {
  *this = YosouAna{};
}

void YosouAna::Yosou(const RaceOdds& odds, int runners, SortWork& work) {
  clear();
  const int n = clampRunners(runners);
  winLoaded_ = odds.winLoaded;
  winText_ = odds.winText;
  winRank_ = odds.winRank;
  for (int h = 1; h <= n; ++h) ninkiFuk_[h] = std::abs(odds.winRank[h] - odds.placeRank[h]);

  if (!odds.winLoaded || withOddsCount(odds, n) < 2) {
    popularity_ = SortTanNinki(odds, n, work);
    return;
  }

  // 1-2. Pair-odds ranks: bracket sums for a small field (no quinella sold),
  // horse sums otherwise. A rank is 1 + the number of candidates with a smaller
  // sum; a candidate without a sum takes the last rank.
  const bool smallField = n < 9 || (n == 9 && (odds.scratched(8) || odds.scratched(9)));
  auto rankOf = [n](const std::vector<int>& sums, const std::vector<bool>& present, int c) {
    if (sums[c] == 0) return n;
    int rank = 1;
    for (std::size_t m = 1; m < sums.size(); ++m)
      if (present[m] && static_cast<int>(m) != c && sums[m] < sums[c]) ++rank;
    return rank;
  };
  if (smallField) {
    std::vector<PairSum> ranking = WakNinkiSort(odds, work);
    std::vector<int> sums(9, 0);
    for (const PairSum& row : ranking) sums[row.candidate] = row.sumTenths;
    // Only brackets that hold a runner are ranked; each horse takes the rank
    // of its bracket.
    std::vector<bool> present(9, false);
    for (int h = 1; h <= n; ++h) present[UmaToWak(h, n)] = true;
    for (int h = 1; h <= n; ++h) pairRank_[h] = rankOf(sums, present, UmaToWak(h, n));
    bracketRanked_ = true;
    odzFile_ = true;
  } else {
    std::vector<PairSum> ranking = UmaNinkiSort(odds, n, work);
    if (ranking.empty()) {
      // No quinella odds: no pair ranking, so no prediction.
      popularity_ = SortTanNinki(odds, n, work);
      return;
    }
    std::vector<int> sums(n + 1, 0);
    for (const PairSum& row : ranking) sums[row.candidate] = row.sumTenths;
    std::vector<bool> present(n + 1, true);
    for (int h = 1; h <= n; ++h) pairRank_[h] = rankOf(sums, present, h);
    odzFile_ = true;
  }

  // 3. Scores.
  for (int h = 1; h <= n; ++h) {
    ninkiRen_[h] = std::abs(pairRank_[h] - winRank_[h]);
    atPoint_[h] = ninkiFuk_[h] + ninkiRen_[h];
  }

  // 4. Score ranks: fewer points first, equal points by win popularity.
  work.clear();
  for (int i = 1; i <= n; ++i) {
    work.set(1, i, i);
    work.set(2, i, atPoint_[i]);
    work.set(3, i, winRank_[i]);
    if (odds.scratched(i)) {
      work.set(4, i, std::string(kScratchedText));
      continue;
    }
    int rank = 1;
    for (int j = 1; j <= n; ++j) {
      if (j == i || odds.scratched(j)) continue;
      if (atPoint_[j] < atPoint_[i] || (atPoint_[j] == atPoint_[i] && winRank_[j] < winRank_[i])) ++rank;
    }
    work.set(4, i, rank);
  }

  // 5. Axes: the steadiest horses within the first nine of the win popularity.
  work.sortAsc(n, 4, 4);
  int axes = 0;
  for (int r = 1; r <= n && axes < 2; ++r)
    if (work.number(3, r) <= 9) uma_[++axes] = static_cast<int>(work.number(1, r));

  // 6. Partners: the most inconsistent runners first.
  work.sortDesc(n, 4, 4);
  int next = 3;
  for (int r = 1; r <= n && next <= kMaxRunners; ++r) {
    int h = static_cast<int>(work.number(1, r));
    if (h == uma_[1] || h == uma_[2] || odds.scratched(h)) continue;
    uma_[next++] = h;
  }

  // 7-8. Pairs and their bracket pairs (smaller bracket first).
  static constexpr int kOrder[8][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {1, 5}, {1, 6}};
  int kept = 0;
  for (const auto& c : kOrder) {
    const int a = uma_[c[0]], b = uma_[c[1]];
    if (a == 0 || b == 0) continue;
    ++kept;
    umaRen_[kept] = PairLabel2(a, b);
    wakRen_[kept] = PairLabel(UmaToWak(a, n), UmaToWak(b, n));
  }

  // 9. The win popularity order for Ninki and NinkiOdds.
  popularity_ = SortTanNinki(odds, n, work);
}

void YosouAna::Yosou(AppState& state, const RaceOdds& odds, int runners) {
  SortWork work;
  Yosou(odds, runners, work);
  publish(state, odds, popularity_);
}

std::string YosouAna::UmaRen(int i) const {
  return i >= 1 && i <= kPredictedPairs ? umaRen_[i] : std::string();
}

std::string YosouAna::WakRen(int i) const {
  return i >= 1 && i <= kPredictedPairs ? wakRen_[i] : std::string();
}

int YosouAna::Uma(int i) const {
  return i >= 1 && i <= kMaxRunners ? uma_[i] : 0;
}

std::string YosouAna::Hyoka() const {
  if (!winLoaded_ || uma_[1] == 0) return {};
  return "(" + std::to_string(winRank_[uma_[1]]) + ")";
}

std::string YosouAna::Ninki(int i) const {
  return ninkiText(popularity_, i);
}

std::string YosouAna::NinkiOdds(int i) const {
  return ninkiOddsText(winLoaded_, popularity_, winText_, i);
}

int YosouAna::AtPoint(int i) const {
  return i >= 1 && i <= kMaxRunners ? atPoint_[i] : 0;
}
int YosouAna::NinkiFuk(int i) const {
  return i >= 1 && i <= kMaxRunners ? ninkiFuk_[i] : 0;
}
int YosouAna::NinkiRen(int i) const {
  return i >= 1 && i <= kMaxRunners ? ninkiRen_[i] : 0;
}
int YosouAna::pairRank(int i) const {
  return i >= 1 && i <= kMaxRunners ? pairRank_[i] : 0;
}

}  // namespace sv
