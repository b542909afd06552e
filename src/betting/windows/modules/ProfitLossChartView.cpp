// The chart module: the bet history chart drawn with the chart library. Only
// this module links that library, so it is mapped when the first bet history
// window opens, not at every start.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <type_traits>

#include "betting/windows/ProfitLossChart.h"

namespace sv {

namespace {

QChartView* makeView(QWidget* parent, const QString& title) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(2, 2, 2, 2));
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

// A value axis from the lowest to the highest value with some room, always including 0.
void fitAxis(QValueAxis* axis, double low, double high) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low < 1) high = low + 100;
  const double pad = (high - low) * 0.08;
  axis->setRange(low < 0 ? low - pad : 0, high + pad);
  axis->setLabelFormat("%.0f");
  axis->applyNiceNumbers();
}

// Room of the hit-rate chart beside its longest label: margins, the bars with
// their percentages and the value axis.
constexpr int kRateBarsRoom = 170;
// Height of the chart beyond one band a label high (plus a gap) per bet type:
// title, value axis and margins.
constexpr int kRateBandGap = 10;
constexpr int kRateFrameRoom = 90;

class ProfitLossChartView : public QWidget, public ProfitLossChart {
 public:
  explicit ProfitLossChartView(QWidget* parent);

  QWidget* widget() override { return this; }
  void setSeries(const ProfitLossSeries& series) override;
  const ProfitLossSeries& series() const override { return series_; }
  QBarSet* stakeBars() const override { return stake_; }
  QBarSet* returnBars() const override { return paid_; }
  QLineSeries* balanceLine() const override { return balance_; }
  QBarSet* hitRateBars() const override { return rate_; }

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

ProfitLossChartView::ProfitLossChartView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  daysView_ = makeView(this, "日別の購入・払戻と収支累計");
  ratesView_ = makeView(this, "式別の的中率");
  layout->addWidget(daysView_, 3);
  layout->addWidget(ratesView_, 1);
  rebuildDays();
  rebuildRates();
}

void ProfitLossChartView::setSeries(const ProfitLossSeries& series) {
  series_ = series;
  rebuildDays();
  rebuildRates();
}

void ProfitLossChartView::rebuildDays() {
  QChart* chart = daysView_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  stake_ = new QBarSet("購入");
  paid_ = new QBarSet("払戻");
  stake_->setColor(QColor(120, 144, 192));
  paid_->setColor(QColor(240, 160, 80));
  balance_ = new QLineSeries();
  balance_->setName("収支累計");
  balance_->setColor(QColor(200, 40, 40));
  balance_->setPointsVisible(true);
  balance_->setMarkerSize(9);
  QStringList days;
  double low = 0, high = 0;
  for (std::size_t i = 0; i < series_.days.size(); ++i) {
    const DayFigures& d = series_.days[i];
    days << QString::fromStdString(d.date.size() >= 10 ? d.date.substr(2) : d.date);
    *stake_ << static_cast<double>(d.stake);
    *paid_ << static_cast<double>(d.paid);
    balance_->append(static_cast<double>(i), static_cast<double>(d.balance));
    low = std::min({low, static_cast<double>(d.balance)});
    high = std::max(
        {high, static_cast<double>(d.stake), static_cast<double>(d.paid), static_cast<double>(d.balance)});
  }
  auto* bars = new QBarSeries();
  bars->append(stake_);
  bars->append(paid_);
  chart->addSeries(bars);
  chart->addSeries(balance_);
  auto* x = new QBarCategoryAxis();
  x->append(days.isEmpty() ? QStringList{""} : days);
  auto* y = new QValueAxis();
  y->setTitleText("円");
  fitAxis(y, low, high);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  bars->attachAxis(x);
  bars->attachAxis(y);
  balance_->attachAxis(x);
  balance_->attachAxis(y);
}

void ProfitLossChartView::rebuildRates() {
  QChart* chart = ratesView_->chart();
  const QFont labelFont = chart->axes().isEmpty() ? QFont() : chart->axes().front()->labelsFont();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  rate_ = new QBarSet("的中率 %");
  rate_->setColor(QColor(96, 176, 96));
  QStringList kinds;
  int widest = 0;
  const QFontMetrics metrics(labelFont);
  for (const BetTypeRate& r : series_.rates) {
    kinds << QString::fromStdString(r.kind) + QString(" %1/%2").arg(r.hits).arg(r.bets);
    widest = std::max(widest, metrics.horizontalAdvance(kinds.back()));
    *rate_ << r.rate();
  }
  // The bet type names show in full, not elided to "...": the chart library
  // shortens a label that is wider than its room or taller than its bar's band.
  ratesView_->setMinimumWidth(widest + kRateBarsRoom);
  ratesView_->setMinimumHeight(static_cast<int>(kinds.size()) * (metrics.height() + kRateBandGap) + kRateFrameRoom);
  auto* bars = new QHorizontalBarSeries();
  bars->append(rate_);
  bars->setLabelsVisible(true);
  bars->setLabelsFormat("@value%");
  bars->setLabelsPrecision(3);
  chart->addSeries(bars);
  chart->legend()->hide();
  auto* y = new QBarCategoryAxis();
  y->append(kinds.isEmpty() ? QStringList{""} : kinds);
  auto* x = new QValueAxis();
  x->setRange(0, 100);
  x->setLabelFormat("%.0f");
  chart->addAxis(y, Qt::AlignLeft);
  chart->addAxis(x, Qt::AlignBottom);
  bars->attachAxis(y);
  bars->attachAxis(x);
}

}  // namespace

}  // namespace sv

extern "C" __attribute__((visibility("default"))) sv::ProfitLossChart* sorvanta_make_profit_loss_chart_v1(
    QWidget* parent) {
  return new sv::ProfitLossChartView(parent);
}
static_assert(std::is_same_v<decltype(&sorvanta_make_profit_loss_chart_v1), sv::MakeProfitLossChartFn>);
