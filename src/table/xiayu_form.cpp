#include "table/xiayu_form.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<XiaYuWindow> xiayu_window("XiaYu", kRankXiaYu);
}

XiaYuWindow::XiaYuWindow() {
  form.Move(0, 0, 300, 200);
  form.SetShowOnly(true);  // it only shows a win's lines
  auto& line = lb_xiayu[0];
  line.Move(16, 12, 268, 22);
  line.SetBackStyle(0);
  line.SetFontBold(true);
}

XiaYuWindow& XiaYu() { return xiayu_window(); }
bool XiaYuLoaded() { return xiayu_window.Loaded(); }
void UnloadXiaYu() { xiayu_window.Unload(); }
