#pragma once
// The odds of one race as the predictions and popularity orders read them,
// independent of the reader that supplied them (TAV odds record or PAT files).
// Odds values are kept in tenths (12.3 is 123) so that every comparison and
// truncation is exact; 0 means no value (missing, scratched, not yet sold).
#include <array>
#include <string>
#include <string_view>

#include "core/Shared.h"

namespace sv {

// Which source the odds came from: the scratch mark and the pair ranking
// differ between them.
enum class OddsSource { Tav, Pat };

// Text that stands for a scratched runner in PAT odds and in popularity orders.
inline constexpr std::string_view kScratchedText = "ﾄﾘｹｼ";

inline constexpr int kWakPairCount = 36;
inline constexpr int kUmaPairCount18 = 153;

// Leading number of an odds text in tenths: leading blanks skipped, digits,
// an optional decimal point and digits (decimals beyond the first are cut).
// 0 for a text without a leading number (blank, "ﾄﾘｹｼ", "-").
int oddsTenths(std::string_view text);

struct RaceOdds {
  OddsSource source = OddsSource::Tav;
  int runners = 0;              // field size (CurTosu), 0..18
  bool winLoaded = false;       // win, place and bracket-quinella odds are present
  bool quinellaLoaded = false;  // quinella odds are present (always with a TAV odds record)

  // Per horse 1..18 (element 0 unused): the win odds text as the source
  // returns it, and the source's win and place popularity ranks.
  std::array<std::string, kMaxRunners + 1> winText{};
  std::array<int, kMaxRunners + 1> winRank{};
  std::array<int, kMaxRunners + 1> placeRank{};

  // Bracket-quinella odds in tenths by bracket-pair index 1..36 (element 0 unused).
  std::array<int, kWakPairCount + 1> wakTenths{};
  // Quinella odds in tenths by the 18-horse pair index 1..153 (element 0 unused),
  // whichever table the source holds them in.
  std::array<int, kUmaPairCount18 + 1> umaTenths{};

  // Win odds of horse h in tenths (0 outside 1..18 or without odds).
  int winTenths(int horse) const;
  // The prediction's scratch test: the trimmed win text is empty (TAV) or "ﾄﾘｹｼ" (PAT).
  bool scratched(int horse) const;
  // Quinella odds of the pair (a, b) in tenths; 0 for a == b or outside 1..18.
  int quinellaTenths(int a, int b) const;
  // Bracket-quinella odds of the bracket pair (a, b) in tenths.
  int wakQuinellaTenths(int a, int b) const;
};

}  // namespace sv
