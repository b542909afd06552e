#include "racecard/MeetingList.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "pat/files/RacePatFiles.h"
#include "tavdata/records/RecordFile.h"
#include "tavdata/records/tavDen1.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

bool hasDe1Extension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".de1";
}

// SortDesc of the shared work table on column 1: for each position the
// earliest greatest key of the rest is swapped into place.
void selectionSortDesc(std::vector<std::pair<std::string, std::string>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].first > rows[best].first) best = j;
    if (best != i) std::swap(rows[i], rows[best]);
  }
}

}  // namespace

MeetingListResult ListMeetings(const std::string& raceCardFolder, const std::string& year) {
  MeetingListResult out;
  std::error_code ec;
  const fs::path folder(raceCardFolder.empty() ? std::string(".") : raceCardFolder);
  if (raceCardFolder.empty() || !fs::is_directory(folder, ec)) return out;

  std::vector<std::string> names;
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    out.errors.add(ErrPathFileAccess);
    return out;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      out.errors.add(ErrPathFileAccess);
      break;
    }
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    const std::string name = it->path().filename().string();
    if (hasDe1Extension(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());

  // Rows (s, f) with s = f without its racecourse; the selection sort of the
  // shared work table, descending on s (texts compare by character codes,
  // which for UTF-8 is byte order), so equal dates come out as it orders them.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& f : names) {
    std::string s = charMid(f, 2);
    if (charLeft(s, 4) == year) rows.emplace_back(std::move(s), f);
  }
  selectionSortDesc(rows);
  const std::size_t shown = std::min(rows.size(), kMaxMeetingRows);
  for (std::size_t r = 0; r < shown; ++r) {
    const std::string& f = rows[r].second;
    out.rows.push_back({charLeft(f, 2), charMid(f, 2, 4) + "/" + charMid(f, 6, 2) + "/" + charMid(f, 8, 2),
                        f.substr(0, f.size() - 4)});
  }
  return out;
}

RestoreReport meetingRestoreReport(const AppState& state, const std::string& meetingKey,
                                   const ExtractSavedResult& restored) {
  if (restored.resultCode == 0) return {};
  // The race card's own rule: the restored copies, else PAT's files of the day.
  std::vector<std::string> lost;
  const std::string de1Path = joinPath(state.Setting.Dir[DirSlot::Den], meetingKey + ".de1");
  const long long races = fixedRecordCount(de1Path, tavDen1::kRecordLength);
  const std::string restoreFolder = restoreFolderOf(state.Setting.Dir[DirSlot::Save]);
  for (long long k = 1; k <= races; ++k) {
    tavDen1 den;
    if (!den.Den_Read(de1Path, k)) break;
    try {
      RacePatFiles pat = readRacePatFiles(restoreFolder, state.OddsPath, den, state.Setting.PatType);
      discardPatFilesOfOtherDay(pat, den);
      if (pat.PatWakLoaded) continue;
    } catch (const std::exception&) {
      // A file that cannot be read counts as missing.
    }
    lost.push_back(trim(den.RaceNo()));
  }
  return restoreReport(restored, racesWithoutPatOdds(lost, "shown"));
}

}  // namespace sv
