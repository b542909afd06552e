#pragma once
// The bet history chart: stake and return per racing day as bars with the
// running balance as a line, and beside it the hit rate of each bet type.
// The chart is drawn by the chart module (loaded with the chart library when
// the first chart is made); where the module cannot be loaded, a panel says
// so and the window works without the chart.
#include <QString>

#include "betting/ProfitLossSeries.h"

QT_BEGIN_NAMESPACE
class QBarSet;
class QLineSeries;
class QWidget;
QT_END_NAMESPACE

namespace sv {

class ProfitLossChart {
 public:
  virtual ~ProfitLossChart() = default;

  // The chart's widget; its parent owns it (and with it this object).
  virtual QWidget* widget() = 0;
  virtual void setSeries(const ProfitLossSeries& series) = 0;
  virtual const ProfitLossSeries& series() const = 0;

  // The plotted points, for tests and the tool tips; null without the chart module.
  virtual QBarSet* stakeBars() const = 0;
  virtual QBarSet* returnBars() const = 0;
  virtual QLineSeries* balanceLine() const = 0;
  virtual QBarSet* hitRateBars() const = 0;
};

// The entry point the chart module exports.
using MakeProfitLossChartFn = ProfitLossChart* (*)(QWidget* parent);
inline constexpr const char* kChartModule = "charts";
inline constexpr const char* kMakeProfitLossChartEntry = "sorvanta_make_profit_loss_chart_v1";

// A new chart in parent: the module's, or the panel that says why there is none.
ProfitLossChart* makeProfitLossChart(QWidget* parent);

}  // namespace sv
