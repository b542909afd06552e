#pragma once
// The results window: payouts, runners in finishing order, the commentary and
// the race's identity, conditions and lap times for the race it was opened
// with. It keeps its own copy of that race and its own field size; it never
// changes the open race's state.
#include <QMainWindow>
#include <array>

#include "core/Settings.h"
#include "results/ResultView.h"
#include "tavdata/RaceRef.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace sv {

class frmSei : public QMainWindow {
  Q_OBJECT
 public:
  // Reads the result of the race from the result folder (settings Dir[DirSlot::Sei])
  // and places the window at the stored position.
  frmSei(RaceRef race, Settings& settings, QWidget* parent = nullptr);

  const RaceRef& race() const { return race_; }
  const ResultView& view() const { return view_; }
  QTableWidget* payoutGrid() const { return payouts_; }
  QTableWidget* runnerGrid() const { return runners_; }
  QLineEdit* commentaryBox() const { return commentary_; }
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }

  // Sorts the runner rows ascending on a column (a press on its title).
  void sortRunners(int column);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fill();
  void showPayouts();
  void showRunners();

  RaceRef race_;
  Settings& settings_;
  ResultView view_;
  QLineEdit* commentary_ = nullptr;
  QTableWidget* payouts_ = nullptr;
  QTableWidget* runners_ = nullptr;
  std::array<QLabel*, 5> panels_{};
};

}  // namespace sv
