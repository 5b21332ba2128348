// The watched table's deal and draws: every tile comes face down from the wall head.
#include <array>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "watch/watch_services.h"

namespace {

// Places the wall head's picture into slot k of relative seat r as a standing back, counts it and
// moves the head on. A slot past the hand's last takes no tile: the count stays as it was, so
// that no later tile is written over a meld.
bool Place(int r, int k, int16_t code, bool keepCode) {
  auto& c = custom[size_t(r)];
  if (k < 0 || k >= kHandSlots) {
    platform::LogWarning("mj.watch", "a tile for seat " + std::to_string(r) + " past its last slot; left out");
    return false;
  }
  const int i = g_wall_head;
  auto& pic = MainForm().MJ_Image[i];
  pic.SetWidth(g_tile_w[size_t(r)]);
  pic.SetHeight(g_tile_h[size_t(r)]);
  ShowTileImage(i, StandingBack(r));
  pic.Move(HandLeft(r, k), HandTop(r, k));
  LayerHandTile(r, i);
  auto& slot = c.tiles[size_t(k)];
  slot.state = 1;
  slot.image = int16_t(i);
  if (keepCode) slot.code = int16_t(code & 0xFF);
  ++c.concealedCount;
  g_wall_head = int16_t((g_wall_head + 1) % kTilePool);
  return true;
}

// Closes the watched hand up from its origin: a tile drawn before stood half a tile apart.
void CloseUpWatchedHand(int count) {
  const auto& c = custom[0];
  for (int k = c.firstConcealed; k < c.firstConcealed + count && k < kHandSlots; ++k) {
    const int image = c.tiles[size_t(k)].image;
    if (IsTileImage(image)) MainForm().MJ_Image[image].Move(HandLeft(0, k), HandTop(0, k));
  }
}

}  // namespace

void ShowWatchedDraw(uint8_t seat, int count, const std::array<int16_t, 4>& codes) {
  SetStandingSizes();
  const int r = RelativeSeat(seat);
  auto& c = custom[size_t(r)];
  const int k = c.firstConcealed + c.concealedCount;
  if (r == 0 && count != 1) {
    for (int j = 0; j < 4; ++j) Place(0, k + j, codes[size_t(j)], true);
  } else if (r == 0) {
    if (g_deal_stage > 0) CloseUpWatchedHand(c.concealedCount);
    if (Place(0, k, codes[3], true) && (!g_draw_head || g_deal_stage > 0)) {
      auto& pic = MainForm().MJ_Image[c.tiles[size_t(k)].image];
      pic.SetLeft(pic.Left() + g_tile_w[0] / 2.0);
    }
  } else {
    const int n = count == 1 ? 1 : 4;
    for (int j = 0; j < n; ++j) Place(r, k + j, 0, false);
    if (r == 1) {
      // The watched seat's second set-aside stack lies over the left column's lowest tiles.
      for (int i = 0; i < custom[0].snapCountB && i < 4; ++i) {
        const int image = g_snap_images[0][size_t(4 + i)];
        if (IsTileImage(image)) MainForm().MJ_Image[image].ZOrder(0);
      }
    }
  }
  g_draw_head = kTrue;
}
