#include "table/main_form.h"

#include "table/hand_start.h"

#include <stdexcept>
#include <string>

#include <memory>

namespace {
std::unique_ptr<MainFormWindow> g_main_form;
}

MainFormWindow::MainFormWindow() {
  ApplyTableDesign();
  Pic2.SetVisible(false);
  Sysmsg.Load(1).SetVisible(true);
  Timer_ani.OnTimer = Timer_ani_Timer;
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

platform::Image& MainFormWindow::RecordImage(int i) {
  platform::Image* const images[6] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6};
  if (i < 1 || i > 6) throw std::out_of_range("record image " + std::to_string(i));
  return *images[i - 1];
}
