#include "core/windows/WindowPosition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/windows/Twips.h"

namespace sv {

void moveToStoredPosition(QWidget* window, int topTwips, int leftTwips) {
  QPoint at(twips(std::max(leftTwips, 0)), twips(std::max(topTwips, 0)));
  // A position stored on a larger screen, or on a second one that is gone:
  // the window opens on the primary screen instead of out of reach.
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!QGuiApplication::screenAt(at) && primary) {
    const QRect room = primary->availableGeometry();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window->width() + 1)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window->height() + 1)));
  }
  window->move(at);
}

void storeWindowPosition(const QWidget* window, int& topTwips, int& leftTwips) {
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return;
  const QPoint at = window->pos();
  topTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.y()))));
  leftTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.x()))));
}

}  // namespace sv
