/*
 * Computes where a seat's meld tiles and two set-aside stacks lie, and how they layer, from the
 * seat's hand anchor (handX, handY) and the scale. SetWatchMeldSizes writes the shared size table
 * g_tile_w/g_tile_h, and MeldLeft, MeldTop, StackLeft and StackTop read it through W and H, so the
 * sizes must be set before any position is asked for. RestackStacks reorders pictures already
 * laid, using the stack counts and images the callers recorded.
 */
#include "watch/tile_rows.h"

#include <algorithm>

#include "core/globals.h"
#include "core/tiles.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

void SetSizes(const double (&sizes)[4][2]) {
  for (size_t r = 0; r < 4; ++r) {
    g_tile_w[r] = ScaleRound(X(sizes[r][0]));
    g_tile_h[r] = ScaleRound(Y(sizes[r][1]));
  }
}

// Masking with 3 keeps any r within the four seats.
const TableSeat& Seat(int r) { return custom[size_t(r & 3)]; }
void ZOrderOf(int image, int position) {
  if (IsTileImage(image)) MainForm().MJ_Image[image].ZOrder(position);
}

double W(int r) { return g_tile_w[size_t(r & 3)]; }
double H(int r) { return g_tile_h[size_t(r & 3)]; }

}  // namespace

void SetWatchMeldSizes() {
  static const double kSizes[4][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
  SetSizes(kSizes);
}

double MeldLeft(int r, int s) {
  const double hx = Seat(r).handX;
  switch (r & 3) {
    // At scale 1, bottom slot 2 lies at hx + 2 * (45 - 2) = hx + 86: each tile overlaps the one
    // before by 2.
    case 0: return hx + s * (W(0) - X(2));
    case 1: return hx - X(5) * s;
    case 2: return hx - s * W(2);
    default: return hx - X(5) * s - X(10);
  }
}

double MeldTop(int r, int s) {
  const double hy = Seat(r).handY;
  switch (r & 3) {
    // The left column steps down by tile height minus 17, which is 18 per slot at scale 1.
    case 1: return hy + s * (H(1) - Y(17));
    case 3: return hy - s * (H(3) - Y(17));
    default: return hy;
  }
}

void LayerMeldTile(int r, int image) {
  if (!IsTileImage(image)) return;
  if (r == 0 || r == 1) MainForm().MJ_Image[image].ZOrder(0);
  else if (r == 3) MainForm().MJ_Image[image].ZOrder(1);
}

double KongRise() { return Y(17); }

double StackLeft(int r, AsideStack k, int n) {
  (void)n;
  const double hx = Seat(r).handX;
  const bool first = k == AsideStack::kFirst;
  switch (r & 3) {
    // The 2 of the bottom seat's second stack keeps its design value on both layouts.
    case 0: return first ? hx : hx + W(0) - 2;
    case 1: return first ? hx : hx - X(5);
    case 2: return first ? hx : hx - W(2);
    default: return first ? hx - X(10) : hx - X(15);
  }
}

double StackTop(int r, AsideStack k, int n) {
  const double hy = Seat(r).handY;
  // Each tile below raises the next by 18 at scale 1, so n = 2 lifts it 36.
  const double rise = Y(18) * n;
  if (k == AsideStack::kFirst) return hy - rise;
  switch (r & 3) {
    case 1: return hy + (H(1) - Y(17)) - rise;
    // The right seat's 17 keeps its design value on both layouts.
    case 3: return hy - (H(3) - 17) - rise;
    default: return hy - rise;
  }
}

void RestackStacks(int r) {
  const auto& c = custom[size_t(r & 3)];
  const auto& aside = g_snap_images[size_t(r & 3)];
  // The counts are clamped to four because each stack has four entries in g_snap_images.
  const int A = std::min<int>(c.snapCountA, kStackHeight), B = std::min<int>(c.snapCountB, kStackHeight);
  if (r == 3) {
    for (int j = 0; j < B; ++j) ZOrderOf(aside[size_t(4 + j)], 0);
    for (int j = 0; j < A; ++j) ZOrderOf(aside[size_t(j)], 0);
    return;
  }
  if (r != 1) return;
  ZOrderOf(c.tiles[1].image, 1);
  for (int j = 1; j < B; ++j) ZOrderOf(aside[size_t(4 + j)], 0);
  // With no picture in slot 0, the first stack keeps its current layering.
  if (c.tiles[0].image < 0) return;
  for (int j = 0; j < A; ++j) ZOrderOf(aside[size_t(j)], 1);
  // First-stack tiles above the second stack's height come back to the front.
  for (int j = B; j < A; ++j) ZOrderOf(aside[size_t(j)], 0);
}
