// Opening the race card window on an 18-runner race with its PAT files
// (offscreen): the model built and the grid filled, and the same followed
// by one paint of the whole window. Alternates between two races so that
// every iteration opens another race.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <filesystem>

#include "BenchMeeting.h"
#include "core/AppState.h"
#include "racecard/windows/frmDen.h"

namespace {

using benchmeeting::meeting;

struct CardWindow {
  sv::AppState state;
  std::unique_ptr<sv::frmDen> window;
  CardWindow() {
    const auto& m = meeting();
    state.Setting.Dir[sv::DirSlot::Den] = (m.root / "den").string() + "/";
    state.Setting.Dir[sv::DirSlot::Odds] = (m.root / "odds").string() + "/";
    state.applyStartupSettings();
    state.MeetingKey = m.key;
    window = std::make_unique<sv::frmDen>(state, nullptr);
    window->show();
  }
};

void openRaces(benchmark::State& st, bool paint) {
  CardWindow w;
  int race = 10;
  for (auto _ : st) {
    race = race == 10 ? 11 : 10;
    if (!w.window->showRace(meeting().key, race)) st.SkipWithError("the race card did not open");
    if (paint) benchmark::DoNotOptimize(w.window->grab());
  }
  if (w.state.CurTosu != 18 || !w.state.PatWakLoaded) st.SkipWithError("not an 18-runner race with PAT files");
}

void BM_RaceCardWindowFill(benchmark::State& st) {
  openRaces(st, false);
}
void BM_RaceCardWindowFillAndPaint(benchmark::State& st) {
  openRaces(st, true);
}

BENCHMARK(BM_RaceCardWindowFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceCardWindowFillAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(QFont("IPAGothic", 9));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(meeting().root, ec);
  return 0;
}
