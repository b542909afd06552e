/*
 * Implements the batch window on its own QTableWidget rather than OddsWindow. run copies the app
 * state, runs the batch behind a progress window and passes the result to showBatch, which stores
 * it, resets the marks and renders. Bet marks live in marks_, apart from the cells, and paintCell
 * picks each cell's colour from the mark first and the cell's own colour second. CellGrid row 0
 * becomes the header labels, so grid row r is table row r - 1. Presses on the viewport are taken
 * by the event filter and passed to pressCell.
 */
#include "prediction/windows/frmZen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>

#include "core/windows/CellStyle.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"
#include "tavdata/windows/frmProgress.h"

namespace sv {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

frmZen::frmZen(AppState& state, std::string profileFolder, BetSink* sink, QWidget* parent)
    : QMainWindow(parent), state_(state), profileFolder_(std::move(profileFolder)), sink_(sink) {
  setObjectName("frmZen");
  QMenu* output = menuBar()->addMenu("出力(&S)");
  connect(output->addAction("カンマ"), &QAction::triggered, this, [this] { exportCsv(); });
  QMenu* bets = menuBar()->addMenu("買目追加(&K)");
  // The three menu actions mark every pair as quinella, as wide, or clear the marks.
  connect(bets->addAction("馬連設定"), &QAction::triggered, this, [this] { markAllPairs(BetMark::Quinella); });
  connect(bets->addAction("ワイド設定"), &QAction::triggered, this, [this] { markAllPairs(BetMark::Wide); });
  connect(bets->addAction("設定解除"), &QAction::triggered, this, [this] { markAllPairs(BetMark::None); });
  bets->addSeparator();
  actAdd_ = bets->addAction("買目追加");
  connect(actAdd_, &QAction::triggered, this, [this] { addBets(); });
  // Disabled without a sink; addBets also returns 0 in that case.
  actAdd_->setEnabled(sink_ != nullptr);
  connect(menuBar()->addAction("閉じる(&C)"), &QAction::triggered, this, &QWidget::close);

  // The table starts with no rows; render sizes it.
  grid_ = new QTableWidget(0, kBatchGridColumns, this);
  grid_->verticalHeader()->hide();
  // Rows as tall as their text, not the style's roomy default: a meeting's races fit the window.
  grid_->verticalHeader()->setMinimumSectionSize(1);
  // The row height is at least 255 twips, or the font height plus 4 pixels if that is larger.
  grid_->verticalHeader()->setDefaultSectionSize(std::max(twips(255), grid_->fontMetrics().height() + 4));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setMouseTracking(true);
  // Viewport presses go to eventFilter, which passes them to pressCell.
  grid_->viewport()->installEventFilter(this);
  QPalette p = grid_->palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  grid_->setPalette(p);
  setCentralWidget(grid_);

  // Six stretching panels with fixed captions. panels_ is 0-based, while statusPanel takes 1 to 6.
  const int widths[] = {1800, 1500, 1800, 1200, 1700, 1200};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QString::fromUtf8(kBatchPanelCaptions[static_cast<std::size_t>(i)]), this);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(twips(widths[i]));
    statusBar()->addWidget(label, 1);
    panels_[static_cast<std::size_t>(i)] = label;
  }
  resize(twips(9600), twips(4585));
  // Only the top is stored; the left is passed as 0.
  moveToStoredPosition(this, state_.Setting.frmZenTop, 0);
}

void frmZen::run(const std::string& meetingKey, BatchKind kind) {
  // A private copy: the batch never changes the open race's state.
  AppState own = state_;
  frmProgress progress(this);
  BatchProgress steps;
  steps.begin = [&progress](int races) {
    // A maximum of at least 1 keeps the range valid for a meeting with no races.
    progress.setMaximum(races > 0 ? races : 1);
    progress.show();
    // The batch runs on this thread, so events are pumped for the progress window to repaint.
    QApplication::processEvents();
  };
  steps.step = [&progress](int race) {
    progress.setValue(race);
    QApplication::processEvents();
  };
  steps.end = [&progress] { progress.hide(); };
  BatchView view = RunBatchView(own, meetingKey, kind, &steps);
  // The view is moved into view_, so the checks below read view_ rather than the moved-from local.
  showBatch(std::move(view));
  if (view_.rec.Restore.failed) showMessage(this, q(view_.rec.Restore.text), MsgIcon::Warning);
  if (!view_.errors.empty()) showMessage(this, q(view_.errors.message("一括予想 ERR ")), MsgIcon::Warning);
}

void frmZen::showBatch(BatchView view) {
  view_ = std::move(view);
  // One mark row for each data row, since grid row 0 is the header.
  marks_.reset(view_.score.grid.rows() - 1);
  setWindowTitle(q(view_.caption));
  render();
}

void frmZen::render() {
  const CellGrid& g = view_.score.grid;
  const auto& columns = g.columnInfo();
  QStringList titles;
  for (int c = 0; c < kBatchGridColumns; ++c) {
    titles << q(g.text(0, c));
    // Only columns described in columnInfo get a width; the rest keep the table's width.
    if (c < static_cast<int>(columns.size())) grid_->setColumnWidth(c, twips(columns[static_cast<std::size_t>(c)].widthTwips));
  }
  grid_->setHorizontalHeaderLabels(titles);
  // Clearing to 0 rows first drops every old item before the new count. For an empty grid the
  // count is clamped to 0.
  grid_->setRowCount(0);
  grid_->setRowCount(std::max(g.rows() - 1, 0));
  for (int r = 1; r < g.rows(); ++r) {
    for (int c = 0; c < kBatchGridColumns; ++c) {
      const GridCell& cell = g.at(r, c);
      auto* it = new QTableWidgetItem(q(cell.text));
      // The cell's own alignment wins unless it is Default. Columns beyond columnInfo keep the
      // cell's alignment even when it is Default.
      const CellAlign align = cell.align != CellAlign::Default || c >= static_cast<int>(columns.size())
                                  ? cell.align
                                  : columns[static_cast<std::size_t>(c)].align;
      it->setTextAlignment(toQtAlignment(align));
      if (cell.fontSize) {
        QFont f = grid_->font();
        f.setPointSizeF(*cell.fontSize);
        it->setFont(f);
      }
      if (cell.fore) it->setForeground(toQColor(*cell.fore));
      it->setToolTip(q(batchTooltip(view_.rec, g, r, c)));
      // Grid row r is placed at table row r - 1 and painted straight away.
      grid_->setItem(r - 1, c, it);
      paintCell(r, c);
    }
  }
  // The panel texts and tips are read at indexes 1 to 6, so index 0 of those arrays is not shown.
  for (int i = 1; i <= 6; ++i) {
    QLabel* panel = statusPanel(i);
    panel->setText(q(view_.score.panels[static_cast<std::size_t>(i)]));
    panel->setToolTip(q(view_.score.panelTips[static_cast<std::size_t>(i)]));
  }
}

// A marked cell shows its mark; otherwise its own colour (a hit) or white.
void frmZen::paintCell(int row, int column) {
  // Row 0 maps to table row -1, which has no item, so nothing is painted.
  QTableWidgetItem* it = grid_->item(row - 1, column);
  if (!it) return;
  const BetMark mark = marks_.at(row, column);
  const GridCell& cell = view_.score.grid.at(row, column);
  if (mark == BetMark::Quinella)
    it->setBackground(toQColor(kMarkQuinella));
  else if (mark == BetMark::Wide)
    it->setBackground(toQColor(kMarkWide));
  else if (cell.back)
    it->setBackground(toQColor(*cell.back));
  else
    it->setBackground(Qt::white);
}

void frmZen::pressCell(int row, int column, bool rightButton) {
  marks_.press(view_.score.grid, row, column, rightButton);
  // After the press, columns 1 to 10 of the whole row are repainted, not only the pressed cell.
  for (int c = 1; c <= 10; ++c) paintCell(row, c);
}

void frmZen::markAllPairs(BetMark mark) {
  marks_.markAllPairs(view_.score.grid, mark);
  // Every data row's columns 3 to 10 are repainted after the marks change.
  for (int r = 1; r < view_.score.grid.rows(); ++r)
    for (int c = 3; c <= 10; ++c) paintCell(r, c);
}

int frmZen::addBets() {
  if (!sink_) return 0;
  const std::vector<MarkedBet> marked = batchBets(view_.rec, view_.score.grid, marks_);
  // With nothing marked the sink is not called at all.
  if (marked.empty()) return 0;
  std::vector<BetRequest> requests;
  for (const MarkedBet& m : marked) requests.push_back(m.bet);
  const int added = sink_->addBets(requests);
  // Only the bets the list took lose their marks.
  for (int i = 0; i < added && i < static_cast<int>(marked.size()); ++i) {
    const MarkedBet& m = marked[static_cast<std::size_t>(i)];
    marks_.set(m.row, m.column, BetMark::None);
    paintCell(m.row, m.column);
  }
  return added;
}

CsvWriteResult frmZen::exportCsv() {
  // The file is written under profileFolder_, named from the batch's Stem.
  const CsvWriteResult result =
      writeBatchCsv(profileFolder_, view_.rec.Stem, batchCsvLines(view_.score.grid, view_.caption));
  if (result.ok())
    showMessage(this, q(result.path + " 出力しました"), MsgIcon::Information);
  else
    showMessage(this, q("ERR " + std::to_string(ErrPathFileAccess) + " " + result.error), MsgIcon::Warning);
  return result;
}

bool frmZen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    const QModelIndex index = grid_->indexAt(e->position().toPoint());
    // The view row is turned back into a grid row by adding 1.
    if (index.isValid()) pressCell(index.row() + 1, index.column(), e->button() == Qt::RightButton);
    // Every press on the viewport is consumed, even outside a cell, so the table never handles a
    // press itself.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmZen::closeEvent(QCloseEvent* event) {
  // left receives the window's left but is discarded; only the top is kept in the settings.
  int left = 0;
  storeWindowPosition(this, state_.Setting.frmZenTop, left);
  event->accept();
}

}  // namespace sv
