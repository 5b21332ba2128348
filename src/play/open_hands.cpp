/*
 * Records the codes that each opponent lays open and, once none of the three opponents holds a
 * concealed tile, redraws every hand face up. ShowOtherHand loads the lying sizes, and Record
 * writes the codes into g_revealed and into the opponent's slots. The relay functions then sort,
 * face and resize each row at those sizes. The exchange record on the table window is emptied
 * after every opponent message.
 */
#include "play/open_hands.h"

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "play/pool.h"
#include "table/main_form.h"

namespace {

constexpr int kRows = 14;  // rows searched for the first free one

void SetOpenSizes() {
  const double sizes[4][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};
  for (size_t r = 0; r < 4; ++r) {
    g_tile_w[r] = ScaleRound(sizes[r][0] * g_scale_x);
    g_tile_h[r] = ScaleRound(sizes[r][1] * g_scale_y);
  }
}

// The number of laid-open codes of opponent r (1-3): its first free row, 14 when none is.
int OpenRows(int r) {
  const auto& column = g_revealed[size_t(r - 1)];
  for (int i = 0; i < kRows; ++i)
    if (column[size_t(i)] == 0) return i;
  return kRows;
}

void Record(int r, const std::array<int16_t, 4>& codes) {
  auto& c = custom[size_t(r)];
  int i = OpenRows(r);
  // Example: an opponent with two concealed tiles and nothing recorded yet stores codes[3] in row
  // 0 at slot firstConcealed and codes[2] in row 1 at the next slot, then stops because its count
  // has reached 0.
  for (int k = 0; k < 4 && c.concealedCount > 0; ++k, ++i) {
    const int slot = c.firstConcealed + i;
    if (i >= 18 || !pool::InHand(slot)) {
      platform::LogWarning("mj.play", "laid-open tile of seat " + std::to_string(r) + " past slot 17 dropped");
      break;
    }
    g_revealed[size_t(r - 1)][size_t(i)] = codes[size_t(3 - k)];
    c.tiles[size_t(slot)].code = codes[size_t(3 - k)];
    --c.concealedCount;
  }
}

void RelayOwnHand() {
  auto& c = custom[0];
  // In watch mode the own hand is sorted and resized to the open size that SetOpenSizes left in
  // the table; otherwise only its faces change.
  if (g_watch_flg) {
    SortAndDrawHand(0, c.concealedCount);
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
      pool::Size(c.tiles[size_t(k)].image, g_tile_w[0], g_tile_h[0]);
    return;
  }
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    ShowTileImage(c.tiles[size_t(k)].image, SeatFace(0, c.tiles[size_t(k)].code));
}

// An opponent's laid-open tiles, sorted and face up at the lying size of its side. A winner's
// last tile stays last, face up, unsorted. The run never reaches past slot 17.
void RelayOpponent(int s) {
  auto& c = custom[size_t(s)];
  int n = OpenRows(s);
  if (c.firstConcealed + n > kHandSlots) n = std::max(0, kHandSlots - c.firstConcealed);
  // The winner's last slot holds its winning tile, so only the n - 1 slots before it are sorted.
  if (g_won[size_t(s)] == 1 && n > 0) {
    const auto& last = c.tiles[size_t(c.firstConcealed + n - 1)];
    ShowTileImage(last.image, SeatFace(s, last.code));
    SortAndDrawHand(s, n - 1);
  } else {
    SortAndDrawHand(s, n);
  }
  for (int k = c.firstConcealed; k < c.firstConcealed + n; ++k)
    pool::Size(c.tiles[size_t(k)].image, g_tile_w[size_t(s)], g_tile_h[size_t(s)]);
}

void EmptyExchangeRecord() {
  auto& w = MainForm();
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetPicture(platform::Picture());
  w.Label1.SetCaption("");
  w.Label2.SetCaption("");
}

}  // namespace

void ShowOtherHand(uint8_t seat, const std::array<int16_t, 4>& codes) {
  const int r = RelativeSeat(seat);
  // The sizes are loaded even for the own seat, before the early return.
  SetOpenSizes();
  if (r == 0) return;
  Record(r, codes);
  // Codes arrive a few at a time; the hands are re-laid only after the last opponent is fully
  // open.
  if (custom[1].concealedCount == 0 && custom[2].concealedCount == 0 && custom[3].concealedCount == 0) {
    RelayOwnHand();
    for (int s = 1; s <= 3; ++s) RelayOpponent(s);
  }
  EmptyExchangeRecord();
}
