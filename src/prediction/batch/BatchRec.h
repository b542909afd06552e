#pragma once
// The batch record: one prediction kind run over every race of a meeting,
// with the odds of the predicted pairs and the results of each race.
// Race slots are numbered from 1; a meeting may have any number of races.
#include <array>
#include <string>
#include <vector>

#include "pat/capture/RestoreReport.h"

namespace sv {

inline constexpr int kBatchPairs = 8;
inline constexpr int kBatchPairResults = 3;  // bracket-quinella and quinella results per race
inline constexpr int kBatchWideResults = 6;

// Kinds of prediction a batch runs.
enum class BatchKind { Hon = 0, Ana = 1 };

struct BatchRace {
  bool OdzFile = false;  // a prediction was made
  std::string RaceNo;    // right-aligned in 2 characters
  std::string RaceName;  // the race name, or its class when it has none
  int Tosu = 0;
  bool ShortNine = false;  // 9 runners with horse 8 or 9 scratched
  std::string Uma1;        // first axis horse
  std::string Tan;         // its win odds
  std::string Fuk;         // its place odds
  std::string Hyoka;
  std::string NinkiOdds;  // win odds of the three favourites, blank-separated
  std::string OddsTime;   // PAT odds time; empty with TAV odds

  // Index 1..8 (element 0 unused).
  std::array<std::string, kBatchPairs + 1> UmaRen{}, WakRen{}, UmaOdds{}, WideOdds{}, WakOdds{};
  // Index 1..3 and 1..6 (element 0 unused).
  std::array<std::string, kBatchPairResults + 1> WakSei{}, UmaSei{}, WakHaito{}, UmaHaito{};
  std::array<std::string, kBatchWideResults + 1> WideSei{}, WideHaito{};

  // Scored on bracket pairs: fewer than 9 runners, or 9 with horse 8 or 9 scratched.
  bool scoredByBrackets() const { return Tosu < 9 || (Tosu == 9 && ShortNine); }
};

struct BatchRec {
  std::string Title;
  std::string Stem;
  std::string Baba;
  int Count = 0;                 // processed races: slots 1..Count
  int Written = 0;               // pairs written by the last text report
  std::vector<BatchRace> races;  // races[r - 1] is slot r

  // Caption of the last processed race's header (the "other" text of bets
  // added from the batch window).
  std::string Caption;

  // The odds flags the run left (those of its last race), for the batch window's tips.
  bool TavOddsLoaded = false;
  bool PatWakLoaded = false;
  bool PatUmaLoaded = false;

  // The restore of the meeting's capture archive, when it failed: an error
  // when races ran without their PAT odds after it.
  RestoreReport Restore;

  const BatchRace& race(int r) const { return races.at(static_cast<std::size_t>(r - 1)); }
  BatchRace& race(int r) { return races.at(static_cast<std::size_t>(r - 1)); }
  void clear() { *this = BatchRec{}; }
};

}  // namespace sv
