/*
 * Presents a MarkedGrid through a Qt table model in which grid row 0 is served as the horizontal
 * header and grid rows 1 and up as the body, so a view row is always the model index row plus one.
 * cellData answers every role from the grid's cell, falling back to the column's alignment and,
 * below the header, to the grid's own background for the cell, where marks show. makeGridView
 * builds and sets up a view and model and reports header and cell presses to one callback. refresh
 * makes views reread a changed grid, and applyColumnWidths and fitViewToContents then size the
 * view from its contents.
 */
#include "prediction/windows/GridView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "core/text/Utf8.h"
#include "core/windows/CellStyle.h"
#include "core/windows/Twips.h"

namespace sv {

// The model keeps only a reference to the grid, so the grid must outlive the model.
CellGridModel::CellGridModel(const MarkedGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

void CellGridModel::refresh() {
  // Nothing sits between begin and end because the grid is changed outside the model; the reset
  // makes attached views ask again for counts and data.
  beginResetModel();
  endResetModel();
}

int CellGridModel::rowCount(const QModelIndex& parent) const {
  // The grid's row 0 is the header, so the body has rows() - 1 rows; an empty grid gives 0 rather
  // than -1.
  return parent.isValid() ? 0 : std::max(grid_.rows() - 1, 0);
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.columns();
}

QVariant CellGridModel::cellData(int gridRow, int column, int role) const {
  const GridCell& cell = grid_.cells().at(gridRow, column);
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cell.text);
    case Qt::TextAlignmentRole: {
      CellAlign align = cell.align;
      // A cell with Default alignment takes its column's alignment; a column beyond columnInfo
      // keeps Default.
      if (align == CellAlign::Default) {
        const auto& info = grid_.cells().columnInfo();
        if (column < static_cast<int>(info.size())) align = info[static_cast<std::size_t>(column)].align;
      }
      return QVariant::fromValue(toQtAlignment(align));
    }
    case Qt::BackgroundRole:
      // Header cells show only a background of their own; body cells take the grid's background
      // for the cell, which may differ from the cell's own colour.
      if (gridRow == 0) return cell.back ? QVariant(toQColor(*cell.back)) : QVariant();
      return toQColor(grid_.background(gridRow, column));
    case Qt::ForegroundRole:
      // Without a colour of its own, text is black.
      return cell.fore ? QVariant(toQColor(*cell.fore)) : QVariant(QColor(Qt::black));
    case Qt::FontRole:
      // A positive size of the cell's own replaces only the point size of the base font; an absent
      // or zero size uses the base font as it is.
      if (cell.fontSize && *cell.fontSize > 0) {
        QFont f = font_;
        f.setPointSizeF(*cell.fontSize);
        return f;
      }
      return font_;
    default:
      return {};
  }
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // viewRow adds one for the header, and the grid's modelRow then gives the grid row whose cell is
  // read.
  return cellData(grid_.modelRow(viewRow(index)), index.column(), role);
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  // Header captions are always centred, whatever the cell alignment of row 0; every other header
  // role comes from row 0.
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return cellData(0, section, role);
}

void setupGridView(QTableView* view, CellGridModel* model, const QFont& font) {
  // The base font is set before the view gets the model, so the first data it asks for already
  // uses it.
  model->setBaseFont(font);
  view->setModel(model);
  view->setFont(font);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionsClickable(true);
  view->horizontalHeader()->setHighlightSections(false);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideNone);
  view->setCornerButtonEnabled(false);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The cell colours are the information: the current cell keeps them.
  QPalette p = view->palette();
  p.setColor(QPalette::Highlight, QColor(0, 0, 0xFF, 0));
  p.setColor(QPalette::HighlightedText, Qt::black);
  view->setPalette(p);
  // Rows are the larger of 255 twips and the font height plus 4 pixels; the minimum section size
  // of 1 keeps a style minimum from raising that height.
  const int rowHeight = std::max(twips(255), QFontMetrics(font).height() + 4);
  view->verticalHeader()->setMinimumSectionSize(1);
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The header is at least as tall as a row.
  view->horizontalHeader()->setMinimumHeight(rowHeight);
}

std::pair<QTableView*, CellGridModel*> makeGridView(QWidget* owner, const MarkedGrid& grid, GridPressFn press) {
  auto* view = new QTableView(owner);
  auto* model = new CellGridModel(grid, owner);
  QFont font = QApplication::font();
  font.setPointSizeF(10.5);
  setupGridView(view, model, font);
  // A header press is reported as view row 0 and always as a left press.
  QObject::connect(view->horizontalHeader(), &QHeaderView::sectionPressed, owner, [press](int column) {
    press(0, column, Qt::LeftButton);
  });
  QObject::connect(view, &QTableView::pressed, owner, [press](const QModelIndex& index) {
    // The pressed signal carries no button, so the buttons held at that moment decide: right when
    // the right button is down, left otherwise.
    const bool right = QGuiApplication::mouseButtons() & Qt::RightButton;
    press(CellGridModel::viewRow(index), index.column(), right ? Qt::RightButton : Qt::LeftButton);
  });
  return {view, model};
}

void applyColumnWidths(QTableView* view, const MarkedGrid& grid) {
  const auto& info = grid.cells().columnInfo();
  const QFontMetrics fm(view->font());
  for (int c = 0; c < grid.columns(); ++c) {
    // Columns beyond columnInfo start at 800 twips.
    int width = c < static_cast<int>(info.size()) ? twips(info[static_cast<std::size_t>(c)].widthTwips) : twips(800);
    // Neither titles nor cells are cut: the column grows with its contents.
    const QString title = view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    width = std::max(width, fm.horizontalAdvance(title) + 8);
    // Rows start at 1 because the header title was measured above; trailing spaces are trimmed and
    // 8 pixels are added, so text 90 pixels wide needs at least 98.
    for (int r = 1; r < grid.rows(); ++r) {
      const std::string& text = grid.cells().text(r, c);
      if (!text.empty()) width = std::max(width, fm.horizontalAdvance(QString::fromStdString(trimRight(text))) + 8);
    }
    view->setColumnWidth(c, width);
  }
}

void fitViewToContents(QTableView* view, int maxRows) {
  const int rows = view->model()->rowCount();
  // maxRows of 0 or less shows every row; with 20 rows and maxRows 18, the height covers the
  // header and 18 rows and the scroll bar's width is added.
  const int shown = maxRows > 0 ? std::min(rows, maxRows) : rows;
  int width = 2 * view->frameWidth();
  for (int c = 0; c < view->model()->columnCount(); ++c) width += view->columnWidth(c);
  int height = 2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height();
  height += shown * view->verticalHeader()->defaultSectionSize();
  if (shown < rows) {
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    width += view->verticalScrollBar()->sizeHint().width();
  } else {
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // The window cannot shrink below the contents, and any earlier height cap is lifted.
  view->setMinimumSize(width, height);
  view->setMaximumHeight(QWIDGETSIZE_MAX);
}

}  // namespace sv
