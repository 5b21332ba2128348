#include "table/main_form.h"

#include <memory>

namespace {
std::unique_ptr<MainFormWindow> g_main_form;
}

MainFormWindow::MainFormWindow() {
  ApplyTableDesign();
  Pic2.SetVisible(false);
  Sysmsg.Load(1).SetVisible(true);
}

MainFormWindow& MainForm() {
  LoadMainForm();
  return *g_main_form;
}
bool MainFormLoaded() { return g_main_form != nullptr; }
void LoadMainForm() {
  if (!g_main_form) g_main_form = std::make_unique<MainFormWindow>();
}
void UnloadMainForm() { g_main_form.reset(); }
