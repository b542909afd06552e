/*
 * Creates the bet history chart. It looks up the chart module's entry point and calls it, and
 * falls back to a label explaining why no chart is available. The fallback keeps whatever series
 * is set and returns null for every plotted set, so callers can always call series() and must
 * check the bar and line accessors.
 */
#include "betting/windows/ProfitLossChart.h"

#include <QLabel>
#include <string>

#include "platform/Module.h"

namespace sv {

namespace {

// Stands in for the chart when its module is missing: the report and the
// rest of the window keep working.
class ChartUnavailable : public QLabel, public ProfitLossChart {
 public:
  ChartUnavailable(QWidget* parent, const QString& reason)
      : QLabel(QStringLiteral("グラフを表示できません (%1)").arg(reason), parent) {
    setObjectName("chartUnavailable");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
  }
  QWidget* widget() override { return this; }
  // Keeps the series, so series() reports the same data as with the real chart.
  void setSeries(const ProfitLossSeries& series) override { series_ = series; }
  const ProfitLossSeries& series() const override { return series_; }
  QBarSet* stakeBars() const override { return nullptr; }
  QBarSet* returnBars() const override { return nullptr; }
  QLineSeries* balanceLine() const override { return nullptr; }
  QBarSet* hitRateBars() const override { return nullptr; }

 private:
  ProfitLossSeries series_;
};

}  // namespace

ProfitLossChart* makeProfitLossChart(QWidget* parent) {
  std::string error;
  auto make =
      reinterpret_cast<MakeProfitLossChartFn>(moduleEntry(kChartModule, kMakeProfitLossChartEntry, &error));
  if (make)
    if (ProfitLossChart* chart = make(parent)) return chart;
  // An empty error here means the entry was found but returned null.
  if (error.empty()) error = "the chart module made no chart";
  return new ChartUnavailable(parent, QString::fromStdString(error));
}

}  // namespace sv
