/*
 * Keeps a cell table, an order of its rows and one optional colour mark per cell. order_ maps view
 * rows to table rows and always keeps the header at position 0. sortBy rearranges only positions 1
 * onward, so marks_, indexed by table row and column, stay with their row. toggle and modelRow
 * take view rows; mark, setMark and background take table rows. fill has to come first, because it
 * sizes order_ and marks_ to the cells.
 */
#include "prediction/tables/MarkedGrid.h"

#include <algorithm>
#include <charconv>

#include "core/text/Utf8.h"

namespace sv {

namespace {

// The value of a text that reads as a number as a whole (blanks around it
// allowed): "12.3", " 5", "-10"; not "1.2-1.6" or "ﾄﾘｹｼ".
std::optional<double> wholeNumber(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  double value = 0;
  // from_chars does not accept a leading plus, so it is skipped: "+5" reads as 5, while a lone "+"
  // leaves nothing to parse and is refused.
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
  // A partial parse is refused: "1.2-1.6" reads 1.2 but does not end there.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

// Sort classes: numbers, then texts, then empty cells.
int sortClass(const std::string& text, const std::optional<double>& number) {
  if (number) return 0;
  return trim(text).empty() ? 2 : 1;
}

}  // namespace

void MarkedGrid::fill(CellGrid cells) {
  cells_ = std::move(cells);
  // The identity order: view row i shows table row i.
  order_.resize(static_cast<std::size_t>(std::max(cells_.rows(), 0)));
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  marks_.assign(static_cast<std::size_t>(std::max(cells_.rows(), 0)) *
                    static_cast<std::size_t>(std::max(cells_.columns(), 0)),
                std::nullopt);
}

int MarkedGrid::modelRow(int viewRow) const {
  return viewRow >= 0 && viewRow < static_cast<int>(order_.size()) ? order_[static_cast<std::size_t>(viewRow)]
                                                                    : -1;
}

int MarkedGrid::viewRow(int modelRow) const {
  auto it = std::find(order_.begin(), order_.end(), modelRow);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void MarkedGrid::sortBy(int column, bool descending) {
  // With fewer than three rows there is at most one data row, so there is nothing to sort.
  if (column < 0 || column >= cells_.columns() || order_.size() < 3) return;
  struct Key {
    int row;
    int cls;
    double number;
    const std::string* text;
  };
  std::vector<Key> keys;
  // Row 0, the header, is kept out of the keys.
  for (std::size_t v = 1; v < order_.size(); ++v) {
    const std::string& text = cells_.text(order_[v], column);
    const auto number = wholeNumber(text);
    keys.push_back({order_[v], sortClass(text, number), number.value_or(0), &text});
  }
  std::stable_sort(keys.begin(), keys.end(), [descending](const Key& a, const Key& b) {
    // The class order ignores descending, so numbers stay first and empty cells last either way.
    if (a.cls != b.cls) return a.cls < b.cls;
    // Ascending puts 1.5, 3, 12 in that order; texts compare byte by byte.
    if (a.cls == 0 && a.number != b.number) return descending ? a.number > b.number : a.number < b.number;
    if (a.cls == 1 && *a.text != *b.text) return descending ? *a.text > *b.text : *a.text < *b.text;
    // Equal keys compare false, so stable_sort keeps their earlier view order.
    return false;
  });
  for (std::size_t v = 1; v < order_.size(); ++v) order_[v] = keys[v - 1].row;
}

CellGrid MarkedGrid::orderedCells() const {
  // Starts from a full copy, so row 0 and the column setup are kept. Rows 1 onward are then
  // overwritten in view order.
  CellGrid out = cells_;
  for (std::size_t v = 1; v < order_.size(); ++v)
    for (int c = 0; c < cells_.columns(); ++c)
      *out.cell(static_cast<int>(v), c) = cells_.at(order_[v], c);
  return out;
}

std::optional<Rgb> MarkedGrid::mark(int row, int column) const {
  if (!cells_.contains(row, column)) return std::nullopt;
  return marks_[index(row, column)];
}

void MarkedGrid::setMark(int row, int column, std::optional<Rgb> colour) {
  if (cells_.contains(row, column)) marks_[index(row, column)] = colour;
}

bool MarkedGrid::toggle(int view, int column, Rgb colour) {
  const int row = modelRow(view);
  // The header, a view row outside the table (-1) and a blank cell are refused.
  if (row < 1 || !cells_.contains(row, column) || trim(cells_.text(row, column)).empty()) return false;
  auto& m = marks_[index(row, column)];
  // Any mark is removed, whatever its colour; an unmarked cell gets the given colour.
  m = m ? std::nullopt : std::optional<Rgb>(colour);
  return true;
}

void MarkedGrid::clearMarks() {
  std::fill(marks_.begin(), marks_.end(), std::nullopt);
}

std::vector<MarkedCell> MarkedGrid::markedByColumn(const std::vector<int>& columns) const {
  std::vector<MarkedCell> out;
  for (int c : columns)
    for (std::size_t v = 1; v < order_.size(); ++v)
      if (mark(order_[v], c)) out.push_back({order_[v], c});
  return out;
}

std::vector<MarkedCell> MarkedGrid::markedByRow(const std::vector<int>& columns) const {
  std::vector<MarkedCell> out;
  for (std::size_t v = 1; v < order_.size(); ++v)
    for (int c : columns)
      if (mark(order_[v], c)) out.push_back({order_[v], c});
  return out;
}

Rgb MarkedGrid::background(int row, int column) const {
  if (auto m = mark(row, column)) return *m;
  // Falls back to the cell's own background and then to white.
  return cells_.at(row, column).back.value_or(kWhite);
}

}  // namespace sv
