#pragma once
// What a failed restore of a meeting's capture archive costs, said once and
// in the same words wherever a meeting is opened: never passed off as races
// that simply have no PAT odds.
#include <string>
#include <vector>

#include "pat/capture/ExtractSaved.h"

namespace sv {

struct RestoreReport {
  bool failed = false;    // the archive was there and not every member was written
  bool oddsLost = false;  // ... and something goes without its PAT odds after it: an error, not a warning
  std::string text;       // one line naming the archive, the problem and its cost; empty when restored
};

// restored: what ExtractSaved returned. lost: what goes without its PAT odds
// after the restore, as a clause ("the race is shown without its PAT odds"),
// empty when everything got its PAT odds all the same (the damage lies
// elsewhere in the archive: only a warning).
RestoreReport restoreReport(const ExtractSavedResult& restored, const std::string& lost);

// The clause for the races that go without their PAT odds, with what happens
// to them (`done`: "predicted", "shown"): "race 3 is predicted without its PAT
// odds", "races 3, 5 are ..."; empty for none.
std::string racesWithoutPatOdds(const std::vector<std::string>& raceNumbers, const std::string& done);

// A command's line on standard error: "<command>: " then, for a failure that
// only warns, "warning: ", then the text.
std::string restoreReportLine(const std::string& command, const RestoreReport& report);

}  // namespace sv
