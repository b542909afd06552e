#include "core/windows/EscapeCloses.h"

#include <QKeyEvent>
#include <QWidget>

namespace sv {

EscapeCloses::EscapeCloses(QWidget* window) : QObject(window), window_(window) {}

void EscapeCloses::install(QWidget* window) {
  window->installEventFilter(new EscapeCloses(window));
}

bool EscapeCloses::eventFilter(QObject* watched, QEvent* event) {
  // Key presses reach the window itself only when the focused control passed them on.
  if (watched == window_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      window_->close();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sv
