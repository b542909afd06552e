#pragma once
// The bet history chart: stake and return per racing day as bars with the
// running balance as a line, and beside it the hit rate of each bet type.
#include <QWidget>

#include "betting/ProfitLossSeries.h"

QT_BEGIN_NAMESPACE
class QBarSet;
class QChart;
class QChartView;
class QLineSeries;
QT_END_NAMESPACE

namespace sv {

class ProfitLossChart : public QWidget {
  Q_OBJECT
 public:
  explicit ProfitLossChart(QWidget* parent = nullptr);

  void setSeries(const ProfitLossSeries& series);
  const ProfitLossSeries& series() const { return series_; }

  // The plotted points, for tests and the tool tips.
  QBarSet* stakeBars() const { return stake_; }
  QBarSet* returnBars() const { return paid_; }
  QLineSeries* balanceLine() const { return balance_; }
  QBarSet* hitRateBars() const { return rate_; }

 private:
  void rebuildDays();
  void rebuildRates();

  ProfitLossSeries series_;
  QChartView* daysView_ = nullptr;
  QChartView* ratesView_ = nullptr;
  QBarSet* stake_ = nullptr;
  QBarSet* paid_ = nullptr;
  QLineSeries* balance_ = nullptr;
  QBarSet* rate_ = nullptr;
};

}  // namespace sv
