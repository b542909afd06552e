#include "core/windows/WindowPosition.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/windows/Twips.h"

namespace sv {

void moveToStoredPosition(QWidget* window, int topTwips, int leftTwips) {
  window->move(twips(std::max(leftTwips, 0)), twips(std::max(topTwips, 0)));
}

void storeWindowPosition(const QWidget* window, int& topTwips, int& leftTwips) {
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return;
  const QPoint at = window->pos();
  topTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.y()))));
  leftTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.x()))));
}

}  // namespace sv
