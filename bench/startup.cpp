// Start-up: from process start to the first paint of the main window on the
// demo profile (offscreen platform), beside two yardsticks started the same
// way: a bare Qt window, and the same window showing one line of Japanese
// text in the application's font (what any window with text pays for the
// font set-up). Every program ends right after its first paint
// (SORVANTA_END_AFTER_FIRST_PAINT=1 for the application).
//
// The three are run in turn within each iteration, so that a busy machine
// slows them alike, and both the wall time and the processor time (user +
// system, read from the ended process) are kept. Prints the medians and
// their ratios at the end; the target is at most 1.5 times the bare window.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Run {
  double wall = -1;  // seconds; negative when the program failed
  double cpu = 0;    // seconds of user and system time
};

// Runs a program to its end.
Run timedRun(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {std::chrono::duration<double>(end - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

struct Program {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> wall, cpu;
};
std::vector<Program> programs;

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

void BM_StartupApplicationOnDemoProfile(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SORVANTA_END_AFTER_FIRST_PAINT", "1", 1);
  setenv("SORVANTA_NO_KEYRING", "1", 1);
  programs = {{"application", {SORVANTA_APP, "--profile", demoProfile().string(), "--year", "2002"}, {}, {}},
              {"bare Qt window", {SORVANTA_BARE_WINDOW}, {}, {}},
              {"window with one Japanese line", {SORVANTA_BARE_WINDOW, "--japanese-line"}, {}, {}}};
  for (Program& p : programs) timedRun(p.argv);  // warm the file cache once
  for (auto _ : state) {
    for (Program& p : programs) {
      const Run r = timedRun(p.argv);
      if (r.wall < 0) {
        state.SkipWithError((std::string(p.name) + " failed").c_str());
        return;
      }
      p.wall.push_back(r.wall);
      p.cpu.push_back(r.cpu);
    }
    state.SetIterationTime(programs[0].wall.back());
  }
}
BENCHMARK(BM_StartupApplicationOnDemoProfile)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
  if (programs.size() == 3 && !programs[0].wall.empty()) {
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("start-up to first paint, medians of %zu runs each (load average %.2f):\n",
                programs[0].wall.size(), load[0]);
    for (const Program& p : programs)
      std::printf("  %-30s wall %6.1f ms  cpu %6.1f ms\n", p.name, median(p.wall) * 1000,
                  median(p.cpu) * 1000);
    const Program &app = programs[0], &bare = programs[1], &line = programs[2];
    std::printf("application / bare Qt window: wall %.2f, cpu %.2f (target <= 1.5)\n",
                median(app.wall) / median(bare.wall), median(app.cpu) / median(bare.cpu));
    std::printf("application / window with one Japanese line: wall %.2f, cpu %.2f\n",
                median(app.wall) / median(line.wall), median(app.cpu) / median(line.cpu));
  }
  std::error_code ec;
  if (!demoProfile().empty()) fs::remove_all(demoProfile(), ec);
  return 0;
}
