#pragma once
// What the odds and prediction windows share: the race's odds (their own
// copy), a grid with the user's cyan marks, header sort, a status bar, and
// handing the marked cells to the bet sink — a mark is cleared only when its
// bet was added.
#include <QMainWindow>
#include <vector>

#include "core/BetSink.h"
#include "prediction/tables/MarkedGrid.h"
#include "prediction/tables/OddsTables.h"
#include "prediction/windows/GridView.h"

class QLabel;
class QTableView;
class QToolBar;

namespace sv {

class OddsWindow : public QMainWindow {
  Q_OBJECT
 public:
  OddsWindow(RaceOddsSources odds, BetSink* sink, QWidget* parent = nullptr);
  ~OddsWindow() override;

  const RaceOddsSources& odds() const { return odds_; }
  const MarkedGrid& grid() const { return grid_; }
  QTableView* view() const { return view_; }
  QLabel* statusPanel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }
  int statusPanelCount() const { return static_cast<int>(panels_.size()); }

  // The cell of the grid at view row `row` (1 = first data row) and column
  // as a user presses it: header row sorts, other cells toggle their mark.
  void pressCell(int viewRow, int column, Qt::MouseButton button = Qt::LeftButton);
  // "買目追加": the marked cells as bets; returns how many were added.
  virtual int addBets() = 0;

 protected:
  // Which columns of a data row can be marked.
  virtual bool markable(int column) const { return column >= 1; }
  // Replaces the grid's cells (marks and order cleared) and fits the window.
  void showCells(CellGrid cells, int maxRows = 0);
  void addStatusPanels(const std::vector<int>& widthsTwips);
  void setStatusTexts(const std::vector<std::string>& texts);
  // Hands the bets to the sink and clears the marks of those added.
  int sendBets(const std::vector<BetRequest>& bets, const std::vector<MarkedCell>& cells);
  // The race's bet identity; tells the user and returns false when it has none.
  bool betBase(BetRequest& base);
  QAction* addBetsAction(QToolBar* bar, const QString& text);
  void refreshGrid();

  RaceOddsSources odds_;
  BetSink* sink_;
  MarkedGrid grid_;
  CellGridModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  std::vector<QLabel*> panels_;
};

}  // namespace sv
