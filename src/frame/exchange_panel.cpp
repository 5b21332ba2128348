#include "frame/exchange_panel.h"

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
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

void FillExchangeRecord(const std::array<uint8_t, 3>& received, const std::array<uint8_t, 3>& given, int r, int die) {
  auto& w = MainForm();
  for (int i = 0; i < 6; ++i) {
    const int face = LargeFace(i < 3 ? received[size_t(i)] : given[size_t(i - 3)]);
    if (face < 0) w.RecordImage(i + 1).SetPicture(platform::Picture());
    else media::LoadResPic(201 + face, "GIF", w.RecordImage(i + 1));
  }
  r &= 3;
  w.Label1.SetCaption(Detail[size_t(r)].username);
  const bool even = die == 2 || die == 4 || die == 6;
  w.Label2.SetCaption(Detail[size_t(even ? (r + 2) & 3 : r)].username);
}
