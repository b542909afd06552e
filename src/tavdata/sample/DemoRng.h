#pragma once
// The demo generator's random streams: splitmix64 with our own mapping to
// ranges, so that the same seed gives the same numbers on every machine.
#include <cstdint>
#include <vector>

namespace sv::demo {

// splitmix64: small, fast and the same everywhere.
class DemoRng {
 public:
  explicit DemoRng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform integer in [lo, hi] (inclusive); hi < lo gives lo.
  int range(int lo, int hi);
  // True with the given chance in percent (0..100).
  bool percent(int chance);
  // Uniform double in [0, 1) from 53 bits.
  double unit();
  // Index drawn with the given non-negative integer weights; -1 when all are 0.
  int weighted(const std::vector<std::int64_t>& weights);

 private:
  std::uint64_t state_;
};

// Mixes values into one seed (for independent streams).
std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0, std::uint64_t d = 0);

}  // namespace sv::demo
