// PAT file readers: reading one race's files, and judging a full bet log
// against them (what the profit-and-loss report does per vote).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "pat/files/PatBetLog.h"
#include "pat/sample/PatSample.h"
#include "pat/writers/PatWriters.h"
#include "tavdata/sample/DemoWorld.h"

namespace {

namespace fs = std::filesystem;

// Makes a temporary folder per benchmark run, named with a random_device number. The folder is
// removed with everything in it on destruction, and removal errors are swallowed.
struct Folder {
  Folder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("sv-bench-pat-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

sv::PatWakValues wak18() {
  sv::PatWakValues v;
  v.header.tosu = 18;
  // Horse h gets three values scaled by h, so horse 1 has 1.7, 0.6 and 0.9, and horse 18 has 30.6,
  // 10.8 and 16.2.
  for (int h = 1; h <= 18; ++h) v.runners.push_back({h * 1.7, h * 0.6, h * 0.9});
  return v;
}

void BM_ReadWinOddsFileWithRanks(benchmark::State& state) {
  Folder f;
  sv::writePatFile(f.path, "Zo-52B.jra", sv::writePatWak(wak18()));
  for (auto _ : state) {
    sv::pWak w;
    benchmark::DoNotOptimize(w.Pat_Wak(f.path / "zo-52b.jra"));
    benchmark::DoNotOptimize(w.Ninki(18));
  }
}
BENCHMARK(BM_ReadWinOddsFileWithRanks);

void BM_JudgeFiftyBets(benchmark::State& state) {
  sv::PatOddsHeaderValues h;
  h.baba = "東京";
  h.race = 11;
  h.tosu = 18;
  sv::PatWakValues wv = wak18();
  wv.header = h;
  sv::PatUmaValues uv;
  uv.header = h;
  // There are 153 pair entries, the number of pairs among 18 runners (18 × 17 / 2).
  for (int k = 1; k <= 153; ++k) uv.pairs.push_back({k * 1.1, k * 0.5, k * 0.6});
  sv::PatSeiValues sv_;
  sv_.header.baba = "東京";
  sv_.header.race = 11;
  sv_.tan = {{5, 350}};
  sv_.fuk = {{5, 150}, {7, 160}, {12, 230}};
  sv_.wakRen = {{3, 4, 1230}};
  sv_.umaRen = {{5, 7, 4560}};
  sv_.wide = {{5, 7, 1200}, {5, 12, 3450}, {7, 12, 2340}};
  sv::PatLogValues lv;
  // The bet kind cycles through 1 to 5. When i % 5 is 0 or 1 the fifth field is 0; otherwise it is
  // 5.
  for (int i = 0; i < 50; ++i)
    lv.entries.push_back({'1', 5, 11, static_cast<sv::PatBetKind>(i % 5 + 1), i % 5 < 2 ? 0 : 5, 7, 1, "01"});
  sv::pWak wak;
  wak.readRecord(sv::writePatWak(wv));
  sv::pUma uma = sv::makePatUma(0);
  uma.readRecord(sv::writePatUma(uv, sv::PatEdition::Pat98));
  sv::pSei sei = sv::makePatSei(0);
  sei.readRecord(sv::writePatSei(sv_, sv::PatEdition::Pat98));
  sv::pLog log = sv::makePatLog(0);
  log.readRecord(sv::writePatLog(lv, sv::PatEdition::Pat98));
  for (auto _ : state) {
    long long paid = 0;
    // Entries are addressed from 1 to 50, one per logged bet. LogBackMoney is read only after
    // LogSei returns true.
    for (int i = 1; i <= 50; ++i) {
      benchmark::DoNotOptimize(log.LogOdds(i, wak, uma));
      if (log.LogSei(i, sei)) paid += log.LogBackMoney();
    }
    benchmark::DoNotOptimize(paid);
  }
}
BENCHMARK(BM_JudgeFiftyBets);

void BM_DemoPatFilesOfADay(benchmark::State& state) {
  sv::demo::DemoOptions o;
  o.days = 1;
  const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(o);
  // The world is generated once above, so each iteration times only the PAT file generation for
  // its last day.
  for (auto _ : state)
    benchmark::DoNotOptimize(sv::demo::patSampleFiles(world.days.back(), o.seed, sv::PatEdition::Pat98));
}
BENCHMARK(BM_DemoPatFilesOfADay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
