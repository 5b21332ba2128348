// The table client's program: starts Qt, runs the table window's start-up, runs until it ends.
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "connection/startup.h"
#include "core/globals.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/web_browser.h"
#include "table/main_form.h"
#include "table_shots.h"

int main(int argc, char** argv) {
  // Without a display Qt would abort in the application object's constructor.
  if (!platform::DisplayNamed()) return platform::kExitNoDisplay;
  platform::PrepareWebEngine();
  QApplication app(argc, argv);
  platform::DisplayOpened();
  ResetGlobals();
  platform::SetCommandLineFromArgs(argc, argv);

  Form_Load();
  MainForm().form.OnUnload = [] { Form_Unload(); };

  // MJ_SCREENSHOT=file.png [MJ_SCREENSHOT_MS=n]: save the table window after n ms and end.
  if (const char* shot = std::getenv("MJ_SCREENSHOT")) {
    const char* ms = std::getenv("MJ_SCREENSHOT_MS");
    QTimer::singleShot(ms ? std::atoi(ms) : 1000, [shot] {
      MainForm().form.Snapshot().SavePng(shot);
      QApplication::quit();
    });
  }
  // MJ_SHOTS=folder: the main job's pictures of the table mid-hand and at the settlement.
  if (const char* dir = std::getenv("MJ_SHOTS")) WatchTableShots(dir);
  return app.exec();
}
