// sorvanta-cli race / predict / score: the race card of one race, the
// prediction text of a meeting and the scored batch prediction of a meeting.
#include <iostream>

#include "cli/Command.h"
#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Settings.h"
#include "pat/capture/ExtractSaved.h"
#include "pat/capture/RestoreReport.h"
#include "prediction/batch/Batch.h"
#include "prediction/batch/ZoveText.h"
#include "prediction/scoring/BatchView.h"
#include "racecard/builder/RaceCard.h"
#include "tavdata/DenList.h"

namespace {

// The state of a command on a meeting; false (with the command's line on
// standard error) when the settings file cannot be read.
bool profileState(const std::string& profile, const std::string& command, const std::string& meetingKey,
                  sv::AppState& state) {
  // The settings are loaded into state.Setting before applyStartupSettings, which works from them;
  // the meeting key is set last.
  if (!sv::cli::loadProfileSettings(profile, command, state.Setting)) return false;
  state.applyStartupSettings();
  state.MeetingKey = meetingKey;
  return true;
}

// --kind: hon (default) or ana. False, with the bad-input line, for anything else.
bool parseKind(const sv::cli::Args& args, const std::string& command, sv::BatchKind& kind) {
  const std::string k = args.valueOr("--kind", "hon");
  if (k == "hon") {
    kind = sv::BatchKind::Hon;
  } else if (k == "ana") {
    kind = sv::BatchKind::Ana;
  } else {
    // badInput writes the line; its status is dropped here and the caller returns 2 itself.
    sv::cli::badInput(command, "unknown --kind '" + k + "' (hon or ana)");
    return false;
  }
  return true;
}

bool plainKey(const std::vector<std::string>& pos, std::size_t count) {
  // Exactly count positionals, the first of them a plain file stem.
  return pos.size() == count && sv::isPlainFileStem(pos[0]);
}

// The grid rows as a listing: the header row, then the cells as a person reads them.
void printGrid(const sv::CellGrid& grid) {
  for (int r = 0; r < grid.rows(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.columns(); ++c)
      cells.push_back(r == 0 ? grid.text(r, c) : sv::cli::readableCell(grid.text(r, c)));
    sv::cli::printRow(cells);
  }
}

int runRace(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  int race = 0;
  // At most three digits keeps stoi in range: "011" gives 11, while "0" stays below 1 and is
  // refused.
  if (plainKey(pos, 2) && !pos[1].empty() && pos[1].find_first_not_of("0123456789") == std::string::npos &&
      pos[1].size() <= 3)
    race = std::stoi(pos[1]);
  if (race < 1)
    return sv::cli::badInput("race",
                             "a meeting key and a race from 1 are required (race --profile P "
                             "MEETINGKEY RACE, e.g. 東京20020105 11)");
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "race", profile)) return 2;
  sv::AppState state;
  if (!profileState(profile, "race", pos[0], state)) return 1;
  // A copy, so state.Setting keeps its save folder for ExtractSaved below.
  sv::Settings listing = state.Setting;
  listing.Dir[sv::DirSlot::Save].clear();  // counting the races restores nothing
  const sv::DenListResult races = sv::Den_List(listing, pos[0]);
  if (!races.found) {
    std::cerr << "race: no race card files for " << pos[0] << " in " << state.DenPath << "\n";
    return 1;
  }
  // A meeting with 12 races refuses race 13 with status 2 and names the valid range.
  if (race > static_cast<int>(races.rows.size()))
    return sv::cli::badInput("race", pos[0] + " has races 1 to " + std::to_string(races.rows.size()) +
                                         ", not " + std::to_string(race));
  // Opening a meeting restores its captured PAT files, as the race list does.
  const sv::ExtractSavedResult restored = sv::ExtractSaved(state.Setting.Dir[sv::DirSlot::Save], pos[0]);
  sv::RaceCard card;
  sv::ErrorReport errors;
  sv::ShowDen(state, card, pos[0], race, errors);
  if (!card.shown) {
    std::cerr << "race: no race card files for " << pos[0] << " in " << state.DenPath << "\n";
    return 1;
  }
  printGrid(card.grid);
  // Panels 1 to 6 are printed.
  for (int i = 1; i <= 6; ++i) std::cout << "panel" << i << ": " << card.panels[i] << "\n";
  std::cout << "buttons:";
  for (const std::string& b : card.enabledButtons()) std::cout << " " << b;
  std::cout << "\n";
  // A failed restore must not pass for a race without PAT odds. When the
  // race's own odds were read all the same, the damage lies elsewhere in the
  // archive: a warning.
  const sv::RestoreReport report =
      sv::restoreReport(restored, state.PatWakLoaded ? "" : "the race is shown without its PAT odds");
  if (report.failed) std::cerr << sv::restoreReportLine("race", report) << "\n";
  // Taken before the error check; card errors give 1 whatever the restore did.
  const int status = report.oddsLost ? 1 : 0;
  if (!errors.empty()) {
    std::cerr << errors.message("出馬表 ERR ") << "\n";
    return 1;
  }
  return status;
}

int runPredict(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  sv::BatchKind kind;
  if (!plainKey(pos, 1))
    return sv::cli::badInput("predict",
                             "a meeting key is required (predict --profile P MEETINGKEY [--kind hon|ana])");
  // The kind is checked after the key, so a missing key is reported first.
  if (!parseKind(args, "predict", kind)) return 2;
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "predict", profile)) return 2;
  sv::AppState state;
  if (!profileState(profile, "predict", pos[0], state)) return 1;
  sv::BatchRec rec;
  const sv::ZoveTextResult result = sv::WriteZoveText(state, profile, pos[0], kind, rec);
  // The restore line comes before any error line, so both show when both happen.
  if (rec.Restore.failed) std::cerr << sv::restoreReportLine("predict", rec.Restore) << "\n";
  if (!result.errors.empty()) {
    std::cerr << result.errors.message("ZOVE ERR ") << "\n";
    return 1;
  }
  // An empty path means no prediction text was written.
  if (result.path.empty()) {
    std::cerr << "predict: nothing predicted for " << pos[0] << "\n";
    return 1;
  }
  for (const std::string& line : result.lines) std::cout << line << "\n";
  // Standard output is flushed first so the "written" line follows the prediction on a shared
  // terminal.
  std::cout.flush();
  std::cerr << "\nwritten: " << result.path << "\n";
  // Lost odds give status 1 even though the text was written.
  return rec.Restore.oddsLost ? 1 : 0;
}

int runScore(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  sv::BatchKind kind;
  if (!plainKey(pos, 1))
    return sv::cli::badInput("score",
                             "a meeting key is required (score --profile P MEETINGKEY [--kind hon|ana])");
  if (!parseKind(args, "score", kind)) return 2;
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "score", profile)) return 2;
  sv::AppState state;
  if (!profileState(profile, "score", pos[0], state)) return 1;
  const sv::BatchView view = sv::RunBatchView(state, pos[0], kind);
  const sv::BatchScore& score = view.score;
  const sv::ErrorReport& errors = view.errors;
  // The grid and panels are printed before the errors are checked, so a failed run still shows
  // what was scored.
  printGrid(score.grid);
  for (int i = 1; i <= 6; ++i) std::cout << "panel" << i << ": " << score.panels[i] << "\n";
  if (view.rec.Restore.failed) std::cerr << sv::restoreReportLine("score", view.rec.Restore) << "\n";
  if (!errors.empty()) {
    std::cerr << errors.message("一括予想 ERR ") << "\n";
    return 1;
  }
  // A run without errors that scored no race still fails.
  if (view.rec.Count == 0) {
    std::cerr << "score: no race with odds for " << pos[0] << "\n";
    return 1;
  }
  // Lost odds give status 1 even after a full score.
  return view.rec.Restore.oddsLost ? 1 : 0;
}

}  // namespace

SV_CLI_COMMAND(
    "race",
    "race --profile P MEETINGKEY RACE : the race card of a race (the grid's header row and runner rows, "
    "then panel1..6 and the enabled toolbar buttons); the meeting's capture archive is restored first, and "
    "a restore that fails is reported (status 1 when the race lacks its PAT odds because of it)",
    runRace);
SV_CLI_COMMAND(
    "predict",
    "predict --profile P MEETINGKEY [--kind hon|ana] : batch prediction of a meeting written as the "
    "prediction text (printed too); a failed restore of the meeting's capture archive is reported as by race",
    runPredict);
SV_CLI_COMMAND(
    "score",
    "score --profile P MEETINGKEY [--kind hon|ana] : batch prediction of a meeting scored against the "
    "PAT results (the grid's header row and race rows, then panel1..6); a failed restore of the meeting's "
    "capture archive is reported as by race",
    runScore);
