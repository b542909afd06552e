// Both race predictions and the odds pattern over a fixed set of synthetic
// races of 5 to 18 runners (win, bracket-quinella and quinella odds).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Shared.h"
#include "prediction/pattern/OddsPattern.h"
#include "prediction/yosou/Yosou.h"

namespace {

// Builds 288 races once. runners = 5 + r % 14 cycles through 5 to 18, and the odds source
// alternates between Tav and Pat by parity.
std::vector<sv::RaceOdds> races() {
  static const std::vector<sv::RaceOdds> list = [] {
    std::vector<sv::RaceOdds> out;
    std::uint64_t state = 2002;
    auto next = [&state](int m) {
      // This is a 64-bit linear congruential step. The high bits left after the shift, taken
      // modulo m, give a value in 0..m-1.
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(m));
    };
    for (int r = 0; r < 288; ++r) {
      sv::RaceOdds odds;
      odds.source = r % 2 ? sv::OddsSource::Pat : sv::OddsSource::Tav;
      odds.runners = 5 + r % 14;
      odds.winLoaded = odds.quinellaLoaded = true;
      std::vector<int> tenths(odds.runners + 1);
      for (int h = 1; h <= odds.runners; ++h) {
        // Win odds in tenths run from 12 to 2011 and are stored as text, so 357 becomes "35.7".
        tenths[h] = 12 + next(2000);
        odds.winText[h] = std::to_string(tenths[h] / 10) + "." + std::to_string(tenths[h] % 10);
      }
      for (int h = 1; h <= odds.runners; ++h) {
        int rank = 1, place = 1;
        // Rank is 1 plus the number of horses with strictly lower odds, so tied horses share a
        // rank.
        for (int m = 1; m <= odds.runners; ++m) rank += tenths[m] < tenths[h];
        // Place rank is the win rank pushed 0 to 2 ahead and wrapped. With 5 runners, rank 5 plus
        // 2 gives 1 + 7 % 5 = 3.
        place = 1 + (rank + next(3)) % odds.runners;
        odds.winRank[h] = rank;
        odds.placeRank[h] = place;
      }
      for (int i = 1; i <= sv::kWakPairCount; ++i) odds.wakTenths[i] = 20 + next(3000);
      for (int a = 1; a < odds.runners; ++a)
        for (int b = a + 1; b <= odds.runners; ++b)
          odds.umaTenths[sv::UmaPairIndex18(a, b)] = 30 + next(20000);
      out.push_back(odds);
    }
    return out;
  }();
  return list;
}

void BM_OddsPattern(benchmark::State& st) {
  const auto& list = races();
  for (auto _ : st)
    for (const auto& odds : list) {
      // Indexed 1 to 18 like the horses, so index 0 stays zero.
      std::array<int, 19> t{};
      for (int h = 1; h <= odds.runners; ++h) t[h] = odds.winTenths(h);
      benchmark::DoNotOptimize(sv::OddsPattern(t, odds.runners).key);
    }
  st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_OddsPattern);

void BM_YosouHon(benchmark::State& st) {
  const auto& list = races();
  // The work buffer and the predictor are reused across every race rather than built per race.
  sv::SortWork work;
  sv::YosouHon y;
  for (auto _ : st)
    for (const auto& odds : list) {
      y.Yosou(odds, odds.runners, work);
      benchmark::DoNotOptimize(y.Uma(1));
    }
  st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_YosouHon);

void BM_YosouAna(benchmark::State& st) {
  const auto& list = races();
  sv::SortWork work;
  sv::YosouAna y;
  for (auto _ : st)
    for (const auto& odds : list) {
      y.Yosou(odds, odds.runners, work);
      benchmark::DoNotOptimize(y.Uma(1));
    }
  st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_YosouAna);

}  // namespace

BENCHMARK_MAIN();
