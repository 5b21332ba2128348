/*
 * Sorts and redraws each seat's row of hand slots and computes where the row's pictures stand.
 * RunOf turns a seat and a count into a clamped slot range, SortRun reorders the codes in that
 * range, and the draw functions then repaint each slot's own picture. The position functions read
 * g_tile_w/g_tile_h together with the seat's handX/handY, so SetStandingSizes must run before
 * them.
 */
#include "play/hand_slots.h"

#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace {

// Slots first..last of the seat's concealed run, cut at slot 17; empty (last < first) for count 0.
std::pair<int, int> RunOf(int seat, int count) {
  // A firstConcealed outside 0..kHandSlots is pulled into range; with count 0, last is first - 1
  // and every loop over the run does nothing.
  const int first = std::clamp<int>(custom[size_t(seat)].firstConcealed, 0, kHandSlots);
  int last = first + count - 1;
  // Example: first 6 and count 13 give last 18, which is cut to 17 and logged.
  if (last >= kHandSlots) {
    platform::LogWarning("mj.play", "hand run of seat " + std::to_string(seat) + " cut at slot 17");
    last = kHandSlots - 1;
  }
  return {first, last};
}

// Dots first, then characters, bamboo, honours; ranks ascending within a suit. Only codes move.
void SortRun(TableSeat& c, int first, int last) {
  // An exchange sort: each pair i < j is compared and swapped at once. A lower suit value in slot
  // i is swapped away, so higher suit values come first; within one suit, ranks 5 then 2 become 2
  // then 5.
  for (int i = first; i < last; ++i) {
    for (int j = i + 1; j <= last; ++j) {
      auto& a = c.tiles[size_t(i)];
      auto& b = c.tiles[size_t(j)];
      const int si = TileSuit(a.code), sj = TileSuit(b.code);
      if (si < sj || (si == sj && TileRank(a.code) > TileRank(b.code))) std::swap(a.code, b.code);
    }
  }
}

bool ValidSeat(int seat) { return seat >= 0 && seat <= 3; }

}  // namespace

void SortAndDrawHand(int seat, int count) {
  if (!ValidSeat(seat)) return;
  auto& c = custom[size_t(seat)];
  const auto [first, last] = RunOf(seat, count);
  SortRun(c, first, last);
  for (int k = first; k <= last; ++k) {
    const auto& slot = c.tiles[size_t(k)];
    ShowTileImage(slot.image, seat == 0 ? LargeFace(slot.code) : SeatFace(seat, slot.code));
  }
}

void SortAndDrawHandMarked(int seat, int count, bool highlight) {
  if (seat != 0) return;
  auto& c = custom[0];
  const auto [first, last] = RunOf(0, count);
  SortRun(c, first, last);
  auto& pool = MainForm().MJ_Image;
  for (int k = first; k <= last; ++k) {
    const auto& slot = c.tiles[size_t(k)];
    // Setting the top to handY also lowers a tile that the hover raised.
    if (!IsTileImage(slot.image)) continue;
    auto& pic = pool[slot.image];
    if (slot.hidden) pic.SetVisible(false);
    else {
      ShowTileImage(slot.image, LargeFace(slot.code));
      pic.SetVisible(true);
    }
    pic.SetTop(c.handY);
  }
  for (int k = first; k <= last; ++k) c.tiles[size_t(k)].mark = 0;
  if (!highlight) return;
  for (int16_t received : g_exch_recv) {
    for (int k = first; k <= last; ++k) {
      auto& slot = c.tiles[size_t(k)];
      // Each received code claims the first unmarked slot holding it, so two received tiles of one
      // code mark two different slots; the highlighted picture loads only when ReceivedPicture is
      // positive.
      if (slot.mark != 0 || slot.code != received) continue;
      if (IsTileImage(slot.image) && ReceivedPicture(slot.code) > 0)
        media::LoadResPic(ReceivedPicture(slot.code), "GIF", pool[slot.image]);
      slot.mark = 1;
      break;
    }
  }
}

int OwnHandImagePos(int image) {
  const auto& c = custom[0];
  const int first = std::max<int>(c.firstConcealed, 0);
  // The scan ends at the end of the concealed run or of the slot array, whichever comes first.
  const int end = std::min<int>(first + c.concealedCount, kHandSlots);
  for (int k = first; k < end; ++k)
    if (c.tiles[size_t(k)].image == image) return k;
  return -1;
}

bool IsOwnHandImage(int image) { return OwnHandImagePos(image) >= 0; }

std::string TileName(int rank, int suitBit) {
  switch (suitBit) {
    case 2: return std::to_string(rank) + "条";
    case 4: return std::to_string(rank) + "万";
    case 8: return std::to_string(rank) + "筒";
    default: return "";
  }
}

void SetStandingSizes() {
  const double X = g_scale_x, Y = g_scale_y;
  const double sizes[4][2] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
  for (size_t r = 0; r < 4; ++r) {
    // Example: at scale 1.5 the own row becomes 72 x 117.
    g_tile_w[r] = ScaleRound(sizes[r][0] * X);
    g_tile_h[r] = ScaleRound(sizes[r][1] * Y);
  }
}

double HandLeft(int r, int k) {
  const auto& c = custom[size_t(r)];
  switch (r) {
    // The own and opposite rows step one tile width per slot (own: handX 100, width 48, k 3 gives
    // 244); the side columns step 5 scaled pixels left per slot.
    case 0: return c.handX + k * g_tile_w[0];
    case 1: return c.handX - 5 * g_scale_x * k;
    case 2: return c.handX - k * g_tile_w[2];
    default: return c.handX - 5 * g_scale_x * (k + 1);
  }
}

double HandTop(int r, int k) {
  const auto& c = custom[size_t(r)];
  switch (r) {
    case 1: return c.handY + k * g_tile_w[1] / 2.0;
    case 3: return c.handY - (k + 1) * g_tile_w[3] / 2.0;
    default: return c.handY;
  }
}

void SetApart(int r, double& left, double& top) {
  switch (r) {
    case 0: left += g_tile_w[0] / 2.0; break;
    case 1: top += 10 * g_scale_y; break;
    case 2: left -= 10 * g_scale_x; break;
    default: top -= 10 * g_scale_y; break;
  }
}

void LayerHandTile(int r, int image) {
  if (!IsTileImage(image)) return;
  if (r == 1) MainForm().MJ_Image[image].ZOrder(0);
  else if (r == 3) MainForm().MJ_Image[image].ZOrder(1);
}
