#pragma once
// Window and control sizes are given in twips (1/1440 inch); on screen they
// are twips x logical DPI / 1440.
#include <QRect>
#include <QSize>

class QWidget;

namespace sv {

// Logical DPI of the primary screen (96 when there is none).
double logicalDpi();
int twips(int value);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);
// Pixels back to twips (window positions are stored in twips).
double pixelsToTwips(int pixels);
// Places a child widget at a twips rectangle.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace sv
