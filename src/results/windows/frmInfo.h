#pragma once
// The horse detail window (前５走): the last five runs of one runner of the
// race it was opened with, stepping through that race's runners only.
#include <QMainWindow>
#include <array>
#include <vector>

#include "core/Settings.h"
#include "results/HorseDetail.h"
#include "tavdata/RaceRef.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace sv {

class frmInfo : public QMainWindow {
  Q_OBJECT
 public:
  // horse: the horse number of the pressed race card row, kept within the field.
  frmInfo(RaceRef race, int horse, Settings& settings, QWidget* parent = nullptr);

  const RaceRef& race() const { return race_; }
  int horse() const { return horse_; }
  const HorseDetail& detail() const { return detail_; }
  QTableWidget* grid() const { return grid_; }
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
  QMenu* runnerMenu() const { return runnerMenu_; }
  const std::vector<QAction*>& runnerItems() const { return runnerItems_; }

 public slots:
  void showHorse(int horse);
  void back();
  void next();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildRunnerMenu();
  void widenForPanels();

  RaceRef race_;
  Settings& settings_;
  int horse_ = 1;
  HorseDetail detail_;
  QTableWidget* grid_ = nullptr;
  QMenu* runnerMenu_ = nullptr;
  std::vector<QAction*> runnerItems_;
  std::array<QLabel*, 6> panels_{};
};

}  // namespace sv
