// Globals of hand results and score records (subsystem 5) that other subsystems write or reset.
// First index of the per-seat tables: the relative seat.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state_list.h"
#include "core/types.h"

using SeatTotals = std::array<double, 4>;
using SeatAmounts = std::array<int32_t, 4>;
using HuItems = std::array<std::array<int16_t, 17>, 4>;
using HuItemsLog = std::array<HuItems, 31>;
using EndFlags = std::array<std::array<int16_t, 2>, 4>;
using ReadyPattern = std::array<std::array<int32_t, 4>, 4>;
using HuWinners = std::array<uint8_t, 3>;
using BoardSeats = std::array<BoardSeat, 4>;

#define MJ_STATE_RESULTS(X)                                                                        \
  X(SeatTotals, g_seat_totals, ) /* running total of each seat since the login */                 \
  /* Per-hand amounts of the seat results and of the settlement. */                                \
  X(SeatAmounts, g_seat_amount, )                                                                  \
  X(SeatTotals, g_seat_extra, )                                                                    \
  /* Score items of the win results (index 16 never filled by them), and their archive by win  */ \
  /* number of the hand (at most 31 wins).                                                      */ \
  X(HuItems, g_hu_items, )                                                                         \
  X(HuItemsLog, g_hu_items_log, )                                                                  \
  X(int16_t, g_hu_event_no, 0)  /* wins archived in this hand */                                  \
  X(int16_t, g_hu_msg_count, 0) /* result frames received of the current group of four */         \
  X(EndFlags, g_end_flags, )                                                                       \
  X(ReadyPattern, g_ready_pattern, )                                                               \
  /* Seat bits of up to three winners of the current hu, from every claim frame. */               \
  X(HuWinners, g_hu_winners, )                                                                     \
  /* Table settings of the hand start: the room base amount (only the ready path clears it),   */ \
  /* the dice doubling (0 none) and the wealth multiplier (0 none) with the caption it showed.  */ \
  X(int32_t, g_room_base, 0)                                                                       \
  X(int16_t, g_dice_mult, 0)                                                                       \
  X(int32_t, g_wealth_mult, 0)                                                                     \
  X(std::string, g_wealth_text, )                                                                  \
  X(int16_t, g_draw_flg, 0) /* selects the draw settlement */                                     \
  X(BoardSeats, g_board_seat, ) /* nickname and portrait number of each position for the board */ \
  X(int16_t, g_coin_unit_flg, kFalse) /* coins are shown as "金币" when set, else as "金条" */

MJ_STATE_RESULTS(MJ_STATE_EXTERN)

void ResetStateResults();
