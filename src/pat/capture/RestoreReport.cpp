#include "pat/capture/RestoreReport.h"

namespace sv {

RestoreReport restoreReport(const ExtractSavedResult& restored, const std::string& lost) {
  RestoreReport out;
  if (restored.resultCode == 0) return out;
  out.failed = true;
  out.oddsLost = !lost.empty();
  if (out.oddsLost)
    out.text = "cannot restore the captured PAT files from " + restored.archive + ": " + restored.problem +
               "; " + lost;
  else
    out.text = "the capture archive " + restored.archive + " was not fully restored: " + restored.problem;
  return out;
}

std::string racesWithoutPatOdds(const std::vector<std::string>& raceNumbers, const std::string& done) {
  if (raceNumbers.empty()) return {};
  if (raceNumbers.size() == 1) return "race " + raceNumbers[0] + " is " + done + " without its PAT odds";
  std::string list;
  for (const std::string& n : raceNumbers) list += (list.empty() ? "" : ", ") + n;
  return "races " + list + " are " + done + " without their PAT odds";
}

std::string restoreReportLine(const std::string& command, const RestoreReport& report) {
  return command + ": " + (report.oddsLost ? "" : "warning: ") + report.text;
}

}  // namespace sv
