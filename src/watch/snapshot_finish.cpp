// The finish of a table snapshot: the wall, the raised tile, the discards and who has won.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "play/discard_display.h"
#include "play/hu_display.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "table/walls.h"
#include "watch/table_snapshot.h"

namespace {

platform::Image& Pic(int image) { return MainForm().MJ_Image[image]; }

// The wall side (0 bottom, 1 left, 2 top, 3 right) a pool picture belongs to, by the ranges of
// the banker's layout: the banker's wall and the one opposite hold 28 pictures, the others 26.
int WallSideOf(int image) {
  const WallLayout layout = custom[0].banker || custom[2].banker ? WallLayout::kBankerEven : WallLayout::kBankerOdd;
  int side = 0;
  for (int k = 1; k < 4; ++k)
    if (image >= WallFirst(layout, k)) side = k;
  return side;
}

// Whether picture `image` lies within the first `count` pictures from `head` in ring order.
bool AmongFirst(int image, int head, int count) { return count > 0 && (image - head + kTilePool) % kTilePool < count; }

// The remaining wall, from `start` on to the tail, as lying backs where the walls left them. The
// series' own tiles are never turned back into wall, whatever the bounds say.
void RelayWall(int start, int seriesHead, int seriesTiles) {
  const int tail = g_wall_tail;
  for (int i = start;; i = (i + 1) % kTilePool) {
    if (AmongFirst(i, seriesHead, seriesTiles))
      platform::LogWarning("mj.watch", "snapshot: wall bounds reach picture " + std::to_string(i) + " of a hand");
    else ShowTileImage(i, LyingBack(WallSideOf(i)));
    if (i == tail) break;
  }
}

// Who has won, as the table is left once the wins were shown: the score board's names green, and
// a player who has won in the after-hu mode with the auto-hu button (off, as the hand's set-up
// left it). A spectator's board shows the hand's first winner red; the series says who has won
// but not in which order, so that one is known only when there is a single winner. The won marks
// g_won stay as a table has them between wins: each win's results clear them.
void RestoreWinners() {
  int winners = 0, first = -1;
  for (int s = 0; s < 4; ++s) {
    if (g_snap_winners[size_t(s)] == 0) continue;
    ++winners;
    if (first < 0) first = s;
  }
  if (winners == 0 || (g_watch_flg && g_first_winner >= 0)) return;
  GreenScoreNames();
  if (g_watch_flg) {
    g_first_winner = int16_t(first);
    if (winners == 1) score().ID[first].SetForeColor(0xFF);
    return;
  }
  if (g_snap_winners[0] == 0) return;
  g_own_hu = kTrue;
  if (!MainForm().hp_Image.Visible()) ShowAutoHuButton();
}

}  // namespace

void ShowRaisedWallTile(int image) {
  if (!IsTileImage(image) || !IsTileImage(g_wall_tail)) return;
  static const double kSize[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  static const double kRaise[4] = {22, 20, 16, 20};
  const int side = WallSideOf(g_wall_tail);
  auto& p = Pic(image);
  const auto& tail = Pic(g_wall_tail);
  p.SetWidth(ScaleRound(kSize[side][0] * g_scale_x));
  p.SetHeight(ScaleRound(kSize[side][1] * g_scale_y));
  p.Move(tail.Left(), tail.Top() - kRaise[side]);
  int face = SeatFace(side, g_raised_tile);
  if (face < 0) {
    platform::LogWarning("mj.watch", "snapshot: turned-up tile " + std::to_string(g_raised_tile) + " is no tile");
    face = LyingBack(side);
  }
  ShowTileImage(image, face);
  p.ZOrder(0);
}

void RestoreDiscardBacks() {
  for (int s = 0; s < 4; ++s) SetDiscardSize(s);
  int lastSeat = -1;
  for (int s = 0; s < 4; ++s) {
    auto& c = custom[size_t(s)];
    for (int t = 0; t < g_snap_discards[size_t(s)]; ++t) {
      // The discards may reach the upper wall bound, where the wall starts again; and a series
      // never lays one picture twice.
      if (g_snap_pool > g_snap_wall_hi || g_snap_pool >= kTilePool) {
        if (lastSeat >= 0) g_discard_rel = uint8_t(lastSeat);
        return;
      }
      const int image = (g_wall_head + g_snap_pool) % kTilePool;
      g_last_image = int16_t(image);
      ++g_snap_pool;
      auto& p = Pic(image);
      p.SetWidth(g_tile_w[size_t(s)]);
      p.SetHeight(g_tile_h[size_t(s)]);
      p.Move(c.discardX, c.discardY);
      p.ZOrder(0);
      ShowTileImage(image, LyingBack(s));
      p.ZOrder(s == 0 || s == 3 ? 1 : 0);
      if (s == 3) RestackRightDiscards(image);
      g_laid_discard_x = c.discardX;
      g_laid_discard_y = c.discardY;
      AdvanceDiscardPlace(s, g_tile_w[size_t(s)], g_tile_h[size_t(s)]);
      lastSeat = s;
    }
  }
  // The seat whose back lies last is the discarder a claim would take the tile back from.
  if (lastSeat >= 0) g_discard_rel = uint8_t(lastSeat);
}

void FinishTableSnapshot() {
  g_snap_count = 0;
  const int seriesHead = g_wall_head;
  const int seriesTiles = g_snap_pool;
  const int head = (g_wall_head + g_snap_wall_lo + 1) % kTilePool;
  g_wall_head = int16_t(head);
  RelayWall((head + g_snap_wall_hi) % kTilePool, seriesHead, seriesTiles);
  if (g_snap_pool < kTilePool) {
    const int raised = (head + g_snap_pool) % kTilePool;
    ShowRaisedWallTile(raised);
    g_raised_image = int16_t(raised);
    ++g_snap_pool;
  }
  // A discard laid in a winner's hu row lies in no discard row.
  for (size_t s = 0; s < 4; ++s) g_snap_discards[s] = int16_t(std::max(0, g_snap_discards[s] - g_snap_won_discards[s]));
  RestoreDiscardBacks();
  g_wall_head = int16_t((head + g_snap_wall_hi) % kTilePool);
  g_snapshot_done = kTrue;
  RestoreWinners();
}
