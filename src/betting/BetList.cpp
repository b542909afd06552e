/*
 * Holds the bet rows and every edit to them, and each edit reports itself through notify. BetRow
 * maps a column index to one of its text fields. amountValue reads amount text as a whole number,
 * and stakeMenuCaptions derives five stake choices from the stake box. Each notification gives a
 * kind and a first and last row, and bumps version_. A removal reports a reset of the whole list,
 * and selection changes are stored without any notification.
 */
#include "betting/BetList.h"

#include <algorithm>
#include <cmath>

#include "betting/BetText.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

const std::array<BetColumnInfo, BetColumnCount>& betColumns() {
  static const std::array<BetColumnInfo, BetColumnCount> columns = {{
      {"馬場", 800, BetAlign::Left},
      {"発走", 600, BetAlign::Center},
      {"式別", 600, BetAlign::Center},
      {"軸馬", 600, BetAlign::Center},
      {"相手", 600, BetAlign::Center},
      {"ｵｯｽﾞ", 1500, BetAlign::Right},
      {"金額", 800, BetAlign::Right},
      {"その他", 3000, BetAlign::Left},
  }};
  return columns;
}

std::string* BetRow::columnSlot(int col) {
  switch (col) {
    case BetColVenue: return &venue;
    case BetColRace: return &race;
    case BetColType: return &betType;
    case BetColAxis: return &axis;
    case BetColPartner: return &partner;
    case BetColOdds: return &odds;
    case BetColAmount: return &amount;
    case BetColOther: return &other;
    default: return nullptr;
  }
}

const std::string& BetRow::column(int col) const {
  static const std::string empty;
  // The cast only lets the const accessor reuse columnSlot, and nothing is written. An unknown
  // column reads as a shared empty string.
  const std::string* slot = const_cast<BetRow*>(this)->columnSlot(col);
  return slot ? *slot : empty;
}

std::string& BetRow::column(int col) {
  // Writes to an unknown column go nowhere.
  static std::string scratch;
  if (std::string* slot = columnSlot(col)) return *slot;
  // One scratch string serves every row and is emptied on each such call, so text written there is
  // lost.
  scratch.clear();
  return scratch;
}

long long amountValue(std::string_view text) {
  std::string plain;
  for (char c : toHalfWidth(trim(text))) {
    if (c != ',') plain += c;
  }
  // Commas are dropped first, so "1,500" reads as 1500. A non-finite value counts as 0, and other
  // values are rounded to the nearest integer.
  double value = leadingNumber(plain);
  if (!std::isfinite(value)) return 0;
  return std::llround(value);
}

std::array<std::string, 5> stakeMenuCaptions(std::string_view stakeBoxText) {
  std::string text = trim(stakeBoxText);
  long long stake = amountValue(text);
  if (text.empty() || stake == 0) return {"100", "300", "500", "1000", "2000"};
  std::array<std::string, 5> captions;
  // A stake of 300 gives 300, 400, 500, 600 and 700.
  for (int i = 0; i < 5; ++i) captions[static_cast<std::size_t>(i)] = std::to_string(stake + 100LL * i);
  return captions;
}

BetList::AddResult BetList::addKaime(std::string_view venue, std::string_view race, std::string_view betType,
                                     std::string_view number1, std::string_view number2,
                                     std::string_view odds, std::string_view other) {
  // At kBetListLimit rows nothing is added.
  if (size() >= kBetListLimit) return AddResult::Full;
  BetRow row;
  row.venue = std::string(venue);
  row.race = std::string(race);
  row.betType = std::string(betType);
  if (!number2.empty()) {
    std::string a = trim(number1);
    std::string b = trim(number2);
    // The smaller number becomes the axis, so "9" and "3" are stored as axis 3 and partner 9;
    // equal numbers keep their order.
    if (leadingInteger(a) <= leadingInteger(b)) {
      row.axis = a;
      row.partner = b;
    } else {
      row.axis = b;
      row.partner = a;
    }
  } else {
    row.axis = trim(number1);
  }
  row.odds = std::string(odds);
  // Each new row takes the current default stake as its amount.
  row.amount = trim(defaultStake_);
  row.other = std::string(other);
  rows_.push_back(std::move(row));
  notify(BetListChange::RowsInserted, size() - 1, size() - 1);
  return AddResult::Added;
}

void BetList::kaimeMenu(int index) {
  if (index >= KaimeMenuStake0 && index <= KaimeMenuStake4) {
    // The menu index picks one of the captions built from defaultStake_, and that amount goes to
    // every checked or selected row.
    setAmountOfMarked(stakeMenuCaptions(defaultStake_)[static_cast<std::size_t>(index)]);
  } else if (index == KaimeMenuDeleteRows) {
    removeCheckedOrSelected();
  } else if (index == KaimeMenuDeleteAll) {
    clear();
  } else if (index == KaimeMenuCheckAll) {
    setAllChecked(true);
  } else if (index == KaimeMenuUncheckAll) {
    setAllChecked(false);
  }
}

void BetList::delKaime(int index) {
  // Index 0 removes checked rows; any other index removes selected ones.
  if (index == 0) {
    removeChecked();
  } else {
    removeSelected();
  }
}

void BetList::setChecked(int i, bool checked) {
  BetRow& r = rows_.at(static_cast<std::size_t>(i));
  // An unchanged value sends no notification.
  if (r.checked == checked) return;
  r.checked = checked;
  notify(BetListChange::DataChanged, i, i);
}

void BetList::setSelected(int i, bool selected) {
  rows_.at(static_cast<std::size_t>(i)).selected = selected;
}

void BetList::setSelection(const std::vector<bool>& selected) {
  // Rows past the end of the vector become unselected. No notification is sent and version_ is
  // unchanged.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].selected = i < selected.size() && selected[i];
}

void BetList::setAmount(int i, std::string_view amount) {
  setText(i, BetColAmount, amount);
}

void BetList::setText(int i, int column, std::string_view text) {
  if (column < 0 || column >= BetColumnCount) return;
  BetRow& r = rows_.at(static_cast<std::size_t>(i));
  r.column(column) = std::string(text);
  notify(BetListChange::DataChanged, i, i);
}

void BetList::setAllChecked(bool checked) {
  // Skipped on an empty list, so no range ending at -1 is reported.
  if (rows_.empty()) return;
  for (auto& r : rows_) r.checked = checked;
  notify(BetListChange::DataChanged, 0, size() - 1);
}

void BetList::setAmountOfMarked(std::string_view amount) {
  int first = -1, last = -1;
  for (int i = 0; i < size(); ++i) {
    BetRow& r = rows_[static_cast<std::size_t>(i)];
    if (!r.checked && !r.selected) continue;
    r.amount = std::string(amount);
    if (first < 0) first = i;
    last = i;
  }
  // One notification spans the first to the last marked row, including any unmarked rows between
  // them.
  if (first >= 0) notify(BetListChange::DataChanged, first, last);
}

template <class Pred>
void BetList::removeIf(Pred pred) {
  // remove_if keeps the order of the remaining rows; when nothing matches, no notification is
  // sent.
  auto it = std::remove_if(rows_.begin(), rows_.end(), pred);
  if (it == rows_.end()) return;
  rows_.erase(it, rows_.end());
  notify(BetListChange::Reset, 0, size() - 1);
}

void BetList::removeChecked() {
  removeIf([](const BetRow& r) { return r.checked; });
}

void BetList::removeSelected() {
  removeIf([](const BetRow& r) { return r.selected; });
}

void BetList::removeCheckedOrSelected() {
  removeIf([](const BetRow& r) { return r.checked || r.selected; });
}

void BetList::clear() {
  if (rows_.empty()) return;
  rows_.clear();
  // Reported with the empty range 0 to -1.
  notify(BetListChange::Reset, 0, -1);
}

int BetList::countedBets() const {
  // Rows whose other text equals kBetExcludedMark are left out of this count, and totalStake skips
  // them in the same way.
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const BetRow& r) { return r.other != kBetExcludedMark; }));
}

long long BetList::totalStake() const {
  long long total = 0;
  for (const auto& r : rows_) {
    if (r.other != kBetExcludedMark) total += amountValue(r.amount);
  }
  return total;
}

std::string BetList::showBetTotal() const {
  if (rows_.empty()) return {};
  long long total = totalStake();
  // The shown total is capped at 99900, and anything under 100 shows as 0: 50 shows 0, 120000
  // shows 99900, and 1500 stays 1500.
  long long shown = total > 99900 ? 99900 : (total < 100 ? 0 : total);
  return RightAlign(bettext::groupedNumberOrEmpty(countedBets()), 0, 3) + "枚 合計" +
         RightAlign(bettext::groupedNumberOrEmpty(shown), 0, 8) + "円";
}

void BetList::notify(BetListChange::Kind kind, int first, int last) {
  // version_ rises on every change, whether or not a callback is set.
  ++version_;
  if (callback_) callback_(BetListChange{kind, first, last});
}

}  // namespace sv
