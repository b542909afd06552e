#pragma once
// The bet history window (投票履歴): the profit-and-loss report of a chosen
// day, the account days and balances, saving the report, and a chart of
// every day the PAT logs hold.
#include <QMainWindow>
#include <string>
#include <vector>

#include "betting/ProfitLoss.h"
#include "betting/ProfitLossSeries.h"
#include "core/AppState.h"

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace sv {

class ProfitLossChart;

class frmBet : public QMainWindow {
  Q_OBJECT
 public:
  // state: the PAT folders and edition (settings) and the stored position;
  // profileFolder: where "Txt/" is.
  frmBet(AppState& state, std::string profileFolder, QWidget* parent = nullptr);

  QComboBox* dateList() const { return dates_; }
  QPlainTextEdit* reportBox() const { return report_; }
  QAction* saveAction() const { return actSave_; }
  QAction* refreshAction() const { return actRefresh_; }
  ProfitLossChart* chart() const { return chart_; }
  const std::vector<QLabel*>& statusPanels() const { return panels_; }
  // The date the report in the box was computed for (empty: none).
  const std::string& computedDate() const { return computedDate_; }
  const ProfitLossReport& report() const { return lastReport_; }

 public slots:
  // "更新": the date list and the chart again; 保存 waits for a new report.
  void refreshDates();
  // Computes the report of the date list's item.
  void chooseDate(int index);
  // "保存": writes the report under the date it was computed for.
  bool saveReport();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildStatusBar();

  AppState& state_;
  std::string profileFolder_;
  ProfitLoss pnl_;
  ProfitLossReport lastReport_;
  std::string computedDate_;
  QComboBox* dates_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  ProfitLossChart* chart_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actRefresh_ = nullptr;
  std::vector<QLabel*> panels_;
};

}  // namespace sv
