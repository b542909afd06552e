/*
 * Scores the main prediction and two rank-based rules on past races. Backtest::add runs YosouHon
 * on each race's win odds and turns its quinella labels and the popularity order into three lists
 * of horse pairs. It scores each list with scorePairs and adds the three tallies to the row of the
 * race's verdict. BetTally and BacktestLine only sum; played and total fold the verdict rows
 * together, and BacktestReport prints them as tab-separated text.
 */
#include "prediction/backtest/Backtest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sv {

namespace {

std::array<int, 2> ordered(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

// Horse numbers of a quinella label " 5-12".
std::array<int, 2> labelPair(const std::string& label) {
  // Only five-character labels parse: " 5-12" gives atoi(" 5") = 5 and atoi("12") = 12, so {5,
  // 12}. Any other length gives {0, 0}, which Backtest::add drops.
  if (label.size() != 5) return {0, 0};
  return ordered(std::atoi(label.substr(0, 2).c_str()), std::atoi(label.substr(3, 2).c_str()));
}

std::string percent(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

}  // namespace

void BetTally::add(const BetTally& o) {
  races += o.races;
  racesHit += o.racesHit;
  tickets += o.tickets;
  paidYen += o.paidYen;
}

double BetTally::hitPercent() const {
  return races > 0 ? 100.0 * static_cast<double>(racesHit) / static_cast<double>(races) : 0.0;
}

// Each ticket costs 100 yen, so yen paid per ticket already is the return in percent: 1240 yen
// back on 8 tickets gives 155.0.
double BetTally::returnPercent() const {
  return tickets > 0 ? static_cast<double>(paidYen) / static_cast<double>(tickets) : 0.0;
}

void BacktestLine::add(const BacktestLine& o) {
  hon.add(o.hon);
  topFive.add(o.topFive);
  favourite.add(o.favourite);
}

// Starts from the unknown-verdict row, so that row counts in both played and total.
BacktestLine BacktestResult::played() const {
  BacktestLine line = other;
  for (std::size_t i = 0; i < kVerdictOrder.size(); ++i)
    if (std::string_view(kVerdictOrder[i]) != "見送") line.add(byVerdict[i]);
  return line;
}

BacktestLine BacktestResult::total() const {
  BacktestLine line = other;
  for (const BacktestLine& v : byVerdict) line.add(v);
  return line;
}

HorsePairs topFivePairs(const WinPopularity& order, int withOdds) {
  // A pair is bought only when its second rank is within withOdds: with withOdds 3 just 1-2, 1-3
  // and 2-3 remain.
  static constexpr int kRanks[8][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}};
  HorsePairs pairs;
  for (const auto& r : kRanks)
    if (r[1] <= withOdds) pairs.push_back(ordered(order.horseAt(r[0]), order.horseAt(r[1])));
  return pairs;
}

HorsePairs favouritePairs(const WinPopularity& order, int withOdds) {
  HorsePairs pairs;
  // Ranks 2 up to the smaller of 9 and withOdds: withOdds 5 pairs the favourite with ranks 2 to 5,
  // four tickets.
  for (int r = 2; r <= 9 && r <= withOdds; ++r) pairs.push_back(ordered(order.horseAt(1), order.horseAt(r)));
  return pairs;
}

// A race counts as hit once however many of its pairs pay; every listed pair is one ticket, so a
// pair listed twice is bought twice.
BetTally scorePairs(const HistoryRace& race, const HorsePairs& pairs) {
  BetTally t;
  t.races = 1;
  for (const auto& p : pairs) {
    ++t.tickets;
    const int paid = race.quinellaPaid(p[0], p[1]);
    t.paidYen += paid;
    if (paid > 0) t.racesHit = 1;
  }
  return t;
}

// Only the source, runners and win text are filled in; the other RaceOdds fields keep their
// defaults.
RaceOdds historyOdds(const HistoryRace& race) {
  RaceOdds odds;
  odds.source = OddsSource::Tav;
  odds.runners = race.runners;
  odds.winLoaded = true;
  odds.winText = race.winText;
  return odds;
}

void Backtest::add(const HistoryRace& race) {
  hon_.Yosou(historyOdds(race), race.runners, work_);
  // Cleared before the check so that an unpredicted race leaves lastPairs empty; such a race goes
  // only into unpredicted and adds to no row.
  lastPairs_.clear();
  if (!hon_.predicted()) {
    ++result_.unpredicted;
    return;
  }
  for (int i = 1; i <= kPredictedPairs; ++i) {
    const std::array<int, 2> p = labelPair(hon_.UmaRen(i));
    if (p[0] > 0) lastPairs_.push_back(p);
  }
  BacktestLine line;
  line.hon = scorePairs(race, lastPairs_);
  // Both rules buy only among horses with odds, so on thin fields they buy fewer than eight
  // tickets.
  const int withOdds = hon_.pattern().withOdds;
  line.topFive = scorePairs(race, topFivePairs(hon_.popularity(), withOdds));
  line.favourite = scorePairs(race, favouritePairs(hon_.popularity(), withOdds));
  // A verdict missing from kVerdictOrder lands in other instead of being lost.
  const auto it = std::find(kVerdictOrder.begin(), kVerdictOrder.end(), hon_.Hyoka());
  (it == kVerdictOrder.end() ? result_.other : result_.byVerdict[it - kVerdictOrder.begin()]).add(line);
}

bool inDateRange(const HistoryRace& race, const std::string& from, const std::string& to) {
  // Dates in yyyy-mm-dd order the same as strings, so plain string comparison gives the inclusive
  // range.
  return (from.empty() || race.date >= from) && (to.empty() || race.date <= to);
}

std::vector<std::string> BacktestReport(const BacktestResult& result) {
  std::vector<std::string> lines;
  lines.push_back(
      "verdict\traces\thit%\treturn%\ttop5_hit%\ttop5_return%\tfavourite_hit%\tfavourite_return%");
  // The races column uses hon.races alone, since each scorePairs call counts the race once for all
  // three tallies.
  auto row = [&](const std::string& name, const BacktestLine& l) {
    lines.push_back(name + "\t" + std::to_string(l.hon.races) + "\t" + percent(l.hon.hitPercent()) + "\t" +
                    percent(l.hon.returnPercent()) + "\t" + percent(l.topFive.hitPercent()) + "\t" +
                    percent(l.topFive.returnPercent()) + "\t" + percent(l.favourite.hitPercent()) + "\t" +
                    percent(l.favourite.returnPercent()));
  };
  // Verdict rows keep the order of kVerdictOrder and appear only when they hold races; the two sum
  // rows always print, as 0.0 when empty.
  for (std::size_t i = 0; i < kVerdictOrder.size(); ++i)
    if (result.byVerdict[i].hon.races > 0) row(kVerdictOrder[i], result.byVerdict[i]);
  if (result.other.hon.races > 0) row("other", result.other);
  row("見送以外", result.played());
  row("合計", result.total());
  return lines;
}

}  // namespace sv
