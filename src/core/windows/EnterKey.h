#pragma once
// Return and Enter on a list do what a double click does, so the lists can be
// worked from the keyboard: move with the arrow keys, open with Enter.
#include <QObject>
#include <functional>

class QAbstractItemView;

namespace sv {

class EnterKey : public QObject {
 public:
  // The handler runs for Return and Enter pressed on the view (not for
  // Alt+Return and the like); the filter is owned by the view.
  static void install(QAbstractItemView* view, std::function<void()> onEnter);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnterKey(QAbstractItemView* view, std::function<void()> onEnter);
  std::function<void()> onEnter_;
};

}  // namespace sv
