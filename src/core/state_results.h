// Globals of hand results and score records (src/results) that other subsystems write or reset.
// First index of the per-seat tables: the relative seat.
//
// Amounts are kept wide: 64-bit whole numbers for what the server sends as 64-bit (coin change,
// subtotal, hand total) and for the base amount, 32-bit for score items, so that no value the
// wire can carry overflows a cell and every product of units and base fits.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_list.h"
#include "core/types.h"

using SeatTotals = std::array<double, 4>;
using SeatAmounts = std::array<int64_t, 4>;
using SeatFlags = std::array<uint8_t, 4>;
using HuItems = std::array<std::array<int32_t, 17>, 4>;
// One entry per recorded win of the hand, in win order; the three lists grow together.
using HuItemsLog = std::vector<HuItems>;
using HuNames = std::vector<std::string>;
using HuNamesMulti = std::vector<std::array<std::string, 4>>;
using HuPatterns = std::array<std::array<uint8_t, 4>, 4>;
using EndFlags = std::array<std::array<int16_t, 2>, 4>;
using EndAmounts = std::array<std::array<int32_t, 2>, 4>;
using ReadyPattern = std::array<std::array<int32_t, 4>, 4>;
using HuWinners = std::array<uint8_t, 3>;
using BoardSeats = std::array<BoardSeat, 4>;

#define MJ_STATE_RESULTS(X)                                                                              \
  X(SeatTotals, g_seat_totals, ) /* running total of each seat since the login */                        \
  /* Seat results of the hand: subtotal, cap flag (1 capped), and the note of the latest frame  */       \
  /* (the settlement's g_result_note).                                                          */       \
  X(SeatAmounts, g_seat_amount, )                                                                        \
  X(SeatFlags, g_seat_flag, )                                                                            \
  X(std::string, g_settle_note, )                                                                        \
  X(int16_t, g_seat_msg_count, 0) /* seat-result frames received of the current group of four */         \
  /* Win results: each seat's hand total in units (positive: ahead in this hand).               */       \
  X(SeatTotals, g_seat_extra, )                                                                          \
  /* Score items of the win results (index 16 never filled by them), pattern words, end-check   */       \
  /* flags (0 flower pig, 1 not ready), ready words, end-check sign and units, and the base.    */       \
  X(HuItems, g_hu_items, )                                                                               \
  X(HuPatterns, g_hu_pattern, )                                                                          \
  X(EndFlags, g_end_flags, )                                                                             \
  X(ReadyPattern, g_ready_pattern, )                                                                     \
  X(EndAmounts, g_end_amount, )                                                                          \
  X(int64_t, g_hu_base, 0)                                                                               \
  X(int16_t, g_hu_msg_count, 0) /* win-result frames received of the current group of four */            \
  /* The wins recorded in this hand: score items of all four seats, the event name in six       */       \
  /* characters, and each winner's full name when one discard had several winners.             */        \
  X(HuItemsLog, g_hu_items_log, )                                                                        \
  X(HuNames, g_hu_names, )                                                                               \
  X(HuNamesMulti, g_hu_names_multi, )                                                                    \
  X(int16_t, g_hu_event_no, 0) /* wins recorded in this hand */                                          \
  /* Seat bits of up to three winners of the current hu, from every claim frame. */                      \
  X(HuWinners, g_hu_winners, )                                                                           \
  /* Table settings of the hand start: the room base amount (only the ready path clears it),   */        \
  /* the dice doubling (0 none) and the wealth multiplier (0 none) with the caption it showed.  */       \
  X(int32_t, g_room_base, 0)                                                                             \
  X(int16_t, g_dice_mult, 0)                                                                             \
  X(uint32_t, g_wealth_mult, 0)                                                                          \
  X(std::string, g_wealth_text, )                                                                        \
  X(int16_t, g_draw_flg, 0) /* selects the draw settlement */                                            \
  /* Settlement board: each seat's name and portrait, and the unit of the own seat's amounts   */        \
  /* (True "金币", False "金条").                                                                 */ \
  X(BoardSeats, g_board_seat, )                                                                          \
  X(int16_t, g_coin_unit_flg, kFalse)                                                                    \
  /* The hand of the latest seat-result group was closed (settled, or closed without          */         \
  /* movement): a further hand end for it settles nothing again.                               */        \
  X(int16_t, g_hand_settled, kFalse)

MJ_STATE_RESULTS(MJ_STATE_EXTERN)

void ResetStateResults();
