#pragma once
// The two race predictions. YosouHon (main, "本紙") looks the race's odds
// pattern up in the pattern table and takes axis horses and partners by
// popularity rank; YosouAna (long shot, "馬の穴") looks for horses whose
// popularity differs between the win, place and pair pools. Both publish up
// to eight quinella pairs with their bracket pairs, the marked horses in
// mark order and the marks.
//
// Call Yosou first, then the getters. Every Yosou starts from empty lists, so
// one object can be reused race after race. Indexes of the getters are
// 1-based; an index outside the lists gives an empty text or 0.
#include <array>
#include <string>

#include "core/SortWork.h"
#include "prediction/pattern/OddsPattern.h"
#include "prediction/popularity/Popularity.h"
#include "prediction/popularity/RaceOdds.h"

namespace sv {

struct AppState;

inline constexpr int kPredictedPairs = 8;

// i-th character of "◎○▲☆△※**" (i = 1..8), empty outside.
std::string YosouMark(int i);

// The main prediction's pick for a pattern value already read: the axis
// horses and partners in mark order (uma[1..8], 0 = none), the first
// popularity rank of the partners and the kept pairs as horse numbers
// (smaller first, in candidate order). `order` is the win popularity order of
// the n runners, withOdds of which have odds. YosouHon and the table
// generator share it, so that the table is judged on the pairs users see.
struct HonPick {
  std::array<int, kPredictedPairs + 1> uma{};
  int partnerStart = 0;
  int pairCount = 0;
  std::array<std::array<int, 2>, kPredictedPairs + 1> pairs{};  // 1..pairCount
};
HonPick PickHon(const OddsPatternReading& reading, const WinPopularity& order, int n, int withOdds);

class YosouHon {
 public:
  // Runs the main prediction of a field of `runners` horses. Uses `work`
  // (the shared work table) for the popularity order. With fewer than two
  // horses with odds nothing is predicted: the lists stay empty.
  void Yosou(const RaceOdds& odds, int runners, SortWork& work);
  // The same on the application state: uses its work table and publishes
  // the win popularity order in TanNinkiOdds / TanNinkiUma.
  void Yosou(AppState& state, const RaceOdds& odds, int runners);

  const std::string& Hyoka() const { return hyoka_; }
  std::string UmaRen(int i) const;
  std::string WakRen(int i) const;
  int Uma(int i) const;
  std::string Tan(int i) const;  // p(i) as "0.000"
  std::string Mark(int i) const { return YosouMark(i); }
  std::string Caption() const;
  std::string TanStd() const;  // σ as "0.000"
  // True once a prediction was made; false when the race had too few odds to predict.
  bool OdzFile() const { return predicted_; }
  std::string Ninki(int i) const;
  std::string NinkiOdds(int i) const;

  // Whether the last Yosou had enough odds to predict.
  bool predicted() const { return predicted_; }
  const OddsPatternResult& pattern() const { return pattern_; }
  const OddsPatternReading& reading() const { return reading_; }
  const WinPopularity& popularity() const { return popularity_; }
  // First popularity rank of the partners used by the last Yosou.
  int partnerStart() const { return partnerStart_; }

 private:
  void clear();

  OddsPatternResult pattern_;
  OddsPatternReading reading_;
  WinPopularity popularity_;
  std::array<std::string, kMaxRunners + 1> winText_{};
  bool winLoaded_ = false;
  bool predicted_ = false;
  int partnerStart_ = 0;
  std::string hyoka_;
  std::array<int, kPredictedPairs + 1> uma_{};
  std::array<std::string, kPredictedPairs + 1> umaRen_{};
  std::array<std::string, kPredictedPairs + 1> wakRen_{};
};

class YosouAna {
 public:
  // Runs the long-shot prediction. Uses and empties `work`. Without a pair
  // ranking (PAT odds without quinella odds) or with fewer than two horses
  // with odds the lists stay empty and OdzFile is false.
  void Yosou(const RaceOdds& odds, int runners, SortWork& work);
  void Yosou(AppState& state, const RaceOdds& odds, int runners);

  std::string UmaRen(int i) const;
  std::string WakRen(int i) const;
  int Uma(int i) const;  // 1..18: the axes, then every other runner in partner order
  bool OdzFile() const { return odzFile_; }
  // "(" + win popularity rank of Uma(1) + ")"; empty without win odds or axis.
  std::string Hyoka() const;
  std::string Mark(int i) const { return YosouMark(i); }
  std::string Ninki(int i) const;
  std::string NinkiOdds(int i) const;
  int AtPoint(int i) const;
  int NinkiFuk(int i) const;
  int NinkiRen(int i) const;

  // Pair rank of horse i (by pair-odds sum), 0 when none was computed.
  int pairRank(int i) const;
  // The race was ranked by bracket sums (small field).
  bool bracketRanked() const { return bracketRanked_; }
  const WinPopularity& popularity() const { return popularity_; }

 private:
  void clear();

  bool odzFile_ = false;
  bool bracketRanked_ = false;
  bool winLoaded_ = false;
  WinPopularity popularity_;
  std::array<std::string, kMaxRunners + 1> winText_{};
  std::array<int, kMaxRunners + 1> winRank_{};
  std::array<int, kMaxRunners + 1> pairRank_{};
  std::array<int, kMaxRunners + 1> ninkiFuk_{};
  std::array<int, kMaxRunners + 1> ninkiRen_{};
  std::array<int, kMaxRunners + 1> atPoint_{};
  std::array<int, kMaxRunners + 1> uma_{};
  std::array<std::string, kPredictedPairs + 1> umaRen_{};
  std::array<std::string, kPredictedPairs + 1> wakRen_{};
};

}  // namespace sv
