#pragma once
// Escape closes a window that only shows something (results, horse detail,
// news, help, bet history), as its 閉じる does. Windows that hold the user's
// marks do not get it: a stray Escape would throw the marks away.
#include <QObject>

class QWidget;

namespace sv {

class EscapeCloses : public QObject {
 public:
  // A plain Escape that no control of the window took (an open list or an
  // edit keeps its own) closes the window; the filter is owned by it.
  static void install(QWidget* window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EscapeCloses(QWidget* window);
  QWidget* window_;
};

}  // namespace sv
