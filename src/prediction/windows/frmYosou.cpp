/*
 * Builds the prediction tool window, with add-bets and close in its menu bar and three status
 * panels. showPrediction turns a prediction's pairs into a table over the race's odds, and addBets
 * turns marks in columns 0 to 5 into bets.
 */
#include "prediction/windows/frmYosou.h"

#include <QAction>
#include <QMenuBar>

#include "core/windows/WindowPosition.h"

namespace sv {

frmYosou::frmYosou(RaceOddsSources odds, BetSink* sink, QWidget* parent)
    : OddsWindow(std::move(odds), sink, parent) {
  setObjectName("frmYosou");
  // A tool window with only a title and a close button.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("予想"));
  QAction* add = menuBar()->addAction(QStringLiteral("買目追加(&K)"));
  add->setObjectName("actAddBets");
  // Without a sink the menu action is disabled, with no tooltip.
  if (sink_)
    connect(add, &QAction::triggered, this, [this] { addBets(); });
  else
    add->setEnabled(false);
  QAction* close = menuBar()->addAction(QStringLiteral("閉じる(&C)"));
  connect(close, &QAction::triggered, this, &QWidget::close);
  addStatusPanels({1700, 1700, 1700});
  // Opens over the race card; later predictions stay where the user put it.
  placeWhenShown(this);
}

void frmYosou::showPrediction(const PredictedPairs& pairs) {
  PredictionTable t = predictionTable(odds_, pairs);
  setWindowTitle(QString::fromStdString(pairs.caption));
  showCells(std::move(t.grid));
  setStatusTexts({t.panels.begin(), t.panels.end()});
}

int frmYosou::addBets() {
  BetRequest base;
  if (!betBase(base)) return 0;
  // Columns 0 to 5, matching markable's column >= 0.
  const std::vector<MarkedCell> cells = grid_.markedByColumn({0, 1, 2, 3, 4, 5});
  return sendBets(predictionBets(base, grid_.cells(), cells), cells);
}

}  // namespace sv
