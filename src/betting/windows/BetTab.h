#pragma once
// The bet tab of the main window: the bet list view, the keypad and stake
// box (購入額設定) and the two stake calculators (投資計算). The bet list
// itself belongs to the application; the tab shows it and edits it.
#include <QWidget>
#include <memory>
#include <string>

#include "betting/BetList.h"
#include "betting/BetMessage.h"
#include "betting/BetPlan.h"
#include "core/Settings.h"

class QLineEdit;
class QTreeView;

namespace sv {

class BetListModel;

// Shows a message of the bet rules with its icon.
void showBetMessage(QWidget* owner, const BetMessage& message);

class BetTab : public QWidget {
  Q_OBJECT
 public:
  // setting.Money is the stake box's stored text; the tab keeps it current.
  BetTab(BetList& list, Settings& setting, QWidget* parent = nullptr);
  ~BetTab() override;

  QTreeView* betView() const { return betView_; }
  QLineEdit* stakeBox() const { return stakeBox_; }
  BetListModel* model() const { return model_.get(); }

  void keypadDigit(int digit);  // 0..9
  void keypadClear();
  // 平均投資 (0) or 平均払戻 (1) over the checked bets; messages as the plan gives them.
  void planStakes(PlanMode mode);

 signals:
  // Rows were added to the bet list.
  void betsAdded();
  // Any change of the rows, their marks or amounts: the totals are to be rewritten.
  void betsChanged();
  // The stake box holds a new valid amount (the stake menu's captions follow it).
  void stakeChanged(const QString& stake);
  // The bet list's context menu, at a global position; only when it has rows.
  void betMenuRequested(const QPoint& globalPos);
  // Delete pressed on the bet list: the selected or checked rows are to go (行取消).
  void deleteRowsRequested();

 private:
  void buildKeypad(QWidget* frame);
  void stakeTextChanged(const QString& text);

  BetList& list_;
  Settings& setting_;
  std::unique_ptr<BetListModel> model_;
  QTreeView* betView_ = nullptr;
  QLineEdit* stakeBox_ = nullptr;
  bool adjustingStake_ = false;
};

}  // namespace sv
