/*
 * Shows one odds matrix of a race in a window whose behaviour comes wholly from its Config:
 * labels, order options, print flag, status panel widths, Settings members for the stored order
 * and position, and the table builder. Choosing an order stores it, rebuilds the table from the
 * window's own odds copy and shows it with its status texts. The bets action turns the marked
 * cells into bets. frmUma, frmWide and frmWak differ only in the Config they pass.
 */
#include "prediction/windows/MatrixWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "core/windows/FramedButtons.h"
#include "core/windows/WindowPosition.h"

namespace sv {

MatrixWindow::MatrixWindow(const Config& config, RaceOddsSources odds, Settings& settings, BetSink* sink,
                           QWidget* parent)
    : OddsWindow(std::move(odds), sink, parent), config_(config), settings_(settings) {
  setObjectName(config_.name);
  setWindowTitle(QString::fromUtf8(config_.caption));
  QToolBar* bar = addToolBar(QStringLiteral("buttons"));
  bar->setMovable(false);
  bar->setFloatable(false);
  // Button ids are the option indices, so idClicked hands the option straight to selectOrder.
  options_ = new QButtonGroup(this);
  options_->setExclusive(true);
  for (int i = 0; i < static_cast<int>(config_.options.size()); ++i) {
    auto* button = new QToolButton(bar);
    button->setText(QString::fromUtf8(config_.options[static_cast<std::size_t>(i)]));
    button->setCheckable(true);
    bar->addWidget(button);
    options_->addButton(button, i);
  }
  connect(options_, &QButtonGroup::idClicked, this, [this](int id) { selectOrder(id); });
  bar->addSeparator();
  if (config_.printable) {
    QAction* a = bar->addAction(QStringLiteral("印刷"));
    a->setObjectName("actPrint");
    connect(a, &QAction::triggered, this, [this] { print(); });
  }
  addBetsAction(bar, QStringLiteral("買目追加"));
  QAction* close = bar->addAction(QStringLiteral("閉じる"));
  connect(close, &QAction::triggered, this, &QWidget::close);
  useGreyButtonPalette(this);
  frameToolBarButtons(this);
  addStatusPanels(config_.panelTwips);
  moveToStoredPosition(this, settings_.*config_.top, settings_.*config_.left);
  const int stored = settings_.*config_.order;
  // A stored order outside the options, such as 3 for frmWak's two, falls back to 0; selectOrder
  // also builds the first table, so the window is filled once constructed.
  selectOrder(stored >= 0 && stored < static_cast<int>(config_.options.size()) ? stored : 0);
}

void MatrixWindow::selectOrder(int option) {
  // An out-of-range option changes nothing, not even the stored order.
  if (option < 0 || option >= static_cast<int>(config_.options.size())) return;
  settings_.*config_.order = option;
  // The button is checked here too because the constructor selects an order without a click.
  if (QAbstractButton* b = options_->button(option)) b->setChecked(true);
  MatrixTable t = config_.build(odds_, option);
  showCells(std::move(t.grid));
  std::vector<std::string> texts(t.panels.begin(), t.panels.end());
  setStatusTexts(texts);
}

int MatrixWindow::addBets() {
  BetRequest base;
  // Without a venue and race number no bet is made and 0 is returned.
  if (!betBase(base)) return 0;
  std::vector<int> columns;
  // Column 0 holds the horses or brackets of the order, so only columns 1 and up can hold bet
  // cells.
  for (int c = 1; c < grid_.columns(); ++c) columns.push_back(c);
  const std::vector<MarkedCell> cells = grid_.markedByColumn(columns);
  return sendBets(matrixBets(base, grid_.cells(), config_.betType, cells), cells);
}

void MatrixWindow::print() {
  // Only frmUma prints in landscape; printDialog_ is passed on each time.
  PrintGrid(this, view_, QString::fromStdString(printHeaderLine(odds_.race)),
            std::string_view(config_.name) == "frmUma" ? PrintOrientation::Landscape : PrintOrientation::Portrait,
            printDialog_);
}

void MatrixWindow::closeEvent(QCloseEvent* event) {
  // The position is stored on every close, and the close always goes ahead.
  storeWindowPosition(this, settings_.*config_.top, settings_.*config_.left);
  event->accept();
}

namespace {

// Status panel widths in twips, shared by the quinella and wide windows.
const std::vector<int> kPairPanels = {800, 800, 2400, 1000, 2000};

// These bind the matrix kind so both fit the builder signature of odds and option.
MatrixTable quinellaMatrix(const RaceOddsSources& odds, int option) {
  return pairMatrix(odds, PairMatrixKind::Quinella, option);
}
MatrixTable wideMatrix(const RaceOddsSources& odds, int option) {
  return pairMatrix(odds, PairMatrixKind::Wide, option);
}

}  // namespace

frmUma::frmUma(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent)
    : MatrixWindow({"frmUma", "馬連", "馬連", {"馬番順", "単勝人気", "馬連人気", "馬連単勝", "単勝単勝"}, true, kPairPanels, &Settings::UmaOdds, &Settings::frmUmaTop, &Settings::frmUmaLeft,
                    &quinellaMatrix},
                   std::move(odds), settings, sink, parent) {}

// The false flag leaves this window without a print action.
frmWide::frmWide(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent)
    : MatrixWindow({"frmWide", "ワイド", "ﾜｲﾄﾞ", {"馬番順", "単勝人気", "ﾜｲﾄﾞ人気", "ﾜｲﾄﾞ単勝", "単勝単勝"}, false, kPairPanels, &Settings::UmaOdds, &Settings::frmWideTop, &Settings::frmWideLeft,
                    &wideMatrix},
                   std::move(odds), settings, sink, parent) {}

// Only two orders and four status panels, against five of each in the pair windows.
frmWak::frmWak(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent)
    : MatrixWindow({"frmWak", "枠連", "枠連", {"馬番順", "枠連人気"}, true, {800, 800, 2400, 1000},
                    &Settings::WakOdds, &Settings::frmWakTop, &Settings::frmWakLeft, &wakMatrix},
                   std::move(odds), settings, sink, parent) {}

}  // namespace sv
