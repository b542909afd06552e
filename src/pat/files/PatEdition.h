#pragma once
// The two editions of the PAT betting application. Their quinella, result and
// bet-log files differ in layout; the readers of both share member names.
namespace sv {

enum class PatEdition {
  Pat98 = 0,  // "PAT98/95": quinella files with wide odds, 7 finishers, wide payouts
  Pat95 = 1,  // "PAT95": no wide odds or payouts
};

// Edition of the setting PatType: 1 is PAT95, anything else PAT98/95.
constexpr PatEdition patEditionOf(int patType) {
  return patType == 1 ? PatEdition::Pat95 : PatEdition::Pat98;
}

}  // namespace sv
