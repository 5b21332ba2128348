// The yardstick of the start-up benchmark: a bare Qt widget program that starts, shows one window
// and quits from its first pass of the event loop. Whatever the client takes beyond this is its
// own.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(1040, 796);
  window.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
