/*
 * Implements the shared base of the odds windows. The constructor builds a view and model over
 * grid_ and routes their presses to pressCell, where the header row sorts and data cells toggle
 * cyan marks. Subclasses fill the grid with showCells and add status panels. Each subclass's
 * addBets checks betBase for the race's identity, builds requests from the marked cells and calls
 * sendBets, which clears only the marks whose bets the sink took.
 */
#include "prediction/windows/OddsWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <tuple>

#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"

namespace sv {

namespace {
// Tooltip of the add-bets action when the window was given no sink.
constexpr const char* kNoSink = "この機能はまだ使用できません";
}

OddsWindow::OddsWindow(RaceOddsSources odds, BetSink* sink, QWidget* parent)
    : QMainWindow(parent), odds_(std::move(odds)), sink_(sink) {
  // The window deletes itself on close, so a caller's pointer to it is dangling once it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // The lambda captures this, so every press in the view goes through pressCell.
  std::tie(view_, model_) =
      makeGridView(this, grid_, [this](int row, int column, Qt::MouseButton b) { pressCell(row, column, b); });
  setCentralWidget(view_);
}

OddsWindow::~OddsWindow() {
  // The view and model read grid_, a member that goes before the child widgets.
  delete view_;
  delete model_;
}

void OddsWindow::pressCell(int viewRow, int column, Qt::MouseButton button) {
  if (viewRow == 0) {
    if (grid_.rows() < 3) return;  // nothing to sort
    grid_.sortBy(column, false);
    refreshGrid();
    return;
  }
  // Right-button presses and columns that the subclass's markable rejects leave the marks
  // unchanged.
  if (button != Qt::LeftButton || !markable(column)) return;
  // The grid is redrawn only when toggle reports a change.
  if (grid_.toggle(viewRow, column, kMarkCyan)) refreshGrid();
}

void OddsWindow::refreshGrid() {
  model_->refresh();
}

// The model is refreshed before the column widths are applied and the view is fitted, so both
// measure the new cells.
void OddsWindow::showCells(CellGrid cells, int maxRows) {
  grid_.fill(std::move(cells));
  model_->refresh();
  applyColumnWidths(view_, grid_);
  fitViewToContents(view_, maxRows);
  resize(sizeHint());
}

void OddsWindow::addStatusPanels(const std::vector<int>& widthsTwips) {
  for (int w : widthsTwips) {
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(twips(w));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Panels of 2000 twips or more get stretch 1 and take the bar's spare width. For example, in
    // frmNinki's {800, 1000, 1000, 2000} only the last panel stretches.
    statusBar()->addWidget(label, w >= 2000 ? 1 : 0);
    panels_.push_back(label);
  }
}

// A panel with no matching text is cleared. Texts beyond the panel count are ignored.
void OddsWindow::setStatusTexts(const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < panels_.size(); ++i)
    panels_[i]->setText(i < texts.size() ? QString::fromStdString(texts[i]) : QString());
}

bool OddsWindow::betBase(BetRequest& base) {
  if (raceBetIdentity(odds_.race, base)) return true;
  showMessage(this, QStringLiteral("レースが特定できないため買目を追加できません"), MsgIcon::Warning);
  return false;
}

int OddsWindow::sendBets(const std::vector<BetRequest>& bets, const std::vector<MarkedCell>& cells) {
  // Without a sink, or with nothing to add, no mark is cleared and 0 is returned.
  if (!sink_ || bets.empty()) {
    if (sink_) sink_->addBets({});  // the totals are refreshed even without bets
    return 0;
  }
  const int added = sink_->addBets(bets);
  // Marks are cleared in order for the first `added` cells only, bounded by cells.size(). Bets
  // appended after the cell bets have no cell to clear.
  for (int i = 0; i < added && i < static_cast<int>(cells.size()); ++i)
    grid_.setMark(cells[static_cast<std::size_t>(i)].row, cells[static_cast<std::size_t>(i)].column, std::nullopt);
  refreshGrid();
  return added;
}

QAction* OddsWindow::addBetsAction(QToolBar* bar, const QString& text) {
  QAction* a = bar->addAction(text);
  a->setObjectName("actAddBets");
  // Without a sink the action stays disabled and is never connected.
  if (!sink_) {
    a->setEnabled(false);
    a->setToolTip(QString::fromUtf8(kNoSink));
  } else {
    connect(a, &QAction::triggered, this, [this] { addBets(); });
  }
  return a;
}

}  // namespace sv
