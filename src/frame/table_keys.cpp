// Stand-ins until the window frame's hot keys and seat-change ticker are built.
#include "frame/table_keys.h"

#include "core/globals.h"
#include "frame/web_box.h"
#include "table/main_form.h"

namespace {
constexpr int kF1 = 112;
}

void Pic1_KeyDown(int keyCode, int) {
  if (keyCode != kF1) return;
  // Autoplay answers every later decision by the timeout after one second.
  g_autoplay_flg = kTrue;
  g_turn_secs = 0;
}

void StartSeatChangeNotice() {
  auto& w = MainForm();
  w.ImgShuffle.SetVisible(true);
  w.ImgShuffle.ZOrder(0);
  w.LblShuffle.SetVisible(true);
  w.LblShuffle.ZOrder(0);
  ShowSeatChangeWebBox();
  g_seat_change_flg = kFalse;
  g_seat_change_wait = kTrue;
}
