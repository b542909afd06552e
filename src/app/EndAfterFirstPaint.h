#pragma once
// For the start-up benchmark: ends the process right after the first paint
// of the window named by its class (the main window), before anything else
// happens (no settings are saved). Used when SORVANTA_END_AFTER_FIRST_PAINT is set.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace sv {

class EndAfterFirstPaint : public QObject {
 public:
  explicit EndAfterFirstPaint(const char* windowClass) : windowClass_(windowClass) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_ && watched->inherits(windowClass_)) {
      seen_ = true;
      QTimer::singleShot(0, [] {  // after the paint has been done
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const char* windowClass_;
  bool seen_ = false;
};

}  // namespace sv
