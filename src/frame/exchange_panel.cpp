#include "frame/exchange_panel.h"

#include "core/globals.h"
#include "table/main_form.h"

namespace {
void HidePanel(MainFormWindow& w) {
  w.Image_kuang.SetVisible(false);
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetVisible(false);
  w.Label1.SetVisible(false);
  w.Label2.SetVisible(false);
}
}  // namespace

// The frame's visibility is the panel's open state. The close spot Image7 lies on the frame and
// is left as it is.
void Image_xinxi_Click() {
  auto& w = MainForm();
  if (w.Image_kuang.Visible()) {
    HidePanel(w);
    return;
  }
  w.Image_kuang.SetVisible(true);
  w.Image_kuang.ZOrder(0);
  for (int i = 1; i <= 6; ++i) {
    auto& tile = w.RecordImage(i);
    tile.SetVisible(true);
    tile.SetWidth(41 * g_scale_x);
    tile.SetHeight(57 * g_scale_y);
  }
  w.Label1.SetVisible(true);
  w.Label2.SetVisible(true);
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).ZOrder(0);
  w.Image7.ZOrder(0);
  w.Label1.ZOrder(0);
  w.Label2.ZOrder(0);
}

void Image7_Click() { HidePanel(MainForm()); }
