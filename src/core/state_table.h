// Globals of the table set-up (src/table).
//
// The layout also sets globals owned elsewhere, each under one name: g_btn_down, g_btn_hover and
// g_report_open (frame), g_seating_flg (its g_name_seen), g_ready_restart_flg (its
// g_hand_end_armed), g_start_anim, g_hand_unscored and g_table_started (connection), and
// g_badge_ticks, g_badge_phase, g_badge_anim_on, g_prop_exit_later, g_prop_hand_state (rewards;
// the layout's g_vip_ticks, g_vip_frame, g_vip_anim_on).
#pragma once
#include <array>
#include <cstdint>

#include "core/state_list.h"
#include "core/types.h"

using TileSizes = std::array<int16_t, 4>;

#define MJ_STATE_TABLE(X)                                                                          \
  /* Size of the tile kind being placed, by relative seat: design size times the scale, rounded */ \
  /* half to even. Every procedure that places tiles writes its own sizes here first.          */  \
  X(TileSizes, g_tile_w, )                                                                         \
  X(TileSizes, g_tile_h, )                                                                         \
  X(int16_t, g_table_cleared, kFalse) /* the table was cleared and reset for the next hand */

MJ_STATE_TABLE(MJ_STATE_EXTERN)

void ResetStateTable();
