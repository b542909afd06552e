/*
 * Spreads a budget over the checked rows of a bet list and summarises the PAT account files.
 * Soneki turns each checked row into a PlanRow carrying its list index and the odds read from its
 * odds cell. planStakes fills in stakes either as equal shares or as weights that even out the
 * return. Soneki then names the rows left out in one warning, writes the stakes back and unchecks
 * the planned rows. Pat_Info reads the account files in the order found, with one line per day,
 * and takes its balance lines from the last readable file.
 */
#include "betting/BetPlan.h"

#include <climits>
#include <cmath>
#include <filesystem>

#include "betting/BetText.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "pat/files/PatBetLog.h"

namespace sv {

namespace {

// Odds of zero, below zero, NaN or infinite cannot be used as a divisor for weights.
bool usableOdds(double odds) {
  return std::isfinite(odds) && odds > 0;
}

// Integer division, then truncation to hundreds: a budget of 1000 over 3 rows gives a share of 333
// and a stake of 300 each. A share under 100, or a budget of 0 or less, gives every row 0.
void planEqualStakes(std::vector<PlanRow>& rows, long long budget) {
  long long share = budget > 0 ? budget / static_cast<long long>(rows.size()) : 0;
  long long stake = share >= 100 ? share / 100 * 100 : 0;
  for (PlanRow& r : rows) r.stake = stake;
}

// Traced example: odds 2.0, 5.0 and 10.0 give weights 5, 2 and 1, summing to 8. A budget of 1000
// gives a unit of 125 and raw stakes of 625, 250 and 125, which round to 600, 300 and 100.
bool planEqualReturn(std::vector<PlanRow>& rows, long long budget) {
  double maxOdds = 0;
  for (PlanRow& r : rows) {
    r.excluded = !usableOdds(r.odds);
    if (!r.excluded && r.odds > maxOdds) maxOdds = r.odds;
  }
  std::vector<double> weights(rows.size(), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].excluded) continue;
    // The row with the highest odds gets weight 1, and lower odds get larger weights, so that
    // stake times odds comes out about equal.
    weights[i] = std::floor(maxOdds / rows[i].odds * 100) / 100;
    // Odds so far below the highest that the ratio overflows cannot be planned.
    if (!std::isfinite(weights[i])) {
      rows[i].excluded = true;
      weights[i] = 0;
      continue;
    }
    sum += weights[i];
  }
  // No row had usable odds, so no stake is changed and the caller writes nothing.
  if (sum == 0) return false;
  // The unit rounds half to even, as the 32-bit conversion of the stake box did.
  long long unit = clampedWhole(std::nearbyint(static_cast<double>(budget) / sum));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].excluded) continue;
    long long raw = clampedWhole(std::floor(static_cast<double>(unit) * weights[i]));
    // Adding 50 before truncating to hundreds rounds half up on the tens: 650 becomes 700 and 649
    // becomes 600. Near LLONG_MAX the addition would overflow, so those values are truncated
    // instead.
    long long stake = raw > LLONG_MAX - 50 ? raw / 100 * 100 : (raw + 50) / 100 * 100;  // half up on the tens
    // Any stake of 0 or below is raised to the 100-yen minimum, so every planned row gets a stake
    // even when the budget is tiny.
    rows[i].stake = stake <= 0 ? 100 : stake;
  }
  return true;
}

}  // namespace

// A non-finite number becomes 0, and equal return then excludes that row.
double planOdds(std::string_view oddsCell) {
  double odds = leadingNumber(charLeft(oddsCell, 6));
  return std::isfinite(odds) ? odds : 0.0;
}

// An empty list returns here, before either mode divides by the row count. Equal stakes needs no
// odds, so it clears every excluded flag and always succeeds.
bool planStakes(std::vector<PlanRow>& rows, long long budget, PlanMode mode) {
  if (rows.empty()) return false;
  if (mode == PlanMode::EqualStakes) {
    for (PlanRow& r : rows) r.excluded = false;
    planEqualStakes(rows, budget);
    return true;
  }
  return planEqualReturn(rows, budget);
}

// The partner is appended after a hyphen only when it is not blank, so win and place bets show a
// single number.
std::string betRowName(const BetRow& row) {
  std::string numbers = trim(row.axis);
  if (!trim(row.partner).empty()) numbers += "-" + trim(row.partner);
  return trim(row.venue) + " " + trim(row.race) + "R " + trim(row.betType) + " " + numbers;
}

// The budget goes through amountValue, so "1,000" counts as 1000 and a non-number counts as 0.
tPlan::SonekiResult tPlan::Soneki(BetList& list, std::string_view budgetText, PlanMode mode) const {
  SonekiResult result;
  const long long budget = amountValue(budgetText);
  for (int i = 0; i < list.size() && static_cast<int>(result.rows.size()) < kBetListLimit; ++i) {
    const BetRow& row = list.row(i);
    if (!row.checked) continue;
    result.rows.push_back(PlanRow{i, planOdds(row.odds), 0, false});
  }
  if (result.rows.empty()) {
    result.messages.push_back({BetMessage::Icon::Error, kNoPlanBetsMessage});
    return result;
  }
  result.computed = planStakes(result.rows, budget, mode);

  std::string excludedNames;
  for (const PlanRow& r : result.rows) {
    // Each excluded row is added on its own CR LF line after the warning text. The warning appears
    // even when planning failed.
    if (r.excluded) excludedNames += "\r\n" + betRowName(list.row(r.row));
  }
  if (!excludedNames.empty()) {
    result.messages.push_back(
        {BetMessage::Icon::Warning, "ｵｯｽﾞが0か数値でない買目は計算から除きました。" + excludedNames});
  }
  // When nothing could be planned, no amount is written and every row stays checked.
  if (!result.computed) return result;
  for (const PlanRow& r : result.rows) {
    if (r.excluded) continue;
    list.setAmount(r.row, std::to_string(r.stake));
    // Unchecking the planned rows means a second run only reaches the rows that were left out.
    list.setChecked(r.row, false);
  }
  return result;
}

BetMessage tPlan::Pat_Info(const std::string& patFolder) const {
  std::string text;
  PatAccountFile last;
  bool any = false;
  for (const auto& path : findPatAccountFiles(patFolder)) {
    PatAccountFile account;
    if (!account.read(path)) continue;
    any = true;
    std::string nichi = std::to_string(leadingInteger(account.Nichi()));
    text += account.Year() + "年" + account.Month() + "月" + account.Day() + "日" + "  " +
            account.BabaName() + toFullWidth(nichi) + "日" + "\r\n";
    last = account;
  }
  // Unreadable files are skipped; if none can be read, only the warning is returned.
  if (!any) return {BetMessage::Icon::Warning, kNoAccountFileMessage};
  const long long bank = last.bankHundreds();
  const long long available = leadingInteger(last.Available());
  // Amounts are held in hundreds: they are multiplied by 100 into yen, grouped with commas and
  // right-aligned in 9 columns.
  auto line = [](const char* label, long long hundreds) {
    return std::string(label) + RightAlign(bettext::groupedNumber(hundreds * 100), 0, 9) + "円";
  };
  text += "\r\n";
  text += line("銀行口座高     ", bank) + "\r\n";
  text += line("購入可能額     ", available) + "\r\n";
  // The previous day's balance is the purchasable amount minus the bank balance, both in hundreds.
  text += line("前日収支高     ", available - bank);
  return {BetMessage::Icon::Information, text};
}

}  // namespace sv
