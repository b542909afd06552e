#pragma once
// The prediction window: the pairs of the race's main (本紙) or long-shot
// (馬の穴) prediction with their odds, the hits coloured once the result is
// known. Every fill starts from an empty table.
#include "prediction/windows/OddsWindow.h"

namespace sv {

class frmYosou : public OddsWindow {
  Q_OBJECT
 public:
  frmYosou(RaceOddsSources odds, BetSink* sink, QWidget* parent = nullptr);

  void showPrediction(const PredictedPairs& pairs);
  int addBets() override;

 protected:
  bool markable(int column) const override { return column >= 0; }
};

// The pairs of a prediction object (YosouHon or YosouAna).
template <typename Prediction>
PredictedPairs predictedPairs(const Prediction& p, std::string caption) {
  PredictedPairs out;
  out.caption = std::move(caption);
  for (int r = 1; r <= 8; ++r) {
    out.wakRen[static_cast<std::size_t>(r)] = p.WakRen(r);
    out.umaRen[static_cast<std::size_t>(r)] = p.UmaRen(r);
  }
  return out;
}

}  // namespace sv
