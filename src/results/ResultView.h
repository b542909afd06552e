#pragma once
// What the results window shows for one race: the payouts, the runners in
// finishing order with their colours, the commentary, the status panels and
// the window height. The race is looked up by its race number in the result
// file, so a result file that does not hold every race yet never shows
// another race's result.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Shared.h"
#include "results/ResultRows.h"
#include "tavdata/RaceRef.h"

namespace sv {

inline constexpr const char* kResultErrorPrefix = "成績 ERR ";
inline constexpr const char* kNoResultYet = "成績はまだありません";

struct ResultView {
  bool filesFound = false;  // both ".se1" and ".se2" exist
  bool raceFound = false;   // the result file holds the race
  int fieldSize = 0;        // field size of the result record (this window's own)
  std::string caption;      // Label of the result header
  std::string commentary;   // headings and texts of commentary 1 and 3
  std::array<std::string, 5> panels{};
  std::vector<PayoutRow> payouts;
  std::vector<RunnerRow> runners;  // finishing order
  ErrorReport errors;
};

// Fills the view for the race of ref (its race number; the race index when
// the reference carries none) from the result folder.
ResultView loadResultView(const std::string& resultFolder, const RaceRef& ref);

// Window height in twips: the runner grid just holds the field.
int resultWindowHeightTwips(int fieldSize, int titleRowTwips);

// Background of a payout row's bet type cell.
Rgb payoutGroupColour(const std::string& group);
// Background of a popularity cell (1, 2, 3); nothing for the others.
std::optional<Rgb> popularityColour(int popularity);

}  // namespace sv
