// Globals of the spectator table (src/watch): the table snapshot that re-lays a hand in play
// and what the spectator displays read of it. The snapshot also shares, under their one name
// each: g_snap_images (set-aside tiles, once also named g_aside_images) and g_banker_bit,
// g_table_dice (g_dice_values) and g_raised_tile (connection); g_right_discards,
// g_right_discard_num (g_right_discard_count) and g_laid_discard_x/y (g_last_discard_x/y, the
// discard cursor before the last discard was laid) of hand play.
#pragma once
#include <array>
#include <cstdint>

#include "core/state_list.h"
#include "core/types.h"

using SnapDiscards = std::array<int16_t, 4>;

#define MJ_STATE_WATCH(X)                                                                          \
  /* A whole series of four snapshot frames has been laid in this run; never cleared. The      */  \
  /* spectator discard and claim displays animate only from then on.                            */ \
  X(int16_t, g_snapshot_done, kFalse)                                                              \
  /* The picture that shows the turned-up tile over the wall tail; -1 before any snapshot.     */  \
  X(int16_t, g_raised_image, -1)                                                                   \
  /* The series being laid: its frames so far (its own count, apart from the seating's), the   */  \
  /* pool pictures it has taken counted from the wall head it started at, the discards each    */  \
  /* relative seat has made, and the wall bounds (largest upper, smallest lower).               */ \
  X(int16_t, g_snap_count, 0)                                                                      \
  X(int16_t, g_snap_pool, 0)                                                                       \
  X(SnapDiscards, g_snap_discards, )                                                               \
  X(int16_t, g_snap_wall_hi, 0)                                                                    \
  X(int16_t, g_snap_wall_lo, 0)                                                                    \
  /* Per relative seat, of the series being laid: its discards that lie in a winner's hu row   */  \
  /* (on a player's table; its row then lays as many backs fewer), and 1 when it has won.      */  \
  X(SnapDiscards, g_snap_won_discards, )                                                           \
  X(SnapDiscards, g_snap_winners, )

MJ_STATE_WATCH(MJ_STATE_EXTERN)

void ResetStateWatch();
