/*
 * Keeps a grid's cells in one row-major vector, with the row and column counts beside it. Every
 * access goes through contains(), so a read outside the table yields a shared empty cell and a
 * write there is dropped. resize rebuilds the vector and moves over the cells that both sizes
 * share, and setColumns grows the grid so that every caption has a header cell.
 */
#include "core/CellGrid.h"

#include <algorithm>

namespace sv {

void CellGrid::resize(int rows, int columns) {
  rows = rows < 0 ? 0 : rows;
  columns = columns < 0 ? 0 : columns;
  std::vector<GridCell> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  // Each cell moves to the new index r * columns + c, because a changed column count shifts every
  // row after the first. For example, growing 2x2 to 2x3 moves old index 2 (row 1, column 0) to
  // index 3.
  for (int r = 0; r < rows && r < rows_; ++r)
    for (int c = 0; c < columns && c < columns_; ++c)
      next[static_cast<std::size_t>(r) * columns + c] =
          std::move(cells_[static_cast<std::size_t>(r) * columns_ + c]);
  cells_ = std::move(next);
  rows_ = rows;
  columns_ = columns;
}

void CellGrid::resetRows(int rows) {
  // Shrinking to one row and then growing empties every row except the header; a grid with no rows
  // stays empty before it grows.
  resize(rows_ > 0 ? 1 : 0, columns_);
  resize(rows, columns_);
}

const GridCell& CellGrid::at(int row, int column) const {
  static const GridCell kEmpty;
  if (!contains(row, column)) return kEmpty;
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

GridCell* CellGrid::cell(int row, int column) {
  if (!contains(row, column)) return nullptr;
  return &cells_[static_cast<std::size_t>(row) * columns_ + column];
}

void CellGrid::setText(int row, int column, std::string text) {
  if (GridCell* c = cell(row, column)) c->text = std::move(text);
}
void CellGrid::setBack(int row, int column, Rgb colour) {
  if (GridCell* c = cell(row, column)) c->back = colour;
}
void CellGrid::setFore(int row, int column, Rgb colour) {
  if (GridCell* c = cell(row, column)) c->fore = colour;
}
void CellGrid::setFontSize(int row, int column, double size) {
  if (GridCell* c = cell(row, column)) c->fontSize = size;
}

void CellGrid::setColumns(std::vector<GridColumn> columns, double headerFontSize, CellAlign headerAlign) {
  columnInfo_ = std::move(columns);
  if (columns_ < static_cast<int>(columnInfo_.size()) || rows_ < 1)
    resize(rows_ < 1 ? 1 : rows_, std::max(columns_, static_cast<int>(columnInfo_.size())));
  for (int c = 0; c < static_cast<int>(columnInfo_.size()); ++c) {
    GridCell* h = cell(0, c);
    h->text = columnInfo_[c].caption;
    h->fontSize = headerFontSize;
    h->align = headerAlign;
  }
}

std::string CellGrid::rowText(int row) const {
  std::string out;
  for (int c = 0; c < columns_; ++c) {
    if (c) out += '\t';
    out += text(row, c);
  }
  return out;
}

}  // namespace sv
