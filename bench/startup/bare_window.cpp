// The yardsticks of the start-up benchmark, started the same way as the
// application and ending right after their first paint: a bare Qt window, or
// with --japanese-line the same window showing one line of Japanese text in
// the application's font (the font set-up any window with text pays).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "app/EndAfterFirstPaint.h"

int main(int argc, char** argv) {
  const bool japaneseLine = argc > 1 && std::strcmp(argv[1], "--japanese-line") == 0;
  QApplication app(argc, argv);
  if (japaneseLine) QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
  QWidget window;
  window.resize(800, 600);
  if (japaneseLine) (new QLabel(QStringLiteral("開催日 2002年01月05日 中山 京都"), &window))->move(8, 8);
  sv::EndAfterFirstPaint filter("QWidget");
  window.installEventFilter(&filter);
  window.show();
  return app.exec();
}
