// Building the race card model of an 18-runner race: race card, entry, horse
// and odds files of the meeting, the race's PAT win, pair, weight and result
// files, both predictions. /1 with the PAT files, /0 on the TAV odds alone.
#include "racecard/builder/RaceCard.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "pat/sample/PatSample.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace fs = std::filesystem;

namespace {

struct Meeting {
  fs::path root;
  std::string key;
};

std::string crlf(const std::string& line) {
  return line + "\r\n";
}

const Meeting& meeting() {
  static const Meeting m = [] {
    Meeting out;
    std::string tmpl = (fs::temp_directory_path() / "sv-bench-racecard-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    out.root = tmpl;
    for (const char* sub : {"den", "odds", "none"}) fs::create_directories(out.root / sub);
    sv::demo::DemoOptions options;
    options.days = 1;
    options.minRunners = options.maxRunners = 18;
    const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
    const auto& day = world.days[0];
    const auto& mt = day.meetings[0];
    std::string de1, de2, uma, ods;
    for (const auto& race : mt.races) {
      de1 += crlf(sv::demo::den1Line(mt, race));
      ods += crlf(sv::demo::oddsLine(mt, race));
      for (const auto& h : race.runners) {
        de2 += crlf(sv::demo::den2Line(mt, race, h));
        uma += crlf(sv::demo::umaLine(mt, race, h));
      }
    }
    out.key = mt.meetingKey();
    for (const auto& [ext, bytes] : {std::pair<const char*, const std::string&>{".de1", de1},
                                     {".de2", de2},
                                     {".uma", uma},
                                     {".ods", ods}})
      sv::writeFileAtomic(out.root / "den" / (out.key + ext), bytes);
    const std::string folder = sv::demo::patOddsFolder(sv::PatEdition::Pat98) + "/";
    for (const auto& f : sv::demo::patSampleFiles(day, options.seed, sv::PatEdition::Pat98))
      if (f.path.rfind(folder, 0) == 0)
        sv::writeFileAtomic(out.root / "odds" / f.path.substr(folder.size()), f.bytes);
    return out;
  }();
  return m;
}

void BM_RaceCard18(benchmark::State& st) {
  const Meeting& m = meeting();
  sv::AppState state;
  state.Setting.Dir[1] = (m.root / "den").string() + "/";
  state.Setting.Dir[6] = (m.root / (st.range(0) ? "odds" : "none")).string() + "/";
  state.applyStartupSettings();
  state.MeetingKey = m.key;
  sv::RaceCard card;
  for (auto _ : st) {
    sv::ErrorReport errors;
    sv::ShowDen(state, card, m.key, 11, errors);
    benchmark::DoNotOptimize(card.grid);
  }
  if (!card.shown || state.CurTosu != 18 || state.PatWakLoaded != (st.range(0) == 1))
    st.SkipWithError("the race card was not built as expected");
  st.counters["pat_files"] =
      state.PatWakLoaded + state.PatUmaLoaded + state.PatTkgLoaded + state.PatSeiLoaded;
}

BENCHMARK(BM_RaceCard18)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(meeting().root, ec);
  return 0;
}
