/*
 * Runs a batch into rec and turns it into the report file. WriteZoveText calls RunBatch first,
 * then zoveTextLines, which both builds the lines and recounts rec.Written, so the check on
 * Written must come after that call. A file is written only when the batch gave at least one race
 * and at least one pair, and the lines are returned even when no file follows.
 */
#include "prediction/batch/ZoveText.h"

#include <filesystem>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "pat/capture/ExtractSaved.h"
#include "prediction/batch/Batch.h"

namespace sv {

std::vector<std::string> zoveTextLines(BatchRec& rec, const std::string& appVersion) {
  const std::string rule(76, '-');
  std::vector<std::string> lines = {rule, rec.Title + " Sorvanta for TAV ver " + appVersion, rule};
  // Written is reset here and then counted once for each pair that is written.
  rec.Written = 0;
  for (int r = 1; r <= rec.Count; ++r) {
    const BatchRace& race = rec.race(r);
    // Races without OdzFile get no line, so there can be fewer race lines than rec.Count.
    if (!race.OdzFile) continue;
    std::string line = race.RaceNo + "R  " + RightAlign(race.Uma1, 1, 2) + " ";
    for (int j = 1; j <= 6; ++j) {
      if (race.UmaRen[j].empty()) continue;
      // In bracket scoring the pair is written from the first and last characters of WakRen[j],
      // after three blanks, in place of the UmaRen text.
      if (race.scoredByBrackets())
        line += "   " + charLeft(race.WakRen[j], 1) + charRight(race.WakRen[j], 1) + " ";
      else
        line += race.UmaRen[j] + " ";
      ++rec.Written;
    }
    line += std::string(10, ' ') + "| " + race.Hyoka + " " + race.OddsTime + " 取得";
    lines.push_back(std::move(line));
  }
  return lines;
}

ZoveTextResult WriteZoveText(const AppState& state, const std::string& profileFolder, const std::string& stem,
                             BatchKind kind, BatchRec& rec) {
  ZoveTextResult out;
  RunBatch(state, stem, kind, rec, out.errors);
  // With no races there are no lines, no file and an empty path.
  if (rec.Count == 0) return out;
  out.lines = zoveTextLines(rec, state.AppVersion);
  if (rec.Written == 0) return out;

  std::string folder = state.Setting.Dir[DirSlot::Zove];
  // A folder of "/" counts as unset, the same as an empty one.
  if (folder.empty() || folder == "/") folder = profileFolder;
  // The stem is checked before any folder is created, so a rejected stem creates nothing on disk.
  if (!isPlainFileStem(stem)) {
    out.errors.add(ErrPathFileAccess);
    return out;
  }
  createFolderPath(folder);
  const std::string path = joinPath(folder, stem + ".txt");
  // The report ends with one more line break after its last line.
  std::vector<std::string> fileLines = out.lines;
  fileLines.emplace_back();
  const std::string error = writeTextFileCp932(std::filesystem::path(path), fileLines);
  if (!error.empty()) {
    out.errors.add(ErrPathFileAccess, error);
    return out;
  }
  out.path = path;
  return out;
}

}  // namespace sv
