/*
 * Holds the single table window, which is created on the first MainForm() or LoadMainForm() call
 * through a lazy window registered as "MainForm" and removed by UnloadMainForm. The constructor
 * applies the design and ties Timer_ani to the countdown step.
 */
#include "table/main_form.h"

#include "table/hand_start.h"

#include <stdexcept>
#include <string>

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<MainFormWindow> main_form("MainForm", kRankTableWindow);
}

MainFormWindow::MainFormWindow() {
  ApplyTableDesign();
  Pic2.SetVisible(false);
  Sysmsg.Load(1).SetVisible(true);
  Timer_ani.OnTimer = Timer_ani_Timer;
  ucAni_BBQS[0].SetVisible(false);
}

MatchPanels& MainFormWindow::match() {
  // Built on the first call from the two match panel boxes; later calls reuse it.
  if (!match_) match_ = std::make_unique<MatchPanels>(Pic_matchDetail, Pic_sortDetail);
  return *match_;
}

MainFormWindow& MainForm() { return main_form(); }
bool MainFormLoaded() { return main_form.Loaded(); }
void LoadMainForm() { main_form(); }
void UnloadMainForm() { main_form.Unload(); }

void CentreOverTable(platform::Form& form) {
  const platform::Form& table = MainForm().form;
  form.Move(table.Left() + (table.Width() - form.Width()) / 2, table.Top() + (table.Height() - form.Height()) / 2);
}

platform::Image& MainFormWindow::RecordImage(int i) {
  platform::Image* const images[6] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6};
  // Numbers 1-6 map to Image1-Image6, so RecordImage(4) returns Image4; any other number throws.
  if (i < 1 || i > 6) throw std::out_of_range("record image " + std::to_string(i));
  return *images[i - 1];
}
