#pragma once
// A history of past races: one CSV row per race with the final win odds of
// every runner, the placings and the payouts. The file is UTF-8 with a header
// row and the columns
//   date,course,meeting,day,race,surface,distance,runners,win_odds,
//   first,second,third,win,bracket_quinella,quinella,wide
// (win_odds: blank-separated by horse number, "-" for no odds; placings:
// horse numbers, "a/b" after a dead heat, empty when nobody was placed there;
// payouts: blank-separated "combination:yen" per 100 yen).
//
// Rows that cannot be read are collected with their line number and the
// reason and left out; they never stop the reading.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Shared.h"

namespace sv {

// One winning combination and what it paid per 100 yen (second is 0 for a
// single-horse combination).
struct HistoryPayout {
  int first = 0;
  int second = 0;
  int yen = 0;
};

struct HistoryRace {
  int line = 0;      // line of the file, the header being line 1
  std::string date;  // yyyy-mm-dd
  int course = 0, meeting = 0, day = 0, race = 0;
  std::string surface;  // 芝 turf, ダ dirt, 障 jump
  int distance = 0;
  int runners = 0;  // field size as numbered, scratched horses included
  // Per horse 1..runners: the odds text as written ("" for "-") and its value
  // in tenths (0 for none).
  std::array<std::string, kMaxRunners + 1> winText{};
  std::array<int, kMaxRunners + 1> winTenths{};
  std::vector<int> first, second, third;  // horse numbers; several after a dead heat
  std::vector<HistoryPayout> quinella;    // the winning quinella pairs, smaller number first

  int year() const;
  // What the quinella pair (a, b) paid per 100 yen; 0 when it did not win.
  int quinellaPaid(int a, int b) const;
};

struct HistoryProblem {
  int line = 0;
  std::string reason;
};

struct RaceHistory {
  bool opened = false;  // the file could be read
  bool headerOk = false;
  std::vector<HistoryRace> races;
  std::vector<HistoryProblem> problems;
};

inline constexpr std::string_view kHistoryHeader =
    "date,course,meeting,day,race,surface,distance,runners,win_odds,first,second,third,win,bracket_quinella,"
    "quinella,wide";

// Reads one data row (without its line end). Returns the reason it cannot be
// read, or an empty text when `race` was filled.
std::string ParseHistoryRow(std::string_view row, HistoryRace& race);

// Reads a whole history text / file.
RaceHistory ParseRaceHistory(std::string_view text);
RaceHistory ReadRaceHistory(const std::string& path);

// Whether text is a date written yyyy-mm-dd.
bool isHistoryDate(std::string_view text);

}  // namespace sv
