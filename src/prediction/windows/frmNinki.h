#pragma once
// The popularity window: the axis, box and popularity tables of one race,
// the axis stepped by its first/previous/next/last buttons, the four odds
// columns marked for bets and the win/place boxes for the axis horse.
#include <QCheckBox>

#include "core/Settings.h"
#include "prediction/windows/OddsWindow.h"

namespace sv {

class frmNinki : public OddsWindow {
  Q_OBJECT
 public:
  // cardHorses: the horse number of each race card row, in the card's order.
  frmNinki(RaceOddsSources odds, std::vector<int> cardHorses, Settings& settings, BetSink* sink,
           QWidget* parent = nullptr);

  void showAxis(int axis);
  void stepAxis(AxisStep step);
  void showBox(const std::vector<int>& boxHorses);
  void showPopular();
  int addBets() override;

  NinkiKind kind() const { return kind_; }
  int axis() const { return axis_; }
  QCheckBox* winBox() const { return win_; }
  QCheckBox* placeBox() const { return place_; }

 protected:
  bool markable(int column) const override { return column >= 1 && column <= 4; }
  void closeEvent(QCloseEvent* event) override;

 private:
  void showTable(NinkiTable table, int maxRows);

  std::vector<int> cardHorses_;
  Settings& settings_;
  NinkiKind kind_ = NinkiKind::Axis;
  int axis_ = 1;
  QCheckBox* win_ = nullptr;
  QCheckBox* place_ = nullptr;
};

}  // namespace sv
