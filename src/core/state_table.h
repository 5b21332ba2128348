// Globals of the table set-up: the tile size table, the button bar's hover flags and the flags
// to which the one-time table layout gives their start values. Only the UI thread touches them
// (see globals.h). Booleans are 16-bit with True = -1.
//
// The layout also sets globals declared elsewhere under one name each: g_btn_down (frame),
// g_seating_flg (the layout's g_name_seen), g_ready_restart_flg (g_hand_end_armed),
// g_table_started, and the badge animation g_badge_ticks, g_badge_phase, g_badge_anim_on
// (g_vip_ticks, g_vip_frame, g_vip_anim_on).
#pragma once
#include <array>
#include <cstdint>

// Size of the tile kind being placed, by relative seat: design size times the scale, rounded
// half to even. Every procedure that places tiles writes its own sizes here first.
extern std::array<int16_t, 4> g_tile_w;
extern std::array<int16_t, 4> g_tile_h;

// Hover flag per button of the bar AnNiu(0..8) (their pressed state is g_btn_down).
extern std::array<int16_t, 9> g_btn_hover;

extern int16_t g_start_anim;       // the start countdown runs
extern int16_t g_hand_unscored;    // from the hand start until the seat result
extern int16_t g_prop_exit_later;  // leave the table after the settlement
extern int16_t g_prop_hand_state;  // 0 reset, 1 hand over with the props plug-in active, 2 settled
extern int16_t g_report_open;      // the cheating report may be offered in this hand
extern int16_t g_prop_shown;       // the props plug-in's per-hand display state
// Cheating report of this hand: the player can pay the fee, has reported, and who reported
// (-1 nobody); the fee from the hand start.
extern int16_t g_can_report;
extern int16_t g_reported;
extern int16_t g_reporter;
extern double g_report_fee;

void ResetStateTable();
