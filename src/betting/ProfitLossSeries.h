#pragma once
// The figures behind the bet history chart: for every day the PAT log
// directory lists, the stake and the return the day's report computes, the
// running balance over the days (oldest first), and the hit rate per bet
// type over the bets of the racing days.
#include <string>
#include <vector>

#include "betting/ProfitLoss.h"

namespace sv {

struct DayFigures {
  std::string date;  // yyyy/mm/dd
  long long stake = 0;
  long long paid = 0;
  long long balance = 0;  // running: sum of paid - stake up to this day
};

struct BetTypeRate {
  std::string kind;
  int bets = 0;
  int hits = 0;
  double rate() const { return bets > 0 ? 100.0 * hits / bets : 0.0; }
};

struct ProfitLossSeries {
  std::vector<DayFigures> days;  // oldest first, days with logs only
  std::vector<BetTypeRate> rates;
};

// Adds one day's report to the series (days are added oldest first).
void addDay(ProfitLossSeries& series, const std::string& date, const ProfitLossReport& report);

// Every day of the log directory, computed as the bet history window computes it.
ProfitLossSeries profitLossSeries(const ProfitLoss& pnl);

}  // namespace sv
