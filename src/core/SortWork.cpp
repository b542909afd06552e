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
  const bool aText = a.isText(), bText = b.isText();
  if (aText && bText) {
    int c = a.text().compare(b.text());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (aText || bText) {
    // A number is less than a text; an empty value against a text is "".
    if (a.isEmpty()) return b.text().empty() ? 0 : -1;
    if (b.isEmpty()) return a.text().empty() ? 0 : 1;
    return aText ? 1 : -1;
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
  for (int i = 1; i <= rows; ++i) {
    int bestRow = i;
    for (int j = i + 1; j <= rows; ++j) {
      int c = compareCells(at(key, j), at(key, bestRow));
      if (descending ? c > 0 : c < 0) bestRow = j;
    }
    if (bestRow == i) continue;
    for (int c = 1; c <= columns; ++c) std::swap(cell(c, i), cell(c, bestRow));
  }
}

}  // namespace sv
