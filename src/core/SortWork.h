#pragma once
// The shared work table: cells addressed as (column, row), both from 1, each
// empty, a number or a text. The two sorts reorder whole rows with a
// selection sort, so equal keys keep the order that sort gives.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sv {

class SortCell {
 public:
  SortCell() = default;
  SortCell(double number) : value_(number) {}
  SortCell(int number) : value_(static_cast<double>(number)) {}
  SortCell(long long number) : value_(static_cast<double>(number)) {}
  SortCell(std::string text) : value_(std::move(text)) {}
  SortCell(const char* text) : value_(std::string(text)) {}

  bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  // The number (0 for empty; the leading number of a text).
  double number() const;
  // The text (empty for empty; a number written plain).
  std::string text() const;
  // The text of a text cell without a copy; null for other cells.
  const std::string* textIf() const { return std::get_if<std::string>(&value_); }

  bool operator==(const SortCell&) const = default;

 private:
  std::variant<std::monostate, double, std::string> value_;
};

// -1, 0 or 1. Numbers by value, texts by character codes, a number is less
// than any text, empty is 0 against a number and "" against a text.
int compareCells(const SortCell& a, const SortCell& b);

class SortWork {
 public:
  void clear() { columns_.clear(); }
  void set(int column, int row, SortCell value);
  // The cell, or an empty one outside the filled area.
  const SortCell& at(int column, int row) const;
  double number(int column, int row) const { return at(column, row).number(); }
  std::string text(int column, int row) const { return at(column, row).text(); }

  // Reorder rows 1..rows so that column key ascends / descends; columns
  // 1..columns move with their row.
  void sortAsc(int rows, int key, int columns) { sort(rows, key, columns, false); }
  void sortDesc(int rows, int key, int columns) { sort(rows, key, columns, true); }

 private:
  void sort(int rows, int key, int columns, bool descending);
  SortCell& cell(int column, int row);

  std::vector<std::vector<SortCell>> columns_;  // [column - 1][row - 1]
};

}  // namespace sv
