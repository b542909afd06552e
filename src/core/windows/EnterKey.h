#pragma once
// Return and Enter on a list do what a double click does, so the lists can be
// worked from the keyboard: move with the arrow keys, open with Enter. Other
// keys of a list (Delete on the bet list) go through the same filter.
#include <QObject>
#include <functional>
#include <vector>

class QAbstractItemView;

namespace sv {

class EnterKey : public QObject {
 public:
  // The handler runs for Return and Enter pressed on the view (not for
  // Alt+Return and the like); the filter is owned by the view.
  static void install(QAbstractItemView* view, std::function<void()> onEnter);
  // The same for one other key (a Qt::Key), pressed without modifiers.
  static void installKey(QAbstractItemView* view, int key, std::function<void()> onKey);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnterKey(QAbstractItemView* view, std::vector<int> keys, std::function<void()> onEnter);
  std::vector<int> keys_;
  std::function<void()> onEnter_;
};

}  // namespace sv
