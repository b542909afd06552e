// The meeting list over a race card folder of 3,000 meetings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "racecard/MeetingList.h"

namespace fs = std::filesystem;

namespace {

const char* const kCourses[] = {"札幌", "函館", "福島", "新潟", "東京",
                                "中山", "中京", "京都", "阪神", "小倉"};

// The folders made by this run, removed when it ends.
struct RemovedAtExit {
  std::vector<fs::path> paths;
  ~RemovedAtExit() {
    for (const fs::path& p : paths) {
      std::error_code ec;
      fs::remove_all(p, ec);
    }
  }
};

// 3,000 empty ".de1" files: ten racecourses on 300 dates, spread over `years` years.
fs::path makeFolder(const char* name, int years) {
  // This process's own: two benchmark runs at once never share it.
  const fs::path dir = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  static RemovedAtExit removal;
  removal.paths.push_back(dir);
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int d = 0; d < 300; ++d) {
    const int year = 2002 - d % years;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, 1 + d / 28 % 12, 1 + d % 28);
    for (const char* c : kCourses) std::ofstream(dir / (std::string(c) + date + ".de1"));
  }
  return dir;
}

void BM_ListMeetings_3000InOneYear(benchmark::State& state) {
  static const fs::path dir = makeFolder("sv_bench_meetings_one", 1);
  for (auto _ : state) benchmark::DoNotOptimize(sv::ListMeetings(dir.string() + "/", "2002"));
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_ListMeetings_3000InOneYear)->Unit(benchmark::kMillisecond);

void BM_ListMeetings_3000OverTenYears(benchmark::State& state) {
  static const fs::path dir = makeFolder("sv_bench_meetings_ten", 10);
  for (auto _ : state) benchmark::DoNotOptimize(sv::ListMeetings(dir.string() + "/", "2002"));
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_ListMeetings_3000OverTenYears)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
