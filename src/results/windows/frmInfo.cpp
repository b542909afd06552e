/*
 * Builds and drives the horse detail window: a menu bar with a runner menu plus Back, Next and
 * close actions, a read-only grid of past runs, and six status panels. The constructor lays out
 * the widgets, sizes the window, restores its stored position, shows the starting horse and only
 * then fills the runner menu. showHorse is the one path that changes the horse, since back, next
 * and every runner menu item call it. It reloads the detail from the Den directory and repaints
 * the grid, caption and panels unless the files are missing.
 */
#include "results/windows/frmInfo.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>
#include <QStatusBar>
#include <QTableWidget>

#include "core/windows/CellStyle.h"
#include "core/windows/EscapeCloses.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"

namespace sv {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

frmInfo::frmInfo(RaceRef race, int horse, Settings& settings, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      race_(std::move(race)),
      settings_(settings) {
  setObjectName("frmInfo");
  EscapeCloses::install(this);
  runnerMenu_ = menuBar()->addMenu("前５走(&R)");
  auto* back = menuBar()->addAction("Back(&B)");
  auto* next = menuBar()->addAction("Next(&N)");
  auto* close = menuBar()->addAction("閉じる(&C)");
  connect(back, &QAction::triggered, this, &frmInfo::back);
  connect(next, &QAction::triggered, this, &frmInfo::next);
  connect(close, &QAction::triggered, this, &QWidget::close);

  // Row and column counts are fixed here; showHorse only replaces items and never resizes the
  // grid.
  grid_ = new QTableWidget(kHorseDetailRuns, kHorseDetailColumns, this);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  QFont gf = grid_->font();
  gf.setPointSizeF(10.25);
  grid_->setFont(gf);
  QStringList titles;
  for (int c = 0; c < kHorseDetailColumns; ++c) {
    const HorseDetailColumn& col = horseDetailColumns()[static_cast<std::size_t>(c)];
    titles << QString::fromUtf8(col.title);
    grid_->setColumnWidth(c, twips(col.widthTwips));
  }
  grid_->setHorizontalHeaderLabels(titles);
  setCentralWidget(grid_);

  // Designed panel widths in twips; each panel may shrink to half of its width, and widenForPanels
  // grows the window when the texts need more.
  const int widths[] = {1400, 1400, 1300, 1300, 1800, 1800};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(this);
    label->setMinimumWidth(twips(widths[i]) / 2);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Each panel as wide as its text where there is room; the last takes the rest.
    statusBar()->addWidget(label, i == 5 ? 1 : 0);
    panels_[static_cast<std::size_t>(i)] = label;
  }

  // Rows as tall as their text; the window starts tall enough for all five runs.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  // The title row, five default-height rows, a horizontal scroll bar and both frame edges, so all
  // five runs fit without a vertical scroll bar.
  const int gridHeight = grid_->horizontalHeader()->sizeHint().height() +
                         kHorseDetailRuns * grid_->verticalHeader()->defaultSectionSize() +
                         grid_->horizontalScrollBar()->sizeHint().height() + 2 * grid_->frameWidth();
  const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  // At least 2745 twips tall, and more if the grid, menu bar and status bar need it.
  resize(twips(9485), std::max(twips(2745), gridHeight + chrome));
  moveToStoredPosition(this, settings_.frmUmaInfTop, settings_.frmUmaInfLeft);
  showHorse(clampHorse(horse, race_.tosu));
  buildRunnerMenu();
}

void frmInfo::buildRunnerMenu() {
  runnerMenu_->clear();
  runnerItems_.clear();
  // A runner's place in this list is its horse number: the third name's item calls showHorse(3),
  // with n captured by value.
  const std::vector<std::string> names = runnerNames(settings_.Dir[DirSlot::Den], race_);
  for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
    QAction* a = runnerMenu_->addAction(q(names[static_cast<std::size_t>(n - 1)]));
    connect(a, &QAction::triggered, this, [this, n] { showHorse(n); });
    runnerItems_.push_back(a);
  }
}

void frmInfo::showHorse(int horse) {
  // horse_ changes before the early return below, so Back and Next step from the requested number
  // even when its files were missing.
  horse_ = horse;
  detail_ = loadHorseDetail(settings_.Dir[DirSlot::Den], race_, horse);
  if (!detail_.filesFound) return;  // no horse or entry file: nothing changes, no message
  // Every cell is cleared first: a debut runner never shows the previous runner's interval.
  grid_->clearContents();
  // The interval text goes into column 0's title cell, not into a row.
  auto* corner = new QTableWidgetItem(q(detail_.interval));
  grid_->setHorizontalHeaderItem(0, corner);
  for (int r = 0; r < kHorseDetailRuns; ++r) {
    const HorseDetailRun& run = detail_.runs[static_cast<std::size_t>(r)];
    for (int c = 0; c < kHorseDetailColumns; ++c) {
      auto* it = new QTableWidgetItem(q(run.cells[static_cast<std::size_t>(c)]));
      const bool left = c == 0 || c == 20;
      it->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignBottom);
      // Columns 0, 2, 3, 7, 9, 10 and 11 get 9 point and column 5 gets 10 point; the rest keep the
      // grid's 10.25.
      if (c == 0 || c == 2 || c == 3 || c == 7 || c == 9 || c == 10 || c == 11 || c == 5) {
        QFont f = grid_->font();
        f.setPointSizeF(c == 5 ? 10 : 9);
        it->setFont(f);
      }
      if (c == 14 && run.placingBack) it->setBackground(toQColor(*run.placingBack));
      // The top-horse colour is skipped on a blank cell, so an empty column 20 stays plain.
      if (c == 20 && run.topHorseBack && !run.cells[20].empty()) it->setBackground(toQColor(*run.topHorseBack));
      grid_->setItem(r, c, it);
    }
  }
  setWindowTitle(q(detail_.caption));
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(q(detail_.panels[i]));
  // Runs after the panel texts are set, because the size hints depend on the text.
  widenForPanels();
  if (!detail_.errors.empty())
    showMessage(this, q(detail_.errors.message(kHorseDetailErrorPrefix)), MsgIcon::Warning);
}

void frmInfo::widenForPanels() {
  // Wider than designed when a horse's stable, jockey and breeding need it; never narrower.
  int needed = 0;
  // Each panel counts at least its minimum, plus 6 pixels: six panels of 800 pixels in all need
  // 836, so a 790-pixel window widens to 836.
  for (const QLabel* label : panels_)
    needed += std::max(label->sizeHint().width(), label->minimumWidth()) + 6;
  if (needed > width()) resize(needed, height());
}

void frmInfo::back() {
  // With no runners in the field, Back and Next do nothing.
  if (race_.tosu < 1) return;
  showHorse(stepHorse(horse_, -1, race_.tosu));
}

void frmInfo::next() {
  if (race_.tosu < 1) return;
  showHorse(stepHorse(horse_, +1, race_.tosu));
}

void frmInfo::closeEvent(QCloseEvent* event) {
  storeWindowPosition(this, settings_.frmUmaInfTop, settings_.frmUmaInfLeft);
  event->accept();
}

}  // namespace sv
