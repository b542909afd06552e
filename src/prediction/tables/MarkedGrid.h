#pragma once
// A builder's cell table as a window shows it: its data rows in the order the
// user sorted them, and the marks the user set. Marks belong to the table's
// own rows, so a sort moves them with their row; filling replaces cells,
// order and marks at once, so nothing of an earlier fill survives.
#include <optional>
#include <vector>

#include "core/CellGrid.h"
#include "prediction/tables/OddsTables.h"

namespace sv {

class MarkedGrid {
 public:
  // New cells: the natural row order, no marks.
  void fill(CellGrid cells);
  const CellGrid& cells() const { return cells_; }
  int rows() const { return cells_.rows(); }
  int columns() const { return cells_.columns(); }

  // The table's row shown at view row v (0 is the header row; -1 outside).
  int modelRow(int viewRow) const;
  // The view row of a table row (-1 outside).
  int viewRow(int modelRow) const;
  // Sorts the data rows by a column: numbers by value, then texts, empty
  // cells last in both directions; equal cells keep their order.
  void sortBy(int column, bool descending);
  // The cells in the order shown (marks not included).
  CellGrid orderedCells() const;

  std::optional<Rgb> mark(int modelRow, int column) const;
  void setMark(int modelRow, int column, std::optional<Rgb> colour);
  // A press on a cell of the view: a marked cell is unmarked, any other cell
  // gets `colour`. Nothing happens on the header row or a blank cell. True
  // when the mark changed.
  bool toggle(int viewRow, int column, Rgb colour);
  void clearMarks();
  // Marked cells of the given columns, column by column, each in view order.
  std::vector<MarkedCell> markedByColumn(const std::vector<int>& columns) const;
  // Marked cells of the given columns, row by row in view order.
  std::vector<MarkedCell> markedByRow(const std::vector<int>& columns) const;
  // The colour a cell shows: its mark, else its own background, else white.
  Rgb background(int modelRow, int column) const;

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cells_.columns()) +
           static_cast<std::size_t>(column);
  }

  CellGrid cells_;
  std::vector<int> order_;                // view row -> table row; order_[0] = 0
  std::vector<std::optional<Rgb>> marks_; // per table cell
};

}  // namespace sv
