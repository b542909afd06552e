// The yardstick of the start-up benchmark: a bare Qt window started the same
// way as the application, ending right after its first paint.
#include <QApplication>
#include <QWidget>

#include "app/EndAfterFirstPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 600);
  sv::EndAfterFirstPaint filter("QWidget");
  window.installEventFilter(&filter);
  window.show();
  return app.exec();
}
