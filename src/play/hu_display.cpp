/*
 * Lays the winning tile of a hu into the winner's hu row. ShowHu marks the winner in the shared
 * globals, loads the meld sizes into the size table, then hands off to LocalWinner or OtherWinner.
 * These take the tile picture from the last discard or from the winner's last concealed slot and
 * place it through PlaceHuTile and HuTileRect. g_last_hu_image and g_hu_tile_count carry state
 * between calls, so that a single discard is laid only once.
 */
#include "play/hu_display.h"

#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "play/own_melds.h"
#include "play/pool.h"
#include "results/result_windows.h"
#include "table/main_form.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

void LocalWinner(bool onDiscard) {
  auto& c = custom[0];
  // Standing sizes replace the meld sizes that ShowHu loaded; PlaceHuTile below overwrites them
  // again with the own hu row's 45 x 60.
  g_tile_w[0] = ScaleRound(48 * g_scale_x);
  g_tile_h[0] = ScaleRound(78 * g_scale_y);
  if (onDiscard) {
    if (!IsTileImage(g_last_image)) {
      platform::LogWarning("mj.play", "own hu on a discard with no discard on the table");
      return;
    }
    if (g_last_image != g_last_hu_image) ShowTileImage(g_last_image, LargeFace(g_last_tile));
    g_hu_image = g_last_image;
  } else {
    // The last concealed slot holds the drawn tile; the decrement below takes it out of the run.
    const int u = c.firstConcealed + c.concealedCount - 1;
    if (!pool::InHand(u)) {
      platform::LogWarning("mj.play", "own self-drawn hu with no concealed tile");
      return;
    }
    if (c.tiles[size_t(u)].image != g_last_hu_image)
      ShowTileImage(c.tiles[size_t(u)].image, SeatFace(0, c.tiles[size_t(u)].code));
    --c.concealedCount;
    g_hu_image = c.tiles[size_t(u)].image;
  }
  // A discard that completes several hands lies beside the first winner announced only.
  if (g_hu_image == g_last_hu_image || !IsTileImage(g_hu_image)) return;
  const int count = g_hu_tile_count[0];
  PlaceHuTile(0, g_hu_image, count);
  g_hu_tile_count[0] = int16_t(count + 1);
  g_last_hu_image = g_hu_image;
  // The melds and the standing hand are drawn over it.
  for (int i = 1; i <= g_own_meld_images[0] && i <= 16; ++i) pool::Front(g_own_meld_images[size_t(i)]);
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    pool::Front(c.tiles[size_t(k)].image);
}

}  // namespace

void GreenScoreNames() {
  auto& board = score();
  for (int i = 0; i < 4; ++i) board.ID[i].SetForeColor(0xFF00);
}

void ShowAutoHuButton() {
  auto& b = MainForm().hp_Image;
  b.init();
  b.iState(0);
  b.MouseOriPic(media::GetResPic(450, "gif"));
  b.MouseInPic(media::GetResPic(451, "gif"));
  b.Refresh();
  b.SetVisible(true);
}

TileRect HuTileRect(int r, int count) {
  const auto& c = custom[size_t(r & 3)];
  // Every row starts six steps past the hand origin. Example at scale 1, own row, count 0: k is 6,
  // w 45 and h 60, so the tile lands at handX + 270, handY - 42.
  const double k = count + 6;
  switch (r & 3) {
    case 0: {
      const double w = ScaleRound(45 * g_scale_x), h = ScaleRound(60 * g_scale_y);
      return {c.handX + k * w, c.handY - h + Y(18), w, h};
    }
    case 1: return {c.handX - X(5) * k + g_tile_w[1], c.handY + k * (g_tile_h[1] - Y(17)), X(50), Y(36)};
    case 2: return {c.handX - k * g_tile_w[2], c.handY + Y(50), double(g_tile_w[2]), double(g_tile_h[2])};
    default:
      return {c.handX - X(5) * k - X(10) - g_tile_w[3], c.handY - k * (g_tile_h[3] - Y(17)), double(g_tile_w[3]),
              double(g_tile_h[3])};
  }
}

void PlaceHuTile(int r, int image, int count) {
  const TileRect at = HuTileRect(r, count);
  if ((r & 3) == 0) {
    // Only the own row writes its size back, so later reads of g_tile_w[0] and g_tile_h[0] see 45
    // x 60.
    g_tile_w[0] = int16_t(at.w);
    g_tile_h[0] = int16_t(at.h);
  }
  pool::Move(image, at.left, at.top, at.w, at.h);
  // The side rows overlap their neighbours as the meld rows do: bottom and left over, top and
  // right under.
  if ((r & 3) <= 1) pool::Front(image);
  else pool::Back(image);
}

namespace {

void OtherWinner(int r, bool onDiscard) {
  auto& c = custom[size_t(r)];
  const int count = g_hu_tile_count[size_t(r)];
  if (!onDiscard) {
    // A self-drawn tile shows g_hu_tile rather than the slot's code, and it is laid without the
    // repeat check that the discard path makes.
    const int u = c.firstConcealed + c.concealedCount - 1;
    if (!pool::InHand(u)) {
      platform::LogWarning("mj.play", "self-drawn hu of seat " + std::to_string(r) + " with no concealed tile");
      return;
    }
    const int image = c.tiles[size_t(u)].image;
    ShowTileImage(image, SeatFace(r, g_hu_tile));
    PlaceHuTile(r, image, count);
    --c.concealedCount;
    g_hu_tile_count[size_t(r)] = int16_t(count + 1);
    return;
  }
  if (!IsTileImage(g_last_image)) {
    platform::LogWarning("mj.play", "hu of seat " + std::to_string(r) + " on a discard with no discard on the table");
    return;
  }
  g_hu_image = g_last_image;
  // A second winner on the same discard leaves the tile where the first winner's call laid it.
  if (g_hu_image == g_last_hu_image) return;
  ShowTileImage(g_hu_image, SeatFace(r, g_last_tile));
  PlaceHuTile(r, g_hu_image, count);
  g_hu_tile_count[size_t(r)] = int16_t(count + 1);
  g_last_hu_image = g_hu_image;
}

}  // namespace

void ShowHu(int r) {
  const auto& c = custom[size_t(r)];
  // The winner holds 3k + 1 concealed tiles after a discard, 3k + 2 with its own draw.
  const bool onDiscard = (c.concealedCount - 2) % 3 != 0;
  g_hu_taken = kTrue;
  GreenScoreNames();
  g_first_winner = int16_t(r);
  if (r == 0) {
    g_own_hu = kTrue;
    if (g_hu_tile_count[0] == 0) ShowAutoHuButton();
  }
  g_won[size_t(r)] = 1;
  SetMeldSizes();
  if (r == 0) LocalWinner(onDiscard);
  else OtherWinner(r, onDiscard);
  // g_first_winner holds r only while the tile is being laid.
  g_first_winner = -1;
}
