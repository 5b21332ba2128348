/*
 * Builds a 300 by 200 window with one bold label on a clear background, made on first use by XiaYu
 * and freed by UnloadXiaYu.
 */
#include "results/xiayu_form.h"

#include <memory>

namespace {
std::unique_ptr<XiaYuWindow> g_xiayu;
}

XiaYuWindow::XiaYuWindow() {
  form.Move(0, 0, 300, 200);
  auto& line = lb_xiayu[0];
  line.Move(16, 12, 268, 22);
  line.SetBackStyle(0);
  line.SetFontBold(true);
}

XiaYuWindow& XiaYu() {
  if (!g_xiayu) g_xiayu = std::make_unique<XiaYuWindow>();
  return *g_xiayu;
}
bool XiaYuLoaded() { return g_xiayu != nullptr; }
void UnloadXiaYu() { g_xiayu.reset(); }
