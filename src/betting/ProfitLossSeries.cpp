/*
 * Builds the per-day figures and per-bet-type hit counts behind the bet history chart.
 * profitLossSeries takes the date list, drops its first item and any item that does not parse,
 * sorts the rest oldest first, and passes each day's report to addDay. addDay appends one
 * DayFigures with a running balance and adds the day's counts into the rates of the same kind.
 */
#include "betting/ProfitLossSeries.h"

#include <algorithm>

#include "betting/BetDate.h"

namespace sv {

void addDay(ProfitLossSeries& series, const std::string& date, const ProfitLossReport& report) {
  // A day without logs adds neither a day nor counts, and the next day's balance carries on from
  // the last day that had logs.
  if (!report.logsFound) return;
  DayFigures day;
  day.date = date;
  day.stake = report.stakes;
  day.paid = report.paid;
  // The first day starts from 0. Example: previous balance -300, paid 500, stakes 200 gives 0.
  day.balance = (series.days.empty() ? 0 : series.days.back().balance) + report.paid - report.stakes;
  series.days.push_back(day);
  for (const BetTypeTally& t : report.tallies) {
    auto it = std::find_if(series.rates.begin(), series.rates.end(),
                           [&](const BetTypeRate& r) { return r.kind == t.kind; });
    // A kind not seen before is appended with zero counts, so rates keep the order in which kinds
    // first appear.
    if (it == series.rates.end()) it = series.rates.insert(series.rates.end(), BetTypeRate{t.kind, 0, 0});
    it->bets += t.bets;
    it->hits += t.hits;
  }
}

ProfitLossSeries profitLossSeries(const ProfitLoss& pnl) {
  ProfitLossSeries series;
  const auto items = pnl.RefreshDates();
  if (!items) return series;
  std::vector<BetDate> dates;
  // Starts at 1 because the list's first item is not a date; frmBet::chooseDate ignores index 0 as
  // well.
  for (std::size_t i = 1; i < items->size(); ++i) {
    if (auto d = parseBetDate((*items)[i])) dates.push_back(*d);
  }
  std::sort(dates.begin(), dates.end(), [](const BetDate& a, const BetDate& b) {
    return a.yyyymmdd() < b.yyyymmdd();
  });
  for (const BetDate& d : dates) {
    const std::string ymd = d.yyyymmdd();
    // Turns the sortable yyyymmdd form into the yyyy/mm/dd form that DayFigures::date holds.
    addDay(series, ymd.substr(0, 4) + "/" + ymd.substr(4, 2) + "/" + ymd.substr(6, 2),
           pnl.CalcSoneki(ymd));
  }
  return series;
}

}  // namespace sv
