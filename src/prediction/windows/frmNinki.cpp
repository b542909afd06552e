/*
 * Builds the popularity window: a menu, the axis-step toolbar, and a commands toolbar with
 * add-bets and the win/place boxes, four status panels and the stored position. Every show method
 * goes through showTable, which records the kind, retitles the window, gates the boxes and refills
 * the grid. addBets joins the marks of columns 1 to 4 with optional win and place bets on the
 * current axis. closeEvent stores the position back into the settings.
 */
#include "prediction/windows/frmNinki.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>

#include "core/windows/FramedButtons.h"
#include "core/windows/WindowPosition.h"

namespace sv {

frmNinki::frmNinki(RaceOddsSources odds, std::vector<int> cardHorses, Settings& settings, BetSink* sink,
                   QWidget* parent)
    : OddsWindow(std::move(odds), sink, parent), cardHorses_(std::move(cardHorses)), settings_(settings) {
  setObjectName("frmNinki");
  setWindowTitle(QStringLiteral("出馬表"));
  QMenu* oddsMenu = menuBar()->addMenu(QStringLiteral("オッズ(&O)"));
  oddsMenu->addAction(QStringLiteral("軸馬"));
  oddsMenu->addAction(QStringLiteral("人気"));
  QAction* closeMenu = menuBar()->addAction(QStringLiteral("閉じる(&C)"));
  connect(closeMenu, &QAction::triggered, this, &QWidget::close);

  QToolBar* steps = addToolBar(QStringLiteral("axis"));
  steps->setMovable(false);
  const std::pair<const char*, AxisStep> kSteps[] = {
      {"先頭", AxisStep::First}, {"前へ", AxisStep::Previous}, {"次へ", AxisStep::Next}, {"後頭", AxisStep::Last}};
  for (const auto& [text, step] : kSteps) {
    QAction* a = steps->addAction(QString::fromUtf8(text));
    a->setToolTip(QString::fromUtf8(text));
    // `step = step` copies the structured binding into the lambda, since a binding itself cannot
    // be captured there.
    connect(a, &QAction::triggered, this, [this, step = step] { stepAxis(step); });
  }
  QToolBar* commands = addToolBar(QStringLiteral("commands"));
  commands->setMovable(false);
  addBetsAction(commands, QStringLiteral("買目追加"));
  QAction* close = commands->addAction(QStringLiteral("閉じる"));
  connect(close, &QAction::triggered, this, &QWidget::close);
  win_ = new QCheckBox(QStringLiteral("単"), this);
  win_->setToolTip(QStringLiteral("単勝の買目チェック"));
  place_ = new QCheckBox(QStringLiteral("複"), this);
  place_->setToolTip(QStringLiteral("複勝の買目チェック"));
  commands->addWidget(win_);
  commands->addWidget(place_);

  useGreyButtonPalette(this);
  frameToolBarButtons(this);
  // Widths are in twips. Only the 2000-twip panel stretches.
  addStatusPanels({800, 1000, 1000, 2000});
  setStatusTexts({"人気", "単勝", "複勝", ""});
  // The stored top and left come from the shared settings and are written back in closeEvent.
  moveToStoredPosition(this, settings_.frmNinkiTop, settings_.frmNinkiLeft);
}

void frmNinki::showTable(NinkiTable table, int maxRows) {
  kind_ = table.kind;
  setWindowTitle(QString::fromStdString(table.caption));
  // Win and place bets belong to the axis table; elsewhere the boxes are off.
  win_->setEnabled(table.winPlaceChecks);
  place_->setEnabled(table.winPlaceChecks);
  // Disabled boxes are also unticked, so a later axis table starts with both boxes off.
  if (!table.winPlaceChecks) {
    win_->setChecked(false);
    place_->setChecked(false);
  }
  // The axis table keeps the current status texts; the other kinds replace them with their own
  // panels.
  if (table.kind != NinkiKind::Axis) setStatusTexts({table.panels.begin(), table.panels.end()});
  showCells(std::move(table.grid), maxRows);
}

void frmNinki::showAxis(int axis) {
  NinkiTable t = axisTable(odds_, cardHorses_, axis);
  // The axis is taken from the built table, not from the request, so later steps start from the
  // axis actually shown.
  axis_ = t.axis;
  showTable(std::move(t), 0);
}

void frmNinki::stepAxis(AxisStep step) {
  // The qualified name reaches the free stepAxis, which this member would otherwise hide. It is
  // given the current axis and the field size.
  showAxis(sv::stepAxis(axis_, step, odds_.tosu()));
}

void frmNinki::showBox(const std::vector<int>& boxHorses) {
  // The box and popularity tables fit the view to at most 18 rows; the axis table passes 0.
  showTable(boxTable(odds_, boxHorses), 18);
}

void frmNinki::showPopular() {
  showTable(popularTable(odds_), 18);
}

int frmNinki::addBets() {
  BetRequest base;
  if (!betBase(base)) return 0;
  const std::vector<MarkedCell> cells = grid_.markedByColumn({1, 2, 3, 4});
  std::vector<BetRequest> bets = ninkiBets(base, grid_.cells(), cells);
  const bool win = win_->isEnabled() && win_->isChecked();
  const bool place = place_->isEnabled() && place_->isChecked();
  // Win and place bets on the axis, with the odds the race card shows.
  auto axisBet = [&](const char* type, std::string odds) {
    BetRequest b = base;
    b.betType = type;
    b.number1 = std::to_string(axis_);
    b.odds = std::move(odds);
    bets.push_back(std::move(b));
  };
  // Win and place bets are appended after the cell bets, so sendBets clears marks only for the
  // cell bets.
  if (win) axisBet("単勝", odds_.winOdds(axis_));
  if (place) axisBet("複勝", odds_.placeOdds(axis_));
  const int added = sendBets(bets, cells);
  // The boxes are unticked only for the bets that were added.
  int next = static_cast<int>(cells.size());
  // For example, with 3 cells and both boxes ticked, win is unticked when added > 3 and place when
  // added > 4. If only place is ticked, next is not incremented and place is unticked when added >
  // 3.
  if (win && added > next++) win_->setChecked(false);
  if (place && added > next) place_->setChecked(false);
  return added;
}

void frmNinki::closeEvent(QCloseEvent* event) {
  storeWindowPosition(this, settings_.frmNinkiTop, settings_.frmNinkiLeft);
  event->accept();
}

}  // namespace sv
