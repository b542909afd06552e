#pragma once
// The bet plan: spreads the budget of the stake box over the checked bets of
// the bet list (equal stakes or equal return), and the PAT account summary.
// A new tPlan is made for each command.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/BetList.h"
#include "betting/BetMessage.h"

namespace sv {

enum class PlanMode : int { EqualStakes = 0, EqualReturn = 1 };

inline constexpr const char* kNoPlanBetsMessage = "計算対象の買目がありません";
inline constexpr const char* kNoAccountFileMessage = "投票結果ファイルがありません";

// One planned bet.
struct PlanRow {
  int row = 0;            // index in the bet list (0-based)
  double odds = 0;        // number at the start of the odds cell
  long long stake = 0;    // computed stake in yen
  bool excluded = false;  // equal return: odds 0 or not a number, left out
};

// Stakes of plan rows for a budget, without touching any list. Equal stakes:
// budget / count rounded down to hundreds (0 under 100 yen). Equal return:
// weights = max odds / odds truncated to two decimals; unit = budget / sum of
// weights; stake = unit × weight rounded half up on the tens, at least 100.
// Rows with odds 0 or not a number get no stake in equal return (excluded).
// Returns false when equal return has nothing to spread (sum of weights 0).
bool planStakes(std::vector<PlanRow>& rows, long long budget, PlanMode mode);

// Odds of a bet for planning: the number in the first 6 characters of the odds
// cell (place and wide cells hold "low-high": the low odds).
double planOdds(std::string_view oddsCell);

class tPlan {
 public:
  struct SonekiResult {
    bool computed = false;             // stakes were written
    std::vector<PlanRow> rows;         // the plan rows, in list order
    std::vector<BetMessage> messages;  // shown in order by the window
  };

  // Spreads the budget (the stake box text) over the checked rows of the list
  // (at most 900). Planned rows get their stake and are unchecked; rows left
  // out stay checked and are named in one message. The window then refreshes
  // the totals (ShowBetTotal).
  SonekiResult Soneki(BetList& list, std::string_view budgetText, PlanMode mode) const;

  // Account summary of the PAT folder's account files ("Uy-a.jra" .. "Uy-h.jra"):
  // one line per racing day, then the bank balance, purchasable amount and
  // previous day's balance. Information message, or the warning
  // "投票結果ファイルがありません" when no file exists.
  BetMessage Pat_Info(const std::string& patFolder) const;
};

// A human-readable name of a bet row for messages: "東京 11R 馬連 3-9".
std::string betRowName(const BetRow& row);

}  // namespace sv
