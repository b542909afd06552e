/*
 * Builds and fills the news window: a read-only, word-wrapping grid with one row per entry of the
 * view, and six status panels. The constructor first shows the empty newsLayout so that titles,
 * widths and sizes exist, then sizes and places the window. It then loads the race's news view and
 * shows it again through showView, which is the one repaint path. Closing touches only the stored
 * window state.
 */
#include "results/windows/frmNews.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>

#include "core/windows/CellStyle.h"
#include "core/windows/EscapeCloses.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"

namespace sv {

namespace {

// CR LF breaks become LF, so multi-line text such as a four-line past-run block shows one line per
// line, with no stray CR.
QString q(const std::string& s) {
  QString t = QString::fromStdString(s);
  t.replace("\r\n", "\n");
  return t;
}

}  // namespace

frmNews::frmNews(RaceRef race, Settings& settings, std::optional<NewsOdds> odds, QWidget* parent)
    : QMainWindow(parent), race_(std::move(race)), settings_(settings) {
  setObjectName("frmNews");
  EscapeCloses::install(this);
  setWindowTitle(QString::fromUtf8(kNewsCaption));
  auto* close = menuBar()->addAction("閉じる(&C)");
  connect(close, &QAction::triggered, this, &QWidget::close);

  grid_ = new QTableWidget(0, kNewsColumns, this);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(true);
  QFont gf = grid_->font();
  gf.setPointSizeF(10);
  grid_->setFont(gf);
  // Designed heights are 630 twips for the title row and 820 for each runner row, plus 8 pixels;
  // showView may make them taller.
  grid_->horizontalHeader()->setFixedHeight(twips(630) + 8);
  grid_->verticalHeader()->setDefaultSectionSize(twips(820) + 8);
  QPalette p = grid_->palette();
  p.setColor(QPalette::Highlight, QColor(0, 0, 255));
  grid_->setPalette(p);
  setCentralWidget(grid_);

  const int widths[] = {800, 1000, 1000, 2400, 800, 3000};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(this);
    label->setMinimumWidth(twips(widths[i]) / 2);
    // Panels 3 and 5 keep left alignment; the other four are centred.
    if (i != 3 && i != 5) label->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(label, i == 5 ? 1 : 0);
    panels_[static_cast<std::size_t>(i)] = label;
  }

  view_ = newsLayout();
  showView();
  resize(twips(9485), twips(6985));
  placeWhenShown(this);
  // A stored WindowState of 2 reopens the window maximized.
  if (settings_.WindowState == 2) setWindowState(Qt::WindowMaximized);

  // Odds given by the caller are used as they are; without them tavNewsOdds reads them from the
  // Den directory.
  view_ = loadNewsView(settings_.Dir[DirSlot::Den], race_, odds ? *odds : tavNewsOdds(settings_.Dir[DirSlot::Den], race_));
  showView();
  if (!view_.errors.empty()) showMessage(this, q(view_.errors.message(kNewsErrorPrefix)), MsgIcon::Warning);
}

void frmNews::showView() {
  QStringList titles;
  for (int c = 0; c < kNewsColumns; ++c) {
    titles << q(view_.titles[static_cast<std::size_t>(c)]);
    grid_->setColumnWidth(c, twips(view_.widthsTwips[static_cast<std::size_t>(c)]));
  }
  grid_->setHorizontalHeaderLabels(titles);
  // Emptying the grid first drops every item of the previous view before the new row count is set.
  grid_->setRowCount(0);
  grid_->setRowCount(static_cast<int>(view_.rows.size()));
  for (int r = 0; r < static_cast<int>(view_.rows.size()); ++r) {
    for (int c = 0; c < kNewsColumns; ++c) {
      const NewsCell& cell = view_.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)];
      auto* it = new QTableWidgetItem(q(cell.text));
      Qt::Alignment align = Qt::AlignHCenter | Qt::AlignBottom;
      // Columns 0 and 1 are centred, columns 2 and 6 onward sit left, and columns 3 to 5 are
      // centred at the bottom.
      if (c <= 1) align = Qt::AlignCenter;
      if (c == 2 || c >= 6) align = Qt::AlignLeft | Qt::AlignBottom;
      it->setTextAlignment(align);
      if (c == 2) {
        QFont f = grid_->font();
        f.setPointSizeF(9);
        it->setFont(f);
      }
      if (cell.back) it->setBackground(toQColor(*cell.back));
      if (cell.fore) it->setForeground(toQColor(*cell.fore));
      grid_->setItem(r, c, it);
    }
  }
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(q(view_.panels[i]));
  // Every line of the titles and of a runner's block shows: the title row and
  // the runner rows grow from their designed heights where the text needs it.
  QHeaderView* titleRow = grid_->horizontalHeader();
  titleRow->setFixedHeight(std::max(twips(630) + 8, titleRow->sizeHint().height()));
  const QAbstractItemView* cells = grid_;  // the row size hint is public on the base
  for (int r = 0; r < grid_->rowCount(); ++r)
    grid_->setRowHeight(r, std::max(twips(820) + 8, cells->sizeHintForRow(r)));
}

void frmNews::closeEvent(QCloseEvent* event) {
  // The news window keeps no position, only whether it was maximized.
  if (isMaximized()) settings_.WindowState = 2;
  event->accept();
}

}  // namespace sv
