// Start-up: from process start to the first paint of the main window on the
// demo profile (offscreen platform), beside a bare Qt window started the
// same way. Both programs end right after their first paint
// (SORVANTA_END_AFTER_FIRST_PAINT=1 for the application). Prints the ratio of
// the medians at the end; the target is at most 1.5.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<double> appTimes, bareTimes;

// Runs a program to its end; seconds of wall time, or a negative number when it failed.
double timedRun(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

const fs::path& demoProfile() {
  static fs::path profile = [] {
    std::string tmpl = (fs::temp_directory_path() / "sv-bench-startup-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    const std::string command = std::string("SORVANTA_BUILD_DIR='") + SORVANTA_BINARY_DIR + "' '" +
                                SORVANTA_SOURCE_DIR + "/scripts/make-demo' '" + tmpl + "' >/dev/null";
    if (std::system(command.c_str()) != 0) std::abort();
    return fs::path(tmpl);
  }();
  return profile;
}

void run(benchmark::State& state, const std::vector<std::string>& argv, std::vector<double>& times) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SORVANTA_END_AFTER_FIRST_PAINT", "1", 1);
  setenv("SORVANTA_NO_KEYRING", "1", 1);
  timedRun(argv);  // warm the file cache once
  for (auto _ : state) {
    const double seconds = timedRun(argv);
    if (seconds < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    times.push_back(seconds);
    state.SetIterationTime(seconds);
  }
}

void BM_StartupApplicationOnDemoProfile(benchmark::State& state) {
  run(state, {SORVANTA_APP, "--profile", demoProfile().string(), "--year", "2002"}, appTimes);
}
BENCHMARK(BM_StartupApplicationOnDemoProfile)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartupBareQtWindow(benchmark::State& state) {
  run(state, {SORVANTA_BARE_WINDOW}, bareTimes);
}
BENCHMARK(BM_StartupBareQtWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!appTimes.empty() && !bareTimes.empty())
    std::printf(
        "start-up to first paint: application %.1f ms, bare Qt window %.1f ms, ratio %.2f (target <= 1.5)\n",
        median(appTimes) * 1000, median(bareTimes) * 1000, median(appTimes) / median(bareTimes));
  std::error_code ec;
  if (!demoProfile().empty()) fs::remove_all(demoProfile(), ec);
  return 0;
}
