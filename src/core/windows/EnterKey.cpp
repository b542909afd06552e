#include "core/windows/EnterKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace sv {

EnterKey::EnterKey(QAbstractItemView* view, std::function<void()> onEnter)
    : QObject(view), onEnter_(std::move(onEnter)) {}

void EnterKey::install(QAbstractItemView* view, std::function<void()> onEnter) {
  view->installEventFilter(new EnterKey(view, std::move(onEnter)));
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
  if (!enter || others != Qt::NoModifier) return QObject::eventFilter(watched, event);
  onEnter_();
  return true;
}

}  // namespace sv
