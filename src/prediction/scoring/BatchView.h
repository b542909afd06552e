#pragma once
// The batch command of the main window without its window: run the batch of
// a meeting, score it, and name the window's caption.
#include <string>

#include "core/ErrorReport.h"
#include "prediction/batch/Batch.h"
#include "prediction/scoring/ScoreBatch.h"

namespace sv {

struct BatchView {
  BatchRec rec;         // Stem set to the meeting key
  BatchScore score;     // the grid and status texts of the batch window
  std::string caption;  // "本紙予想" (main) or "馬の穴" (long shot)
  ErrorReport errors;   // shown as "一括予想 ERR " + number + " " + description
};

BatchView RunBatchView(const AppState& state, const std::string& stem, BatchKind kind,
                       const BatchProgress* progress = nullptr);

}  // namespace sv
