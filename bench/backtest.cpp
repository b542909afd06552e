// Backtest of the main prediction over a race history: reading the CSV and
// predicting and scoring every race. The history is the file named by
// SORVANTA_HISTORY (for the figure that counts: the 41,445 races of
// 2010-2021); without it, the committed excerpt repeated to about as many races.
//   BM_ReadHistory   parsing the history text
//   BM_Backtest      YosouHon and the two favourite rules on every race, scored
//   BM_WholeRun      both, as `sorvanta-cli backtest` does them
#include "prediction/backtest/Backtest.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& historyText() {
  static const std::string text = [] {
    const char* path = std::getenv("SORVANTA_HISTORY");
    std::ifstream file(path ? path : SORVANTA_TEST_DATA "/history/jra-excerpt.csv", std::ios::binary);
    std::stringstream s;
    s << file.rdbuf();
    std::string t = s.str();
    if (path) return t;
    // The excerpt's rows repeated to about the size of twelve seasons.
    const std::size_t body = t.find('\n') + 1;
    const std::string rows = t.substr(body);
    while (t.size() < 6'500'000) t += rows;
    return t;
  }();
  return text;
}

void BM_ReadHistory(benchmark::State& state) {
  std::size_t races = 0;
  for (auto _ : state) {
    sv::RaceHistory h = sv::ParseRaceHistory(historyText());
    races = h.races.size();
    benchmark::DoNotOptimize(h);
  }
  state.counters["races"] = static_cast<double>(races);
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_Backtest(benchmark::State& state) {
  const sv::RaceHistory h = sv::ParseRaceHistory(historyText());
  for (auto _ : state) {
    sv::Backtest bt;
    for (const sv::HistoryRace& race : h.races) bt.add(race);
    benchmark::DoNotOptimize(bt.result());
  }
  state.counters["races"] = static_cast<double>(h.races.size());
}
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State& state) {
  for (auto _ : state) {
    const sv::RaceHistory h = sv::ParseRaceHistory(historyText());
    sv::Backtest bt;
    for (const sv::HistoryRace& race : h.races) bt.add(race);
    benchmark::DoNotOptimize(sv::BacktestReport(bt.result()));
  }
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
