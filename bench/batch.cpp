// Batch prediction and scoring of every meeting of a generated season of
// about 3,500 races (110 race days, as `sorvanta-cli sample --days 110`
// generates them), per prediction kind:
//   /0 main, /1 long shot.
// Two settings of the PAT files:
//   BM_SeasonBatch          the sample as written: PAT files of the last day
//                           only, every other race on the TAV odds, no capture
//                           archives (no results except on the last day);
//   BM_SeasonBatchCaptured  a capture archive per meeting holding the win,
//                           pair and result copies of every race, restored at
//                           the start of each meeting's batch.
#include "prediction/batch/Batch.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "pat/sample/PatSample.h"
#include "platform/lha/Lha.h"
#include "prediction/scoring/ScoreBatch.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace fs = std::filesystem;

namespace {

// Passed as DemoOptions::days. The number of races this actually yields is counted in
// Season::races and reported by runSeason.
constexpr int kDays = 110;

// root holds den, odds and save, and keys lists one meeting key per meeting in generation order.
// races counts every race generated, whether or not any PAT copy was archived for it.
struct Season {
  fs::path root;
  std::vector<std::string> keys;
  int races = 0;
};

std::string crlf(const std::string& line) {
  return line + "\r\n";
}

// Returns the text after the last slash. With no slash, rfind gives npos, npos + 1 wraps to 0, and
// the whole path comes back.
std::string baseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

const Season& season() {
  static const Season s = [] {
    Season out;
    std::string tmpl = (fs::temp_directory_path() / "sv-bench-batch-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    out.root = tmpl;
    for (const char* sub : {"den", "odds", "save"}) fs::create_directories(out.root / sub);
    sv::demo::DemoOptions options;
    options.days = kDays;
    const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
    for (const auto& day : world.days) {
      // Holds that day's odds-folder PAT files by base name, moved out of the temporary list
      // returned by patSampleFiles.
      std::map<std::string, std::string> pat;
      for (auto& f : sv::demo::patSampleFiles(day, options.seed, sv::PatEdition::Pat98))
        if (f.path.rfind(sv::demo::patOddsFolder(sv::PatEdition::Pat98) + "/", 0) == 0)
          pat[baseName(f.path)] = std::move(f.bytes);
      // Days are visited by reference, so comparing addresses picks out the final day without an
      // index.
      const bool lastDay = &day == &world.days.back();
      for (const auto& m : day.meetings) {
        std::string de1, ods;
        std::vector<sv::lha::Member> members;
        for (const auto& race : m.races) {
          de1 += crlf(sv::demo::den1Line(m, race));
          ods += crlf(sv::demo::oddsLine(m, race));
          // The header line is parsed again only to get this race's PAT file names. Each copy
          // pairs a prefixed name with the extension its archive member gets after PatBackUp().
          const sv::tavDen1 den(crlf(sv::demo::den1Line(m, race)));
          const std::pair<std::string, std::string> copies[] = {{"Zo-" + den.PatFile(), ".wak"},
                                                                {"Uo-" + den.PatFile(), ".uma"},
                                                                {"Ks-" + den.PatFileSei(), ".sei"}};
          // A copy goes in only if the day's sample has that file, and member names are converted
          // to CP932 before archiving.
          for (const auto& [name, ext] : copies)
            if (auto it = pat.find(name); it != pat.end())
              members.push_back({sv::utf8ToCp932(den.PatBackUp() + ext), it->second});
          ++out.races;
        }
        sv::writeFileAtomic(out.root / "den" / (m.meetingKey() + ".de1"), de1);
        sv::writeFileAtomic(out.root / "den" / (m.meetingKey() + ".ods"), ods);
        // An archive is written for every meeting, even when members is empty.
        sv::writeFileAtomic(out.root / "save" / (m.meetingKey() + ".lzh"), sv::lha::encodeArchive(members));
        out.keys.push_back(m.meetingKey());
      }
      // Only the last day's PAT files reach odds/, so all earlier races fall back to TAV odds
      // unless the save archive is configured.
      if (lastDay)
        for (const auto& [name, bytes] : pat) sv::writeFileAtomic(out.root / "odds" / name, bytes);
    }
    return out;
  }();
  return s;
}

void runSeason(benchmark::State& st, bool captured) {
  const Season& s = season();
  sv::AppState state;
  state.Setting.Dir[sv::DirSlot::Den] = (s.root / "den").string() + "/";
  state.Setting.Dir[sv::DirSlot::Odds] = (s.root / "odds").string() + "/";
  // An empty save folder is how the uncaptured run leaves the archives out.
  state.Setting.Dir[sv::DirSlot::Save] = captured ? (s.root / "save").string() + "/" : std::string();
  state.Setting.OddsType = 1;
  state.applyStartupSettings();
  // The argument 0 or 1 registered below selects the prediction kind.
  const auto kind = static_cast<sv::BatchKind>(st.range(0));
  long long races = 0, predicted = 0, bets = 0, hits = 0;
  for (auto _ : st) {
    // The counters are reset on each pass, so they report one run over the season rather than a
    // sum over iterations.
    races = predicted = bets = hits = 0;
    for (const std::string& key : s.keys) {
      sv::BatchRec rec;
      sv::ErrorReport errors;
      sv::RunBatch(state, key, kind, rec, errors);
      const sv::BatchScore score = sv::ScoreBatch(rec, rec.Count);
      races += rec.Count;
      // predicted sums each race's OdzFile, while bets and hits take the quinella counters of
      // ScoreBatch.
      for (const auto& r : rec.races) predicted += r.OdzFile;
      bets += score.counters.quinellaBets;
      hits += score.counters.quinellaHits;
      benchmark::DoNotOptimize(score);
    }
  }
  st.counters["meetings"] = static_cast<double>(s.keys.size());
  st.counters["races"] = static_cast<double>(races);
  st.counters["predicted"] = static_cast<double>(predicted);
  st.counters["scored_bets"] = static_cast<double>(bets);
  st.counters["hits"] = static_cast<double>(hits);
}

void BM_SeasonBatch(benchmark::State& st) {
  runSeason(st, false);
}
void BM_SeasonBatchCaptured(benchmark::State& st) {
  runSeason(st, true);
}

BENCHMARK(BM_SeasonBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeasonBatchCaptured)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // If no benchmark ran, season() here builds the fixture only for it to be removed at once. The
  // error code keeps a failed removal from throwing.
  fs::remove_all(season().root, ec);
  return 0;
}
