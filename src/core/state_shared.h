// Globals that every subsystem reads: the seats, the profiles, the frame being handled and the
// table-state flags.
#pragma once
#include <array>
#include <cstdint>

#include "core/state_list.h"
#include "core/types.h"

using Seats = std::array<TableSeat, 4>;
using Profiles = std::array<PlayerDetail, 4>;
using FrameBytes = std::array<uint8_t, kFrameSize>;
using SeatInts = std::array<int32_t, 4>;

// clang-format off: the table keeps its columns
#define MJ_STATE_SHARED(X)                                                                         \
  /* Table seats and player profiles by relative position (0 the local or watched player). */      \
  X(Seats, custom, )                                                                               \
  X(Profiles, Detail, )                                                                            \
  /* Header of the frame being handled; handlers receive it as info and may overwrite it. */       \
  X(MsgInfo, Rinfo, )                                                                              \
  /* The raw frame being handled, by frame byte offset 0-271. */                                   \
  X(FrameBytes, msg, )                                                                             \
  /* The login frame, built once at start-up; the first reconnect attempt turns it into the    */  \
  /* reconnect frame for the rest of the run. Indexed by frame byte offset 0-271.               */ \
  X(FrameBytes, checkinf, )                                                                        \
  X(int16_t, g_watch_flg, kFalse)   /* spectator mode: the command line does not end in "$" */     \
  X(int16_t, g_in_game_flg, kFalse) /* a hand is being played */                                   \
  X(int16_t, g_seated_flg, kFalse)  /* logged into the table */                                    \
  X(int16_t, g_bCanRecon, kFalse)   /* automatic reconnect allowed */                              \
  X(int16_t, g_sound_flg, kTrue)    /* effects and voices on */                                    \
  X(int16_t, g_turn_secs, 0)        /* turn time in seconds */                                     \
  X(int32_t, G_MatchType, 0)                                                                       \
  X(int32_t, G_MatchID, 0)                                                                         \
  /* Layout scale: 1.0, or 800/1024 and 600/768 on a small screen. */                              \
  X(double, g_scale_x, 1.0)                                                                        \
  X(double, g_scale_y, 1.0)                                                                        \
  /* One wealth multiplier per seat, filled by the profile handler. */                             \
  X(SeatInts, g_seat_wealth_mult, )
// clang-format on

MJ_STATE_SHARED(MJ_STATE_EXTERN)

void ResetStateShared();
