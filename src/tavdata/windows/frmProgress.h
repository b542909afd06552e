#pragma once
// The small progress window of long operations: a bar and "読込み中".
#include <QDialog>

class QProgressBar;

namespace sv {

class frmProgress : public QDialog {
  Q_OBJECT
 public:
  // Placed 50 twips below the top and 350 twips right of the left edge of
  // the owner (the main window); range 0..100, value 0.
  explicit frmProgress(QWidget* owner);

  void setMaximum(int maximum);
  void setValue(int value);
  QProgressBar* bar() const { return bar_; }

 private:
  QProgressBar* bar_ = nullptr;
};

}  // namespace sv
