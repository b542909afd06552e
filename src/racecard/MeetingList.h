#pragma once
// The meeting list of the main window: the meetings of a year for which a
// race card header file exists in the race card folder, newest first.
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "pat/capture/RestoreReport.h"

namespace sv {

struct MeetingRow {
  std::string Baba;        // racecourse name (first column)
  std::string Date;        // yyyy/mm/dd (second column)
  std::string MeetingKey;  // file stem: racecourse name + yyyymmdd
};

struct MeetingListResult {
  std::vector<MeetingRow> rows;  // at most 999
  ErrorReport errors;            // shown once as "ERR " + number + " " + description
};

inline constexpr std::size_t kMaxMeetingRows = 999;

// Lists the ".de1" files of raceCardFolder (Setting.Dir[DirSlot::Den]) whose date part
// starts with year (four digits), sorted descending on the date part with
// the selection sort of the shared work table. The folder is listed in name
// order, so that meetings of one day keep the same order on every machine.
MeetingListResult ListMeetings(const std::string& raceCardFolder, const std::string& year);

struct AppState;

// What the restore of a meeting's capture archive, done when its race list
// opened, costs: the races whose cards find no PAT win file of their day in
// the restore folder or PAT's odds folder after it (an error when there are
// any, else a warning); nothing when the restore went well.
RestoreReport meetingRestoreReport(const AppState& state, const std::string& meetingKey,
                                   const ExtractSavedResult& restored);

}  // namespace sv
