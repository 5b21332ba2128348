/*
 * Redraws the local player's row after a chi, peng or kong. The peng, chi and both kong functions
 * lay the meld pictures at slots meldCursor - 2..meldCursor. They then move the concealed slot
 * records and their pictures, mostly through Shift, so that the standing run follows the meld.
 * Before returning they switch the size table back to 48 x 78. All of them read meldCursor,
 * firstConcealed and concealedCount but change none of these.
 */
#include "play/own_melds.h"

#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "play/pool.h"

namespace {

double Y(double v) { return v * g_scale_y; }

HandSlot& Slot(int k) { return custom[0].tiles[size_t(k)]; }
// A slot that pool::InHand rejects gives picture -1.
int ImageOf(int k) { return pool::InHand(k) ? Slot(k).image : -1; }

void SetOwnMeldSize() {
  g_tile_w[0] = ScaleRound(45 * g_scale_x);
  g_tile_h[0] = ScaleRound(60 * g_scale_y);
}
void SetOwnStandingSize() {
  g_tile_w[0] = ScaleRound(48 * g_scale_x);
  g_tile_h[0] = ScaleRound(78 * g_scale_y);
}

// Meld slot t stands one meld width (45, less the 2-pixel overlap) per slot from the origin.
void PlaceMeldTile(int t, bool resize) {
  const auto& c = custom[0];
  // Example at scale 1 with the meld size loaded: t = 2 gives handX + 3 * 43 = handX + 129.
  const double left = c.handX + (t + 1) * (g_tile_w[0] - 2 * g_scale_x);
  if (resize) pool::Move(ImageOf(t), left, c.handY, g_tile_w[0], g_tile_h[0]);
  else pool::Move(ImageOf(t), left, c.handY);
}

// The fourth tile of a kong lies on the middle tile of the three.
void LayFourthTile(int image, int middle, int code) {
  pool::Move(image, pool::Left(ImageOf(middle)), custom[0].handY - Y(18), g_tile_w[0], g_tile_h[0]);
  ShowTileImage(image, SeatFace(0, code));
  pool::Front(image);
}

// Slot k takes the record of slot from; its picture moves right by d slots (left for d < 0).
void Shift(int k, int from, int d) {
  if (!pool::InHand(k) || !pool::InHand(from)) return;
  // The whole record moves, picture included, so the picture moved next is the one that came from
  // slot from.
  Slot(k) = Slot(from);
  pool::Move(ImageOf(k), pool::Left(ImageOf(k)) + d * g_tile_w[0], pool::Top(ImageOf(k)));
}

// The three meld tiles of a chi or peng: face up, each from its value, on top.
void LayThreeFaceUp(int m, const ClaimValues& values, bool listed) {
  SetOwnMeldSize();
  for (int i = 0; i < 3; ++i) {
    const int t = m - 2 + i;
    if (!pool::InHand(t)) continue;
    PlaceMeldTile(t, true);
    ShowTileImage(ImageOf(t), SeatFace(0, values[size_t(i)]));
    pool::Front(ImageOf(t));
    if (listed) AppendOwnMeldImage(ImageOf(t));
  }
  SetOwnStandingSize();
}

}  // namespace

void SetMeldSizes() {
  const double sizes[4][2] = {{45, 60}, {45, 35}, {34, 40}, {45, 35}};
  for (size_t r = 0; r < 4; ++r) {
    g_tile_w[r] = ScaleRound(sizes[r][0] * g_scale_x);
    g_tile_h[r] = ScaleRound(sizes[r][1] * g_scale_y);
  }
}

void AppendOwnMeldImage(int image) {
  // Element 0 is the count, so at most 16 pictures fit, in elements 1..16.
  if (g_own_meld_images[0] >= 16) {
    platform::LogWarning("mj.play", "own meld list full; picture " + std::to_string(image) + " left out");
    return;
  }
  g_own_meld_images[size_t(++g_own_meld_images[0])] = int16_t(image);
}

void ShowOwnPeng(const ClaimValues& values) {
  const auto& c = custom[0];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  LayThreeFaceUp(m, values, true);
  int g = 0;
  for (int k = f; k <= f + n - 2 && k + 1 < kHandSlots; ++k) {
    // Only the low 8 bits of the codes are compared; when no pair matches, g stays 0.
    if ((Slot(k).code & 0xFF) == (values[0] & 0xFF) && (Slot(k + 1).code & 0xFF) == (values[0] & 0xFF)) {
      g = k;
      break;
    }
  }
  // The loops copy from the top down so each source slot is read before it is overwritten; the
  // first loop moves the tiles below the pair two slots up, over the pair's own slots.
  for (int k = g + 1; k >= f + 2; --k) Shift(k, k - 2, 2);
  for (int k = f + n; k >= f + 3; --k) Shift(k, k - 1, 1);
}

void ShowOwnChi(int a, int b, const ClaimValues& values) {
  const auto& c = custom[0];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  LayThreeFaceUp(m, values, false);
  for (int k = b; k >= a + 2; --k) Shift(k, k - 1, 1);
  for (int k = a + 1; k >= f + 2; --k) Shift(k, k - 2, 2);
  for (int k = f + n; k >= f + 3; --k) Shift(k, k - 1, 1);
}

void ShowOwnExposedKong(int s, const ClaimValues& values) {
  const auto& c = custom[0];
  const int m = c.meldCursor, f = c.firstConcealed;
  for (int t = m - 2; t <= m; ++t) {
    if (!pool::InHand(t)) continue;
    PlaceMeldTile(t, false);
    ShowTileImage(ImageOf(t), SeatFace(0, values[2]));
    AppendOwnMeldImage(ImageOf(t));
  }
  // The fourth tile is the last discard, laid over the middle meld tile.
  LayFourthTile(g_last_image, m - 1, values[2]);
  AppendOwnMeldImage(g_last_image);
  SetOwnStandingSize();
  for (int k = s + 2; k >= f + 3; --k) Shift(k, k - 3, 3);
}

void ShowOwnConcealedKong(int s, const ClaimValues& values) {
  const auto& c = custom[0];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  for (int t = m - 2; t <= m; ++t) {
    if (!pool::InHand(t)) continue;
    PlaceMeldTile(t, false);
    ShowTileImage(ImageOf(t), LyingBack(0));
    AppendOwnMeldImage(ImageOf(t));
  }
  // The fourth tile comes from the hand at slot s + 3 and becomes g_last_image.
  const int fourth = ImageOf(s + 3);
  LayFourthTile(fourth, m - 1, values[2]);
  AppendOwnMeldImage(fourth);
  g_last_image = int16_t(fourth);
  SetOwnStandingSize();
  // This pass copies records four slots up without moving any picture; the next pass shifts the
  // run down one slot and places each picture at standing spacing and size.
  for (int k = s + 3; k >= f + 4; --k)
    if (pool::InHand(k) && pool::InHand(k - 4)) Slot(k) = Slot(k - 4);
  for (int k = f + 3; k <= f + n - 2 && k + 1 < kHandSlots; ++k) {
    Slot(k) = Slot(k + 1);
    pool::Move(ImageOf(k), c.handX + k * g_tile_w[0], c.handY, g_tile_w[0], g_tile_h[0]);
  }
}

void ShowOwnAddedKong(int s) {
  const auto& c = custom[0];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  SetOwnStandingSize();
  g_last_image = int16_t(ImageOf(m - 2));
  if (pool::InHand(s)) g_last_tile = Slot(s).code;
  // Each slot from s takes its upper neighbour's record, and that picture steps one tile width
  // left.
  for (int k = s; k <= f + n - 2 && k + 1 < kHandSlots; ++k) Shift(k, k + 1, -1);
}
