#pragma once
// Scoring of a batch against the race results: the batch window's grid with
// the hits coloured, and the six status texts that sum up what buying every
// predicted pair once for 100 yen would have paid (quinella, or bracket
// quinella for small fields, and wide).
#include <array>
#include <string>

#include "prediction/batch/BatchRec.h"
#include "core/CellGrid.h"

namespace sv {

inline constexpr int kBatchGridColumns = 31;

// Panel captions of the batch window before any scoring.
inline constexpr std::array<const char*, 6> kBatchPanelCaptions = {"的中額", "購入額", "利益額",
                                                                   "的中率", "回収率", "軸馬率"};

struct BatchCounters {
  long long quinellaBets = 0;  // Q: predicted pairs of races with a result
  long long wideBets = 0;      // W: predicted pairs of races with wide results
  long long quinellaHits = 0;  // H
  long long axisHits = 0;      // A
  long long resultRaces = 0;   // R
  long long quinellaPaid = 0;  // PQ, yen per 100-yen bets
  long long widePaid = 0;      // PW
  bool operator==(const BatchCounters&) const = default;
};

struct BatchScore {
  CellGrid grid;  // row 0 header, rows 1..n the races, 31 columns
  BatchCounters counters;
  // Panels 1..6 (element 0 unused): the captions, or the summary after a hit.
  std::array<std::string, 7> panels{};
  std::array<std::string, 7> panelTips{};  // full-width copies of the summary; empty for captions
  bool summarised = false;
};

// The batch window's columns: captions, widths and alignment.
std::vector<GridColumn> batchGridColumns();

// Scores races 1..n of the batch record (n is normally rec.Count).
BatchScore ScoreBatch(const BatchRec& rec, int n);

// The six summary texts from the counters; a share whose count is 0 shows "-".
std::array<std::string, 7> batchSummaryTexts(const BatchCounters& c);

}  // namespace sv
