#include "play/receive_tiles.h"

#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/small_routines.h"
#include "platform/log.h"
#include "play/discard_display.h"
#include "play/hand_slots.h"
#include "play/wall_take.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace {

platform::Image& Tile(int image) { return MainForm().MJ_Image[image]; }

bool DealRunning() { return g_deal_stage <= 0; }

// Slot k of relative seat r can take a tile; a hand never holds more than 18 slots.
bool SlotFree(int r, int k) {
  if (k >= 0 && k < kHandSlots) return true;
  platform::LogWarning("mj.play", "tile for seat " + std::to_string(r) + " past slot 17 dropped");
  return false;
}

// The own row back in line before a draw: a set-apart tile and a tile raised by the mouse return
// to their slots.
void RealignOwnRow(int end) {
  const auto& c = custom[0];
  for (int i = c.firstConcealed; i < end; ++i) {
    const int image = c.tiles[size_t(i)].image;
    if (IsTileImage(image)) Tile(image).Move(c.handX + i * g_tile_w[0], c.handY);
  }
}

// The own hand turned face down for a second when it is complete, then shown sorted.
void TurnOverOwnHand() {
  const auto& c = custom[0];
  for (int i = c.firstConcealed; i < c.firstConcealed + c.concealedCount && i < kHandSlots; ++i)
    ShowTileImage(c.tiles[size_t(i)].image, StandingBack(0));
  SleepSeconds(1.0f);
  SortAndDrawHand(0, c.concealedCount);
}

void OwnSingleTile(int k, int code) {
  auto& c = custom[0];
  if (!DealRunning()) RealignOwnRow(k);
  if (!g_draw_head) SortAndDrawHand(0, c.concealedCount - 1);  // the old tiles, before the replacement
  const bool fromTail = !g_draw_head;
  const int16_t image = fromTail ? TakeFromTail() : TakeFromHead();
  auto& slot = c.tiles[size_t(k)];
  slot.code = int16_t(code);
  slot.state = 1;
  slot.image = image;
  slot.hidden = 0;
  g_drawn_tile = int16_t(code);
  ShowTileImage(image, LargeFace(code));
  double left = c.handX + k * g_tile_w[0];
  // A drawn tile stands apart once the deal is over; a replacement always does.
  if (fromTail || !DealRunning()) left += g_tile_w[0] / 2.0;
  Tile(image).Move(left, c.handY, g_tile_w[0], g_tile_h[0]);
  if (DealRunning() && (c.concealedCount == 14 || (c.concealedCount == 13 && !c.banker))) TurnOverOwnHand();
}

// A deal pass: four consecutive wall pictures, face up in the own row.
void OwnDealPass(int k, int count, const std::array<int16_t, 4>& codes) {
  auto& c = custom[0];
  for (int j = 0; j < count; ++j, ++k) {
    auto& slot = c.tiles[size_t(k)];
    slot.code = int16_t(codes[size_t(j)] & 0xFF);
    slot.state = 1;
    slot.image = g_wall_head;
    slot.hidden = 0;
    ShowTileImage(g_wall_head, LargeFace(slot.code));
    Tile(g_wall_head).Move(c.handX + k * g_tile_w[0], c.handY, g_tile_w[0], g_tile_h[0]);
    g_wall_head = int16_t((g_wall_head + 1) % kTilePool);
  }
}

void PlaceOtherTile(int r, int k, int16_t image, bool apart) {
  double left = HandLeft(r, k), top = HandTop(r, k);
  if (apart) SetApart(r, left, top);
  Tile(image).Move(left, top, g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
  ShowTileImage(image, StandingBack(r));
  LayerHandTile(r, image);
  auto& slot = custom[size_t(r)].tiles[size_t(k)];
  slot.image = image;
  slot.state = 1;
}

void OtherTiles(int r, int k, int count) {
  auto& c = custom[size_t(r)];
  if (count == 1 && !g_draw_head) {
    PlaceOtherTile(r, k, TakeFromTail(), true);
    return;
  }
  for (int j = 0; j < count; ++j, ++k) {
    // The banker's fourteenth tile stands apart during the deal, every drawn tile after it.
    const bool apart = count == 1 && (!DealRunning() || c.concealedCount == 14);
    PlaceOtherTile(r, k, TakeFromHead(), apart);
  }
}

}  // namespace

void ReceiveTiles(uint8_t seat, int count, const std::array<int16_t, 4>& codes) {
  if (!g_hu_taken && g_last_image != -1 && count == 1) WaitSeconds(0.15f);
  LayLastDiscard();
  g_hu_taken = kFalse;

  const int r = RelativeSeat(seat);
  SetStandingSizes();
  g_drawn_tile = 0;
  auto& c = custom[size_t(r)];
  const int k = c.firstConcealed + c.concealedCount;
  int placed = count;
  while (placed > 0 && !SlotFree(r, k + placed - 1)) --placed;
  if (placed > 0) {
    c.concealedCount = int16_t(c.concealedCount + placed);
    if (r == 0 && count == 1) OwnSingleTile(k, codes[3] & 0xFF);
    else if (r == 0) OwnDealPass(k, placed, codes);
    else OtherTiles(r, k, placed);
  }

  if (count == 1 && ++g_single_deals == 5) g_deal_stage = 1;
  auto& w = MainForm();
  for (int i = 0; i <= 2; ++i) w.Speak[i].ZOrder(0);
  w.Words.ZOrder(0);
  g_draw_head = kTrue;
}
