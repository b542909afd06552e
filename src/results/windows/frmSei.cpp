/*
 * Builds and fills the race result window: a read-only commentary line above a runner grid, a
 * payout grid to their left, and five status panels. The constructor builds the widgets and calls
 * fill, then sizes the window from the field size and restores its stored position. fill loads the
 * result view from the Sei directory and hands it to showPayouts and showRunners. Clicking a
 * runner column title sorts view_.runners in place and repaints only the runner grid. Closing
 * stores the position in the settings fields the constructor reads.
 */
#include "results/windows/frmSei.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>

#include "core/text/Utf8.h"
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

// Each pair is a column title and its width in twips; rows are 255 twips tall, cells are
// read-only, one cell is selectable, and a selection shows pale cyan with black text.
QTableWidget* makeGrid(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns) {
  auto* grid = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  QStringList titles;
  for (const auto& c : columns) titles << QString::fromUtf8(c.first);
  grid->setHorizontalHeaderLabels(titles);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) grid->setColumnWidth(i, twips(columns[static_cast<std::size_t>(i)].second));
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(twips(255));
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont f = grid->font();
  f.setPointSizeF(10.5);
  grid->setFont(f);
  QPalette p = grid->palette();
  p.setColor(QPalette::Highlight, QColor(192, 255, 255));
  p.setColor(QPalette::HighlightedText, Qt::black);
  grid->setPalette(p);
  return grid;
}

// A positive pointSize gives the item its own default QFont at that size; 0 keeps the grid's font.
QTableWidgetItem* item(const std::string& text, Qt::Alignment align, double pointSize = 0) {
  auto* it = new QTableWidgetItem(q(text));
  it->setTextAlignment(align);
  if (pointSize > 0) {
    QFont f;
    f.setPointSizeF(pointSize);
    it->setFont(f);
  }
  return it;
}

}  // namespace

frmSei::frmSei(RaceRef race, Settings& settings, QWidget* parent)
    : QMainWindow(parent), race_(std::move(race)), settings_(settings) {
  setObjectName("frmSei");
  EscapeCloses::install(this);
  auto* close = menuBar()->addAction("閉じる(&C)");
  connect(close, &QAction::triggered, this, &QWidget::close);

  auto* central = new QWidget(this);
  auto* layout = new QGridLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(twips(45));
  commentary_ = new QLineEdit(central);
  commentary_->setReadOnly(true);
  QFont cf = commentary_->font();
  cf.setPointSizeF(9.75);
  commentary_->setFont(cf);
  payouts_ = makeGrid(central, {{"式別", 500}, {"馬番", 700}, {"人気", 500}, {"配当", 990}});
  payouts_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The width is fixed to the four column widths plus the vertical scroll bar and 4 pixels, with
  // no horizontal bar, so every column fits; the stretching layout column 1 gives the rest of the
  // width to the runners.
  payouts_->setFixedWidth(twips(500 + 700 + 500 + 990) + payouts_->verticalScrollBar()->sizeHint().width() + 4);
  // Designed runner column widths in twips, one per title, in kRunnerColumnTitles order.
  constexpr int kRunnerWidths[kRunnerColumns] = {400, 400, 1600, 900, 600,  900, 600, 500, 500,
                                                 800, 500, 500,  600, 1200, 600, 600, 500, 1600};
  std::vector<std::pair<const char*, int>> runnerColumns;
  for (int c = 0; c < kRunnerColumns; ++c)
    runnerColumns.emplace_back(kRunnerColumnTitles[static_cast<std::size_t>(c)], kRunnerWidths[c]);
  runners_ = makeGrid(central, runnerColumns);
  runners_->horizontalHeader()->setStretchLastSection(true);
  QFont hf = runners_->horizontalHeader()->font();
  hf.setPointSizeF(9);
  runners_->horizontalHeader()->setFont(hf);
  payouts_->horizontalHeader()->setFont(hf);
  connect(runners_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmSei::sortRunners);
  // The commentary sits in layout column 1 only, above the runners and not above the payouts.
  layout->addWidget(commentary_, 0, 1);
  layout->addWidget(payouts_, 1, 0);
  layout->addWidget(runners_, 1, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(1, 1);
  setCentralWidget(central);

  const int widths[] = {800, 1000, 2000, 2600, 6000};
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(this);
    // The last panel may shrink to a third of its designed width; the others keep their full
    // designed width as a minimum.
    label->setMinimumWidth(twips(widths[i]) / (i == 4 ? 3 : 1));
    label->setAlignment(i < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    statusBar()->addWidget(label, i == 4 ? 1 : 0);
    panels_[static_cast<std::size_t>(i)] = label;
  }

  fill();
  // The payout title row's height, converted back to twips, and the field size together give the
  // window height.
  const int titleTwips = static_cast<int>(pixelsToTwips(payouts_->horizontalHeader()->sizeHint().height()));
  resize(twips(9480), twips(resultWindowHeightTwips(view_.fieldSize, titleTwips)));
  moveToStoredPosition(this, settings_.frmSeiTop, settings_.frmSeiLeft);
}

void frmSei::fill() {
  view_ = loadResultView(settings_.Dir[DirSlot::Sei], race_);
  if (view_.filesFound && !view_.raceFound) {
    // Results delivered so far may lack this race: say so, never show another race.
    setWindowTitle(q(race_.baba() + std::to_string(race_.raceNo) + "R"));
    commentary_->setText(QString::fromUtf8(kNoResultYet));
    // Only panel 3 carries the message; the other panels keep the text they had.
    panels_[3]->setText(QString::fromUtf8(kNoResultYet));
  } else {
    setWindowTitle(q(view_.caption));
    commentary_->setText(q(view_.commentary));
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(q(view_.panels[i]));
  }
  commentary_->setCursorPosition(0);  // the commentary reads from its start, not its tail
  // Both grids are filled in either branch, from whatever view_ holds.
  showPayouts();
  showRunners();
  if (!view_.errors.empty())
    showMessage(this, q(view_.errors.message(kResultErrorPrefix)), MsgIcon::Warning);
}

void frmSei::showPayouts() {
  // Emptying first drops every previous item before the new row count is set.
  payouts_->setRowCount(0);
  payouts_->setRowCount(static_cast<int>(view_.payouts.size()));
  const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
  for (int r = 0; r < static_cast<int>(view_.payouts.size()); ++r) {
    const PayoutRow& p = view_.payouts[static_cast<std::size_t>(r)];
    auto* group = item(p.group, centre, 9);
    // The bet-type cell's colour follows its text through payoutGroupColour.
    group->setBackground(toQColor(payoutGroupColour(p.group)));
    payouts_->setItem(r, 0, group);
    payouts_->setItem(r, 1, item(p.numbers, centre));
    payouts_->setItem(r, 2, item(p.popularity, centre));
    payouts_->setItem(r, 3, item(p.payout, Qt::AlignRight | Qt::AlignBottom));
  }
}

void frmSei::showRunners() {
  runners_->setRowCount(0);
  runners_->setRowCount(static_cast<int>(view_.runners.size()));
  for (int r = 0; r < static_cast<int>(view_.runners.size()); ++r) {
    const RunnerRow& row = view_.runners[static_cast<std::size_t>(r)];
    for (int c = 0; c < kRunnerColumns; ++c) {
      const bool left = c == 2 || c == 17;
      const bool small = c == 3 || c == 5 || c == 16;
      auto* it = item(row[static_cast<std::size_t>(c)],
                      (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignBottom, small ? 9 : 0);
      if (c == 0) {
        // The leading number of column 0 is the bracket, which picks both the back and fore
        // colours.
        const int bracket = static_cast<int>(leadingInteger(row[0]));
        it->setBackground(toQColor(WakBackColor(bracket)));
        it->setForeground(toQColor(WakForeColor(bracket)));
      }
      if (c == 8) {
        // Column 8's leading number picks a colour only when popularityColour returns one;
        // otherwise the cell stays plain.
        if (auto colour = popularityColour(static_cast<int>(leadingInteger(row[8]))))
          it->setBackground(toQColor(*colour));
      }
      runners_->setItem(r, c, it);
    }
  }
}

void frmSei::sortRunners(int column) {
  if (view_.runners.empty()) return;
  // view_.runners itself is sorted, not only the grid, so any later repaint keeps the order.
  sortRowsGeneric(view_.runners, column);
  showRunners();
}

void frmSei::closeEvent(QCloseEvent* event) {
  storeWindowPosition(this, settings_.frmSeiTop, settings_.frmSeiLeft);
  event->accept();
}

}  // namespace sv
