#pragma once
// Small builders for race odds in the prediction tests.
#include <array>
#include <initializer_list>
#include <string>

#include "core/Shared.h"
#include "prediction/popularity/RaceOdds.h"

namespace sv::test {

// Win odds in tenths per horse 1..n from a list (0 = no odds).
inline std::array<int, 19> tenthsOf(std::initializer_list<int> tenths) {
  std::array<int, 19> out{};
  int h = 1;
  for (int t : tenths) out[h++] = t;
  return out;
}

// Win odds text as the TAV record gives it: six characters, blank without odds.
inline std::string tavWinText(int tenths) {
  if (tenths == 0) return "      ";
  std::string t = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return std::string(6 - t.size(), ' ') + t;
}

// Win odds text as the PAT file gives it: the 5-byte field and one blank.
inline std::string patWinText(int tenths) {
  if (tenths == 0) return "ﾄﾘｹｼ ";
  std::string t = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return std::string(5 - t.size(), ' ') + t + " ";
}

// Race odds with win texts from tenths per horse.
inline RaceOdds raceOdds(OddsSource source, std::initializer_list<int> tenths) {
  RaceOdds odds;
  odds.source = source;
  odds.winLoaded = true;
  odds.quinellaLoaded = source == OddsSource::Tav;
  int h = 0;
  for (int t : tenths) {
    ++h;
    odds.winText[h] = source == OddsSource::Tav ? tavWinText(t) : patWinText(t);
  }
  odds.runners = h;
  return odds;
}

inline void setQuinella(RaceOdds& odds, int a, int b, int tenths) {
  odds.umaTenths[UmaPairIndex18(a, b)] = tenths;
}

inline void setWakQuinella(RaceOdds& odds, int a, int b, int tenths) {
  odds.wakTenths[WakPairIndex(a, b)] = tenths;
}

}  // namespace sv::test
