/*
 * Converts between twips and pixels using the primary screen's logical DPI, falling back to 96. It
 * also places widgets by twips rectangles.
 */
#include "core/windows/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace sv {

double logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  // Guards against a screen reporting zero or negative DPI.
  return dpi > 0 ? dpi : 96.0;
}

int twips(int value) {
  // Rounded to the nearest pixel: at 96 DPI, 1440 twips → 96 px and 15 twips → 1 px.
  return static_cast<int>(std::lround(value * logicalDpi() / 1440.0));
}

QSize twipsSize(int width, int height) {
  return {twips(width), twips(height)};
}

QRect twipsRect(int left, int top, int width, int height) {
  return {twips(left), twips(top), twips(width), twips(height)};
}

double pixelsToTwips(int pixels) {
  // Unrounded inverse: at 96 DPI, 1 px → 15 twips.
  return pixels * 1440.0 / logicalDpi();
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace sv
