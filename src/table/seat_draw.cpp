// The seat-wind draw and the compass, shown once the four players of a table are seated.
#include <cmath>

#include "core/globals.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "media/sound.h"
#include "platform/clock.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/tile_pool.h"

namespace {
// Face 147 - s is the wind tile of own seat index s: 北, 西, 南, 東 for seats 0-3.
constexpr int kOwnBack = 7;
constexpr int kNorthFace = 147;
}  // namespace

// Four standing backs in the middle of the table, one turned to the own wind after half a
// second, all gone after another half. Both pauses block: nothing else runs meanwhile.
void ShowSeatDraw(int16_t seatIndex) {
  auto& w = MainForm();
  if (g_sound_flg) PlayWave(g_sound_files[3], 0);
  const double tw = g_tile_w[0], th = g_tile_h[0];
  const double left = w.Pic1.Width() / 2 - 2 * tw;
  const double top = std::nearbyint(w.Pic1.Height() / 2 - th);
  for (int i = 0; i < 4; ++i) {
    w.MJ_Image[i].Move(left + i * tw, top, tw, th);
    ShowTileImage(i, kOwnBack);
  }
  SleepSeconds(0.5f);
  RandomizeTimer();
  const int k = int(platform::Rnd() * 4);
  ShowTileImage(k, kNorthFace - (seatIndex & 3));
  SleepSeconds(0.5f);
  for (int i = 0; i < 4; ++i) w.MJ_Image[i].SetVisible(false);
}

// The compass keeps its visibility; a table not yet seated is shown from seat 1.
void ShowCompass() {
  if (custom[0].seat == 0) custom[0].seat = 1;
  media::LoadResPic(g_compass_pics[BitToIndex(custom[0].seat) & 3], "GIF", MainForm().ZhiNan);
}
