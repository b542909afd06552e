// Building the race card model of an 18-runner race: race card, entry, horse
// and odds files of the meeting, the race's PAT win, pair, weight and result
// files, both predictions. /1 with the PAT files, /0 on the TAV odds alone.
#include "racecard/builder/RaceCard.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchMeeting.h"
#include "core/AppState.h"

namespace fs = std::filesystem;

namespace {

using benchmeeting::Meeting;
using benchmeeting::meeting;

void BM_RaceCard18(benchmark::State& st) {
  const Meeting& m = meeting();
  sv::AppState state;
  state.Setting.Dir[sv::DirSlot::Den] = (m.root / "den").string() + "/";
  state.Setting.Dir[sv::DirSlot::Odds] = (m.root / (st.range(0) ? "odds" : "none")).string() + "/";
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
