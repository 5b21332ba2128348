// The table client's program: starts Qt, opens the table window, runs until it closes.
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "core/globals.h"
#include "platform/controls.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ResetGlobals();

  platform::Form table;
  table.SetCaption("Zelvara麻将");
  table.SetBackColor(platform::RGB(0, 96, 48));
  table.Move(0, 0, 1024, 768);
  table.OnUnload = [] { QApplication::quit(); };
  table.Show();

  // MJ_SCREENSHOT=file.png [MJ_SCREENSHOT_MS=n]: save the table window after n ms and end.
  if (const char* shot = std::getenv("MJ_SCREENSHOT")) {
    const char* ms = std::getenv("MJ_SCREENSHOT_MS");
    QTimer::singleShot(ms ? std::atoi(ms) : 1000, [&table, shot] {
      table.Snapshot().SavePng(shot);
      QApplication::quit();
    });
  }
  return app.exec();
}
