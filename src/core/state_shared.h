// Globals that every subsystem reads: the seats, the profiles, the frame being handled and the
// table-state flags.
#pragma once
#include <array>
#include <cstdint>

#include "core/types.h"

// Table seats and player profiles by relative position (0 the local or watched player).
extern std::array<TableSeat, 4> custom;
extern std::array<PlayerDetail, 4> Detail;

// Header of the frame being handled; handlers receive it as `info` and may overwrite it.
extern MsgInfo Rinfo;
// The raw frame being handled, by frame byte offset 0-271.
extern std::array<uint8_t, kFrameSize> msg;
// The login frame, built once at start-up; the first reconnect attempt turns it into the
// reconnect frame for the rest of the run. Indexed by frame byte offset 0-271.
extern std::array<uint8_t, kFrameSize> checkinf;

extern int16_t g_watch_flg;     // spectator mode: the command line does not end in "$"
extern int16_t g_in_game_flg;   // a hand is being played
extern int16_t g_seated_flg;    // logged into the table
extern int16_t g_bCanRecon;     // automatic reconnect allowed
extern int16_t g_sound_flg;     // effects and voices on
extern int16_t g_turn_secs;     // turn time in seconds
extern int32_t G_MatchType;
extern int32_t G_MatchID;

// Layout scale: 1.0, or 800/1024 and 600/768 on a small screen.
extern double g_scale_x;
extern double g_scale_y;

// One wealth multiplier per seat, filled by the profile handler.
extern std::array<int32_t, 4> g_seat_wealth_mult;

void ResetStateShared();
