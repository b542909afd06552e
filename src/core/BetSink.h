#pragma once
// Where windows below the bet list send the bets a user marked: the race
// card, the odds, prediction and batch windows know which bets were chosen;
// the bet list lives above them. The application connects a sink to the bet
// list, so these windows never include the bet list itself.
#include <string>
#include <vector>

namespace sv {

struct BetRequest {
  std::string venue;    // racecourse name, e.g. "東京"
  std::string race;     // race caption as the bet list shows it, e.g. "11R"
  std::string betType;  // "単勝", "複勝", "枠連", "馬連", "ﾜｲﾄﾞ"
  std::string number1;
  std::string number2;  // empty for win and place
  std::string odds;
  std::string other;
};

class BetSink {
 public:
  virtual ~BetSink() = default;
  // Adds the bets in order and stops at the first one the list refuses
  // (full). Returns how many were added: the caller clears the marks of
  // exactly those. The sink tells the user once about a refusal and brings
  // the new totals up to date.
  virtual int addBets(const std::vector<BetRequest>& bets) = 0;
};

}  // namespace sv
