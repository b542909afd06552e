#pragma once
// The news window (仔馬ブック): the race it was opened with as a racing
// newspaper prints it, one tall row per runner.
#include <QMainWindow>
#include <array>

#include "core/Settings.h"
#include "results/NewsRows.h"
#include "tavdata/RaceRef.h"

class QLabel;
class QTableWidget;

namespace sv {

class frmNews : public QMainWindow {
  Q_OBJECT
 public:
  // odds: the odds the race card shows (PAT or TAV); without them the TAV
  // odds of the race are read from its ".ods" file.
  frmNews(RaceRef race, Settings& settings, std::optional<NewsOdds> odds = std::nullopt,
          QWidget* parent = nullptr);

  const RaceRef& race() const { return race_; }
  const NewsView& view() const { return view_; }
  QTableWidget* grid() const { return grid_; }
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showView();

  RaceRef race_;
  Settings& settings_;
  NewsView view_;
  QTableWidget* grid_ = nullptr;
  std::array<QLabel*, 6> panels_{};
};

}  // namespace sv
