/*
 * Runs the batch for a meeting into a fresh view, scores every race the batch produced, then
 * stamps the stem and picks the caption from the kind.
 */
#include "prediction/scoring/BatchView.h"

namespace sv {

BatchView RunBatchView(const AppState& state, const std::string& stem, BatchKind kind,
                       const BatchProgress* progress) {
  BatchView view;
  RunBatch(state, stem, kind, view.rec, view.errors, progress);
  view.score = ScoreBatch(view.rec, view.rec.Count);
  view.rec.Stem = stem;
  view.caption = kind == BatchKind::Hon ? "本紙予想" : "馬の穴";
  return view;
}

}  // namespace sv
