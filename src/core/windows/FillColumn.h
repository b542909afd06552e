#pragma once
// A list whose spare width goes to one chosen column (a name column) rather
// than to the last one: the other columns keep their widths, the chosen one
// takes what is left and never less than its contents or its starting width.
#include <QObject>

class QTreeView;

namespace sv {

class FillColumn : public QObject {
 public:
  // Installs itself on view (and is owned by it); the column's current width
  // is its least width.
  FillColumn(QTreeView* view, int column);

  // Fits the column again, e.g. after the rows were replaced.
  void refit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeView* view_;
  int column_;
  int least_;
  bool fitting_ = false;
};

}  // namespace sv
