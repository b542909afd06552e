/*
 * Deterministic random streams. next advances a splitmix64 state, and range, percent, unit and
 * weighted map its output to integers, chances, doubles and weighted picks. mixSeed derives seeds
 * for separate streams.
 */
#include "tavdata/sample/DemoRng.h"

#include <algorithm>

namespace sv::demo {

std::uint64_t DemoRng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int DemoRng::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Multiply-shift mapping of the top 32 bits: exact and portable.
  const std::uint64_t r = (next() >> 32) * span >> 32;
  return lo + static_cast<int>(r);
}

bool DemoRng::percent(int chance) {
  return range(0, 99) < chance;
}

double DemoRng::unit() {
  // The top 53 bits scaled into [0, 1).
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int DemoRng::weighted(const std::vector<std::int64_t>& weights) {
  std::int64_t total = 0;
  for (auto w : weights) total += std::max<std::int64_t>(w, 0);
  if (total <= 0) return -1;
  // The draw lands on the first index whose running sum exceeds it; negative weights count as 0.
  const std::int64_t pick = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(total));
  std::int64_t run = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    run += std::max<std::int64_t>(weights[i], 0);
    if (pick < run) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
  DemoRng r(a ^ 0x5851F42D4C957F2DULL);
  std::uint64_t h = r.next();
  // Each value seeds a fresh generator keyed by the hash so far, so the order of the values
  // matters.
  for (std::uint64_t v : {b, c, d}) {
    DemoRng s(h ^ (v * 0xD1342543DE82EF95ULL + 0x2545F4914F6CDD1DULL));
    h = s.next();
  }
  return h;
}

}  // namespace sv::demo
