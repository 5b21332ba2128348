// The watched table's discards: the call in the discarder's voice, the tile enlarged in the
// middle for a second, then laid face up in the discarder's row.
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/small_routines.h"
#include "media/sound.h"
#include "platform/log.h"
#include "play/discard_display.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "watch/watch_services.h"

namespace {

platform::Image& Pic(int image) { return MainForm().MJ_Image[image]; }

// The voices name characters with the dots' digit and dots with the characters', in every voice
// set; the picture shows the real suit.
void CallDiscard(int r, int code) {
  if (!g_sound_flg) return;
  int digit = TileSuit(code);
  if (digit == 4) digit = 8;
  else if (digit == 8) digit = 4;
  PlayWave(VoiceFile(Detail[size_t(r)], std::to_string(digit) + std::to_string(TileRank(code)) + ".wav"), 0);
  SetWaveVolume(3000);
}

// The left and top seats' discards lie over what is around them, the watched and right seats'
// under it.
void Layer(int r, int image) { Pic(image).ZOrder(r == 1 || r == 2 ? 0 : 1); }

// The turned-up tile stays over the wall's tail whatever a discard covered.
void RaiseTurnedUpTile() {
  if (IsTileImage(g_raised_image)) Pic(g_raised_image).ZOrder(0);
}

// The seat's standing size again after its discard size; the top seat's is a pixel wider than
// its drawn tiles, as the table has always shown it.
void SetHandSizeAfterDiscard(int r) {
  static const double kSizes[4][2] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};
  g_tile_w[size_t(r)] = ScaleRound(kSizes[r][0] * g_scale_x);
  g_tile_h[size_t(r)] = ScaleRound(kSizes[r][1] * g_scale_y);
}

}  // namespace

void ShowWatchedDiscard(uint8_t seat, int16_t code, int16_t) {
  g_last_tile = code;
  const int r = RelativeSeat(seat);
  CallDiscard(r, code);
  auto& c = custom[size_t(r)];
  const int last = c.firstConcealed + c.concealedCount - 1;
  if (c.concealedCount <= 0 || last < 0 || last >= kHandSlots || !IsTileImage(c.tiles[size_t(last)].image)) {
    // Nothing of this seat's hand lies on the table: the call is all there is to show, and the
    // row and the count stay as they are.
    platform::LogWarning("mj.watch", "discard of seat " + std::to_string(r) + " with no concealed tile");
    RaiseTurnedUpTile();
    return;
  }
  g_discard_rel = uint8_t(r);
  SetDiscardSize(r);
  const int w = g_tile_w[size_t(r)], h = g_tile_h[size_t(r)];
  int face = SeatFace(r, code);
  if (face < 0) {
    platform::LogWarning("mj.watch", "discarded code " + std::to_string(code) + " is no tile; its back shows");
    face = LyingBack(r);
  }
  g_last_image = c.tiles[size_t(last)].image;
  ShowTileImage(g_last_image, face);
  auto& pic = Pic(g_last_image);
  if (g_snapshot_done) {
    const auto& table = MainForm().Pic1;
    const double bw = w * 1.2, bh = h * 1.2;
    pic.Move((table.Width() - bw) / 2, (table.Height() - bh) / 2, bw, bh);
    Layer(r, g_last_image);
    SleepSeconds(1);
  }
  pic.Move(c.discardX, c.discardY, w, h);
  Layer(r, g_last_image);
  if (r == 3) RestackRightDiscards(g_last_image);
  g_laid_discard_x = c.discardX;
  g_laid_discard_y = c.discardY;
  AdvanceDiscardPlace(r, w, h);
  SetHandSizeAfterDiscard(r);
  --c.concealedCount;
  RaiseTurnedUpTile();
}
