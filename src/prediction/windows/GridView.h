#pragma once
// Showing a builder's cell table in a window: a table model over a
// MarkedGrid (row 0 becomes the column header, marks colour their cells),
// a view set up like the program's grids, and its size fitted to the
// contents so the window grows with them.
#include <QAbstractTableModel>
#include <QFont>
#include <functional>

#include "core/windows/CellStyle.h"
#include "prediction/tables/MarkedGrid.h"

class QTableView;

namespace sv {

class CellGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CellGridModel(const MarkedGrid& grid, QObject* parent = nullptr);

  // The grid changed (new cells, order or marks): views read it again.
  void refresh();
  void setBaseFont(const QFont& font) { font_ = font; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // View row of a model index (the grid's row 0 is the header, so +1).
  static int viewRow(const QModelIndex& index) { return index.row() + 1; }

 private:
  QVariant cellData(int gridRow, int column, int role) const;

  const MarkedGrid& grid_;
  QFont font_;
};

// Sets up a grid view: no row header, header captions centred, column widths
// from the grid's columns (twips), rows of 255 twips at least as high as the
// font, no selection highlight of its own beyond the current cell.
void setupGridView(QTableView* view, CellGridModel* model, const QFont& font);
// Applies the column widths of the grid's columns (twips) to the view.
void applyColumnWidths(QTableView* view, const MarkedGrid& grid);
// Makes the view exactly as large as its columns and up to `maxRows` rows
// (all rows when 0) and, where there are more, shows a vertical scroll bar.
void fitViewToContents(QTableView* view, int maxRows = 0);

// A window's grid: a view and its model over `grid`, children of `owner`,
// in the grid font ("ＭＳ ゴシック" 10.5 points, the application's font
// family), set up as above. Presses on the header (view row 0) and on cells
// go to `press` with the view row, column and mouse button.
using GridPressFn = std::function<void(int viewRow, int column, Qt::MouseButton button)>;
std::pair<QTableView*, CellGridModel*> makeGridView(QWidget* owner, const MarkedGrid& grid, GridPressFn press);

}  // namespace sv
