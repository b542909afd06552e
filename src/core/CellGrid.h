#pragma once
// A table of grid cells as a builder leaves it for a window to render: per
// cell the text, background and text colour, alignment and font size. Row 0
// is the header row. Cells without a colour or font size take the grid's own.
#include <optional>
#include <string>
#include <vector>

#include "core/Shared.h"

namespace sv {

enum class CellAlign { Default, LeftBottom, CenterBottom, RightBottom, CenterCenter };

inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kRed{0xFF, 0x00, 0x00};
inline constexpr Rgb kBlue{0x00, 0x00, 0xFF};
inline constexpr Rgb kLightPink{0xFF, 0xC0, 0xC0};
inline constexpr Rgb kLightYellow{0xFF, 0xFF, 0x80};
inline constexpr Rgb kLightCyan{0x80, 0xFF, 0xFF};
inline constexpr Rgb kLightGrey{0xE0, 0xE0, 0xE0};

struct GridCell {
  std::string text;
  std::optional<Rgb> back;
  std::optional<Rgb> fore;
  std::optional<double> fontSize;
  CellAlign align = CellAlign::Default;
  bool operator==(const GridCell&) const = default;
};

struct GridColumn {
  std::string caption;
  int widthTwips = 0;
  CellAlign align = CellAlign::Default;
};

class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int rows, int columns) { resize(rows, columns); }

  // Rows beyond the new count are dropped, new rows are empty.
  void resize(int rows, int columns);
  // Keeps the header row and drops every other row, then grows to rows.
  void resetRows(int rows);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }

  // The cell; a cell outside the table reads as empty and is never written.
  const GridCell& at(int row, int column) const;
  GridCell* cell(int row, int column);
  const std::string& text(int row, int column) const { return at(row, column).text; }
  void setText(int row, int column, std::string text);
  void setBack(int row, int column, Rgb colour);
  void setFore(int row, int column, Rgb colour);
  void setFontSize(int row, int column, double size);

  // Column captions, widths and alignment; the captions are also written into
  // row 0 with the header font size and alignment.
  void setColumns(std::vector<GridColumn> columns, double headerFontSize = 10,
                  CellAlign headerAlign = CellAlign::CenterCenter);
  const std::vector<GridColumn>& columnInfo() const { return columnInfo_; }

  // The texts of a row joined by tabs.
  std::string rowText(int row) const;

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<GridCell> cells_;  // row-major
  std::vector<GridColumn> columnInfo_;
};

}  // namespace sv
