#include "core/windows/FramedButtons.h"

#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace sv {

void useGreyButtonPalette(QWidget* window) {
  QPalette p = window->palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  // Disabled captions in a grey that stands apart from both the window and the buttons.
  for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  window->setPalette(p);
  window->setAutoFillBackground(true);
}

void frameToolBarButtons(QWidget* window) {
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
      // The toolbar's own overflow arrow keeps its flat look.
      if (button->objectName() == QLatin1String("qt_toolbar_ext_button")) continue;
      button->setAutoRaise(false);
    }
  }
}

}  // namespace sv
