// Unpacking one race day's archive and splitting it into per-meeting files,
// against extraction alone by the lhasa tool and by our libarchive reader.
// Two days: a synthetic one (3 meetings of 12 races, 504 runners, record
// lines of the real lengths: race card 777, entry 741, horse 5164, odds 1502
// bytes) and the demo generator's first race day (argument 1).
#include "tavdata/unpack/Unpack.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/lha/Lha.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/SampleOutput.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& createdDirs() {
  static std::vector<fs::path> dirs;
  return dirs;
}

fs::path makeTempDir(const char* tag) {
  std::string tmpl = (fs::temp_directory_path() / (std::string("sv-bench-") + tag + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) std::abort();
  createdDirs().push_back(tmpl);
  return tmpl;
}

// A record line of the given length: meeting prefix, date at offset 12, then
// text fields of digits, blanks and Shift-JIS names.
std::string recordLine(std::mt19937& rng, const std::string& course, int day, int race, std::size_t length) {
  static const std::vector<std::string> names = {"\x83\x5C\x83\x8B\x83\x94\x83\x41", "\x93\x8C\x8B\x9E",
                                                 "\x92\x86\x8E\x52", "\x8E\x44\x96\x79", "\x95\x5C\x8E\xA6"};
  std::string s = course + "0201" + "01" + (day < 10 ? "0" : "") + std::to_string(day) +
                  (race < 10 ? "0" : "") + std::to_string(race) + "200201" + (day < 10 ? "0" : "") +
                  std::to_string(day);
  while (s.size() < length) {
    switch (rng() % 4) {
      case 0:
        s += names[rng() % names.size()];
        break;
      case 1:
        s += std::to_string(rng() % 100000);
        break;
      case 2:
        s += std::string(1 + rng() % 12, ' ');
        break;
      default:
        s += std::to_string(1000 + rng() % 9000) + "0";
        break;
    }
  }
  s.resize(length);
  return s;
}

struct Day {
  fs::path root;
  fs::path archive;
  sv::unpack::UnpackFolders folders;
  std::size_t rawBytes = 0;
};

Day makeSyntheticDay() {
  Day d;
  d.root = makeTempDir("unpack");
  fs::create_directories(d.root / "den");
  std::mt19937 rng(7);
  std::string den1, den2, uma, ods;
  const char* courses[] = {"04", "00", "03"};
  for (const char* course : courses) {
    for (int race = 1; race <= 12; ++race) {
      den1 += recordLine(rng, course, 5, race, 777) + "\r\n";
      ods += recordLine(rng, course, 5, race, 1502) + "\r\n";
      for (int runner = 1; runner <= 14; ++runner) {
        den2 += recordLine(rng, course, 5, race, 741) + "\r\n";
        uma += recordLine(rng, "99", 1, runner, 5164) + "\r\n";
      }
    }
  }
  d.rawBytes = den1.size() + den2.size() + uma.size() + ods.size();
  d.archive = d.root / "h020105.lzh";
  std::ofstream(d.archive, std::ios::binary) << sv::lha::encodeArchive({{"tav_den1.kd2", den1, 0},
                                                                        {"tav_den2.kd2", den2, 0},
                                                                        {"tav_uma.kd2", uma, 0},
                                                                        {"tav_ods.kd2", ods, 0}});
  for (auto& dir : d.folders.dirs) dir = (d.root / "den").string() + "/";
  d.folders.scratchParent = d.root.string();
  return d;
}

Day makeDemoDay() {
  Day d;
  d.root = makeTempDir("demo");
  fs::create_directories(d.root / "den");
  sv::demo::DemoOptions options;
  options.days = 1;
  const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
  sv::demo::SampleOutput out(d.root.string());
  sv::demo::writeRaceCardArchive(world, world.days.front(), out);
  d.archive = d.root / out.written().front();
  std::vector<sv::lha::Member> members;
  sv::lha::readMembers(d.archive, members);
  for (const auto& m : members) d.rawBytes += m.data.size();
  for (auto& dir : d.folders.dirs) dir = (d.root / "den").string() + "/";
  d.folders.scratchParent = d.root.string();
  return d;
}

// range(0): 0 the synthetic day, 1 the demo generator's day.
Day& day(const benchmark::State& state) {
  static Day synthetic = makeSyntheticDay();
  static Day demo = makeDemoDay();
  return state.range(0) == 0 ? synthetic : demo;
}

void setCounters(benchmark::State& state) {
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(day(state).archive));
  state.counters["raw_bytes"] = static_cast<double>(day(state).rawBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * day(state).rawBytes));
}

void BM_UnpackAndSplit(benchmark::State& state) {
  day(state);  // made (and its archive written) before the timing starts
  for (auto _ : state) {
    auto r = sv::unpack::UnpackArchive(day(state).archive, false, day(state).folders);
    if (!r.errors.empty() || r.written.empty()) state.SkipWithError("unpack failed");
  }
  setCounters(state);
}
BENCHMARK(BM_UnpackAndSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LhasaExtractOnly(benchmark::State& state) {
  if (std::system("command -v lhasa >/dev/null 2>&1") != 0) {
    state.SkipWithError("lhasa not installed");
    return;
  }
  const fs::path out = day(state).root / "lhasa";
  const std::string command = "cd '" + out.string() + "' && lhasa xq '" + day(state).archive.string() + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    fs::create_directories(out);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("lhasa failed");
  }
  setCounters(state);
}
BENCHMARK(BM_LhasaExtractOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibarchiveExtractOnly(benchmark::State& state) {
  const fs::path out = day(state).root / "libarchive";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    fs::create_directories(out);
    state.ResumeTiming();
    if (!sv::lha::extractAll(day(state).archive, out).ok()) state.SkipWithError("extraction failed");
  }
  setCounters(state);
}
BENCHMARK(BM_LibarchiveExtractOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteDayArchive(benchmark::State& state) {
  std::vector<sv::lha::Member> members;
  sv::lha::readMembers(day(state).archive, members);
  for (auto _ : state) benchmark::DoNotOptimize(sv::lha::encodeArchive(members));
  setCounters(state);
}
BENCHMARK(BM_WriteDayArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  for (const fs::path& dir : createdDirs()) fs::remove_all(dir, ec);
  return 0;
}
