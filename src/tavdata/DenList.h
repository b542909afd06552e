#pragma once
// The race list of a meeting, built from its race card header file, and the
// cumulative runner index that finds the entries of a race.
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"

namespace sv {

// One row of the main window's race list.
struct RaceListRow {
  std::string Baba;    // racecourse name
  std::string RaceNo;  // "1".."12"
  std::string Class;   // class (or grade) text in half-width, trimmed
  std::string RaceName;
  std::string Course;  // surface and distance, e.g. 芝1600 or 芝 900
  std::string Tosu;    // field size as stored
};

// RunnerCum[r] = runners of races 1..r (field sizes of the header records),
// RunnerCum[0] = 0. Empty for a missing file.
std::vector<int> RunnerCumOfFile(const std::string& headerFilePath);

// The race number of every header record, in record order. Empty for a missing file.
std::vector<std::string> RaceNumbersOfFile(const std::string& headerFilePath);

struct DenListResult {
  bool found = false;          // the header file exists (the list is to be replaced)
  bool DenLoaded = false;      // every step ran
  std::vector<int> RunnerCum;  // as RunnerCumOfFile
  std::vector<RaceListRow> rows;
};

// Restores a meeting's captured PAT files: called with the meeting key when
// the capture-archive folder holds "<meeting key>.lzh".
using ExtractSavedFn = std::function<void(const std::string& meetingKey)>;

// Lists the races of a meeting from Setting.Dir[DirSlot::Den] + meetingKey + ".de1".
// When the file exists: empties the capture restore folder (Dir[DirSlot::Save] + "Tmp/",
// only when Dir[DirSlot::Save] is set) and, when Dir[DirSlot::Save] holds the meeting's capture
// archive, calls extractSaved with the meeting key.
DenListResult Den_List(const Settings& setting, const std::string& meetingKey,
                       const ExtractSavedFn& extractSaved = {});

}  // namespace sv
