// The desktop application: wiring only.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Sorvanta for TAV");
  w.show();
  return app.exec();
}
