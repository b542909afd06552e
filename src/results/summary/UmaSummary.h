#pragma once
// Newspaper-style summaries of a horse record: four-figure records (wins,
// seconds, thirds, others) by surface, direction, going and distance, the
// running style, prize per start, the interval between runs and a four-line
// text per past run. All read the horse record afresh on every call.
#include <string>

#include "results/records/TavUma.h"

namespace sv {

// Whole day number of a date, counted as the classic date serial (1899-12-30 is
// day 0). Raises RecordError (type mismatch) when the parts do not form a date.
long daySerial(int year, int month, int day);
long daySerial(const std::string& year, const std::string& month, const std::string& day);

class UmaSummary {
 public:
  explicit UmaSummary(tavUma uma) : uma_(std::move(uma)) {}
  const tavUma& uma() const { return uma_; }

  // Records read with the lenient numeric value (a blank counter counts 0).
  std::string Total() const;
  std::string TotalNews() const;
  std::string Chifou() const;
  std::string Koryu() const;
  std::string KyakusituText() const;
  std::string SibaRight() const;
  std::string SibaLeft() const;
  std::string DirtRight() const;
  std::string DirtLeft() const;
  std::string TotalChokusen() const;
  std::string TotalJump() const;

  // Records whose counters must be numbers (RecordError otherwise).
  std::string Siba() const;
  std::string Dirt() const;
  std::string SibaDirtRight() const;
  std::string SibaDirtLeft() const;
  std::string SibaJotai(int g) const;  // going 1..4, else empty
  std::string DirtJotai(int g) const;
  std::string JumpJotai(int g) const;
  std::string RaceSibaRyo() const;
  std::string RaceSibaOmo() const;
  std::string RaceDirtRyo() const;
  std::string RaceDirtOmo() const;
  std::string RaceJumpRyo() const;
  std::string RaceJumpOmo() const;
  std::string M1000() const;
  std::string M1200() const;
  std::string M1400() const;
  std::string M1600() const;
  std::string M1800() const;
  std::string M2000() const;
  std::string M2200() const;
  std::string M2400() const;
  std::string KyoriSibaSprint() const;
  std::string KyoriSibaMile() const;
  std::string KyoriSibaMiddle() const;
  std::string KyoriSibaLong() const;
  std::string KyoriDirtSprint() const;
  std::string KyoriDirtMile() const;
  std::string KyoriDirtMiddle() const;
  std::string KyoriDirtLong() const;
  std::string KyoriSprint() const;
  std::string KyoriMile() const;
  std::string KyoriMiddle() const;
  std::string KyoriLong() const;

  // Distance band of a race: sprint to 1400, mile to 1800, middle to 2200, long above.
  std::string RaceKyori(int distance) const;
  std::string RaceKyoriSiba(int distance) const;
  std::string RaceKyoriDirt(int distance) const;

  int Kyakusitu(int k) const;  // running-style counter 1..4 (0 outside)
  int KyakusituCode() const;   // 0 none, 1 逃, 2 先, 3 差, 4 追; the lowest wins a tie
  std::string KyakusituType() const;

  // Average prize per start, "#,##0"; "0" without prize, empty without starts.
  std::string RaceSyokin() const;
  std::string RaceSyokinJump() const;
  std::string RaceSeiKakutei() const;

  std::string SeiDate(int i) const;
  std::string SeiTrack(int i) const;
  std::string SeiClassNews(int i) const;
  std::string SeiKakuteiFuri(int i) const;
  std::string SeiTuka(int i) const;
  std::string Rotesion(int i) const;
  std::string RotesionDay(long day) const;
  // Four lines about past run i: CR LF between lines for mode 0, LF for mode 1.
  std::string Sei_Info(int i, int mode) const;

 private:
  tavUma uma_;
};

// Interval text for a number of days between two runs (steps shared by the
// rotation members): monthsFromFive makes every span of five weeks or more
// read as months.
std::string rotationText(long days, bool monthsFromFive);

}  // namespace sv
