/*
 * Event filter on a list view that runs a callback for a chosen set of keys pressed without
 * modifiers. Install and installKey create the filter parented to the view. Any other event passes
 * on to the view.
 */
#include "core/windows/EnterKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <algorithm>

namespace sv {

EnterKey::EnterKey(QAbstractItemView* view, std::vector<int> keys, std::function<void()> onEnter)
    : QObject(view), keys_(std::move(keys)), onEnter_(std::move(onEnter)) {}

void EnterKey::install(QAbstractItemView* view, std::function<void()> onEnter) {
  view->installEventFilter(new EnterKey(view, {Qt::Key_Return, Qt::Key_Enter}, std::move(onEnter)));
}

void EnterKey::installKey(QAbstractItemView* view, int key, std::function<void()> onKey) {
  view->installEventFilter(new EnterKey(view, {key}, std::move(onKey)));
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = std::find(keys_.begin(), keys_.end(), key->key()) != keys_.end();
  // The keypad Enter carries KeypadModifier, so it is masked off; otherwise that key would never
  // count as unmodified.
  const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
  if (!enter || others != Qt::NoModifier) return QObject::eventFilter(watched, event);
  onEnter_();
  // Returning true consumes the key, so the view does not also act on it.
  return true;
}

}  // namespace sv
