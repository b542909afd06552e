/*
 * Classifies a race's win odds into a pattern key and decodes the table values. OddsPattern turns
 * each horse's odds into an implied probability and works out σ and the mean gap over horse
 * numbers 1..N. It counts the runners above each and packs N and both counts into the key with
 * patternKey. LookupOddsPattern binary-searches oddsPatternRows for that key, and ReadOddsPattern
 * cuts the returned text at fixed code-point positions.
 */
#include "prediction/pattern/OddsPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/text/Utf8.h"

namespace sv {

namespace {

std::int64_t isqrt(std::int64_t v) {
  if (v <= 0) return 0;
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

int digitsAt(const std::u32string& text, std::size_t start, std::size_t count) {
  int v = 0;
  for (std::size_t i = start; i < start + count && i < text.size(); ++i) {
    // Reading stops at the first non-digit, so "4x" gives 4 and a text with no leading digit gives
    // 0.
    if (text[i] < U'0' || text[i] > U'9') break;
    v = v * 10 + static_cast<int>(text[i] - U'0');
  }
  return v;
}

std::string padded(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

}  // namespace

int impliedProbability(int oddsTenths) {
  // 0.788 / (t / 10) * 10000 = 78800 / t, truncated.
  return oddsTenths > 0 ? 78800 / oddsTenths : 0;
}

// For N = 9, strongCap is (9 + 1) / 2 = 5 and contenderCap is (36 + 3) / 6 = 6.
int strongCap(int withOdds) {
  return (withOdds + 1) / 2;
}
int contenderCap(int withOdds) {
  return (4 * withOdds + 3) / 6;
}

int patternKey(int withOdds, int strong, int contenders) {
  int a = std::min(strong, strongCap(withOdds));
  int b = std::min(contenders, contenderCap(withOdds));
  // Every N of 7 or less shares the first part 7. For example, N = 5 with a = 2 and b = 3 gives
  // 70203.
  int first = withOdds <= 7 ? 7 : withOdds;
  return first * 10000 + a * 100 + b;
}

OddsPatternResult OddsPattern(std::span<const int> winTenths, int n) {
  OddsPatternResult r;
  r.runners = std::clamp(n, 0, 18);
  for (int i = 1; i <= r.runners; ++i) {
    // A span shorter than n counts as no odds for the horses past its end.
    int t = i < static_cast<int>(winTenths.size()) ? winTenths[i] : 0;
    if (t == 0) continue;
    r.p[i] = impliedProbability(t);
    ++r.withOdds;
    r.pMax = std::max(r.pMax, r.p[i]);
    // Odds above 7880.0 give p = 0. Such a horse counts in N but leaves pMin unchanged.
    if (r.p[i] > 0) r.pMin = std::min(r.pMin, r.p[i]);
  }
  const int N = r.withOdds;
  if (N < 2) return r;

  // σ over horses 1..N by number (a scratched horse among them enters as 0):
  // trunc(sqrt(Σ(p - mean)² / N) * 100) with p = P / 10000 equals
  // floor(sqrt(N ΣP² - (ΣP)²) / (100 N)).
  std::int64_t sum = 0, squares = 0;
  for (int i = 1; i <= N; ++i) {
    sum += r.p[i];
    squares += static_cast<std::int64_t>(r.p[i]) * r.p[i];
  }
  // Worked example with p = 5000 and 3000: N·ΣP² − (ΣP)² = 68e6 − 64e6 = 4e6, whose root is 2000,
  // and 2000 / 200 gives σ = 10. The gap is (5000 − 3000) / 100 = 20. Both horses exceed 1000 and
  // 2000, so a = b = 2, and the capped key is 70101.
  r.sigma = static_cast<int>(isqrt(N * squares - sum * sum) / (100LL * N));
  // g = trunc((pmax - pmin) / (N - 1) * 100) with p in ten-thousandths.
  r.gap = (r.pMax - r.pMin) / (100 * (N - 1));

  // The counts run over all n runners, not just numbers 1..N.
  for (int i = 1; i <= r.runners; ++i) {
    if (r.p[i] > 100 * r.sigma) ++r.strong;
    if (r.p[i] > 100 * r.gap) ++r.contenders;
  }
  r.key = patternKey(N, r.strong, r.contenders);
  return r;
}

std::string_view LookupOddsPattern(int key) {
  auto rows = oddsPatternRows();
  // lower_bound relies on the rows being in ascending key order.
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [](const OddsPatternRow& row, int k) { return row.key < k; });
  if (it != rows.end() && it->key == key) return it->value;
  return kDefaultOddsPattern;
}

OddsPatternReading ReadOddsPattern(std::string_view value) {
  OddsPatternReading r;
  const std::u32string v = toU32(value);
  for (int c = 0; c < 3; ++c) {
    // The ranks are two digits at positions 0, 2 and 4, and the percentages three digits at 8, 11
    // and 14, counted in code points.
    r.rank[c] = digitsAt(v, 2 * c, 2);
    r.percent[c] = digitsAt(v, 8 + 3 * c, 3);
  }
  r.level = digitsAt(v, 6, 1);
  r.grade = toUtf8(v.size() > 7 ? v.substr(7, 1) : std::u32string());
  r.verdict = toUtf8(v.size() > 17 ? v.substr(17, 2) : std::u32string());

  int axis1 = 0, axis2 = 1;
  // If candidate 1 is rank 1 with 1..25 percent, the axes are candidates 2 and 3. With 26..39
  // percent they are candidate 2 and then candidate 1. Otherwise they are candidates 1 and 2.
  if (r.rank[0] == 1) {
    if (r.percent[0] >= 1 && r.percent[0] <= 25) {
      axis1 = 1;  // the favourite is dropped
      axis2 = 2;
    } else if (r.percent[0] >= 26 && r.percent[0] <= 39) {
      axis1 = 1;  // the order is turned
      axis2 = 0;
    }
  }
  r.axisRank1 = r.rank[axis1];
  r.axisRank2 = r.rank[axis2];
  r.axisPercent1 = r.percent[axis1];
  r.axisPercent2 = r.percent[axis2];
  // Percentages 5 and 40 give grade + "005-40". A three-digit second value keeps all three digits.
  r.summary = r.grade + padded(r.axisPercent1, 3) + "-" + padded(r.axisPercent2, 2);
  return r;
}

}  // namespace sv
