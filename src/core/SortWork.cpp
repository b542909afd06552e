/*
 * Keeps a grid of cells that grows on write, reads any position with an empty default and reorders
 * rows by one key column. set and sort write through cell(), which grows the grid, while at()
 * never grows it; compareCells decides every order.
 */
#include "core/SortWork.h"

#include <utility>

#include "core/text/Utf8.h"

namespace sv {

double SortCell::number() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* s = std::get_if<std::string>(&value_)) return leadingNumber(*s);
  return 0;
}

std::string SortCell::text() const {
  if (auto* d = std::get_if<double>(&value_)) return plainNumber(*d);
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return {};
}

int compareCells(const SortCell& a, const SortCell& b) {
  static const std::string kEmpty;
  const std::string* at = a.textIf();
  const std::string* bt = b.textIf();
  if (at || bt) {
    // A number is less than any text; an empty value against a text is "".
    if (at && b.isNumber()) return 1;
    if (bt && a.isNumber()) return -1;
    // A text against an empty cell compares with "", so the empty one sorts first unless the text
    // is empty too.
    int c = (at ? *at : kEmpty).compare(bt ? *bt : kEmpty);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  double x = a.number(), y = b.number();
  return x < y ? -1 : (x > y ? 1 : 0);
}

void SortWork::set(int column, int row, SortCell value) {
  cell(column, row) = std::move(value);
}

const SortCell& SortWork::at(int column, int row) const {
  static const SortCell empty;
  if (column < 1 || row < 1 || column > static_cast<int>(columns_.size())) return empty;
  const auto& col = columns_[column - 1];
  if (row > static_cast<int>(col.size())) return empty;
  return col[row - 1];
}

// Grows the outer vector and that one column with empty cells to reach the position; column and
// row must be at least 1.
SortCell& SortWork::cell(int column, int row) {
  if (column > static_cast<int>(columns_.size())) columns_.resize(column);
  auto& col = columns_[column - 1];
  if (row > static_cast<int>(col.size())) col.resize(row);
  return col[row - 1];
}

void SortWork::sort(int rows, int key, int columns, bool descending) {
  if (rows < 2 || key < 1 || columns < 1) return;
  // Make every touched cell addressable so that swaps move empty cells too.
  for (int c = 1; c <= columns; ++c) cell(c, rows);
  cell(key, rows);
  // Taken after every resize above, since growing columns_ would move the column this reference
  // points into.
  const std::vector<SortCell>& keys = columns_[key - 1];
  for (int i = 1; i <= rows; ++i) {
    int bestRow = i;
    for (int j = i + 1; j <= rows; ++j) {
      int c = compareCells(keys[j - 1], keys[bestRow - 1]);
      // Only a strictly better key replaces bestRow, so the first of equal keys is chosen, yet a
      // swap can carry a row past others with the same key.
      if (descending ? c > 0 : c < 0) bestRow = j;
    }
    if (bestRow == i) continue;
    for (int c = 1; c <= columns; ++c) std::swap(columns_[c - 1][i - 1], columns_[c - 1][bestRow - 1]);
  }
}

}  // namespace sv
