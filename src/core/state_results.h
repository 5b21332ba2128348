// Globals of hand results that other subsystems write or reset. Only the UI thread touches them
// (see globals.h). First index of the per-seat tables: the relative seat.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Running total of each seat since the login.
extern std::array<double, 4> g_seat_totals;

// Per-hand amounts of the seat results and of the settlement.
extern std::array<int32_t, 4> g_seat_amount;
extern std::array<double, 4> g_seat_extra;
// Score items of the win results (index 16 never filled by them), and their archive by win
// number of the hand (at most 31 wins).
extern std::array<std::array<int16_t, 17>, 4> g_hu_items;
extern std::array<std::array<std::array<int16_t, 17>, 4>, 31> g_hu_items_log;
extern int16_t g_hu_event_no;   // wins archived in this hand
extern int16_t g_hu_msg_count;  // result frames received of the current group of four
extern std::array<std::array<int16_t, 2>, 4> g_end_flags;
extern std::array<std::array<int32_t, 4>, 4> g_ready_pattern;
// Seat bits of up to three winners of the current hu, from every claim frame.
extern std::array<uint8_t, 3> g_hu_winners;

// Table settings of the hand start: the room base amount (only the ready path clears it), the
// dice doubling (0 none) and the wealth multiplier (0 none) with the caption it showed.
extern int32_t g_room_base;
extern int16_t g_dice_mult;
extern int32_t g_wealth_mult;
extern std::string g_wealth_text;
extern int16_t g_draw_flg;  // selects the draw settlement

void ResetStateResults();
