// Globals of hand play (src/play) that several subsystems read or write.
#pragma once
#include <array>
#include <cstdint>

#include "core/state_list.h"
#include "core/types.h"

// Pictures of the right-hand seat's discards in laying order, for re-stacking that seat's rows
// (a row holds eight; the list holds five rows, more than a seat ever discards).
constexpr int kRightDiscardMax = 40;
using RightDiscards = std::array<int16_t, kRightDiscardMax>;
using Revealed = std::array<std::array<int16_t, 18>, 3>;
using PerSeat = std::array<int16_t, 4>;
using MeldImages = std::array<int16_t, 17>;
using ExchCodes = std::array<int16_t, 3>;
using ChiCands = std::array<int16_t, 6>;
using GangCands = std::array<int16_t, 10>;
using OpStates = std::array<int16_t, 5>;

#define MJ_STATE_PLAY(X)                                                                                  \
  X(int16_t, g_turn_clock_on, kFalse)  /* the turn clock counts down */                                   \
  X(int16_t, g_ready_clock_on, kFalse) /* the ready clock between hands counts down */                    \
  X(int16_t, g_bubble_index, 0)        /* bubble Speak(0..2) of the last claim word (g_bubble_seat) */    \
  X(int16_t, g_timeout_num, 0)         /* consecutive turn timeouts */                                    \
  X(int16_t, g_secs_left, 0)           /* seconds left on the clock label */                              \
                                                                                                          \
  /* The wall ring: the picture the next dealt or drawn tile takes, and the one the next kong  */         \
  /* replacement takes (0-107). Set from the dice at hand start, moved only by the wall rules. */         \
  X(int16_t, g_wall_head, 0)                                                                              \
  X(int16_t, g_wall_tail, 0)                                                                              \
  X(int16_t, g_draw_head, kTrue) /* False for the one delivery after an announced kong: from the tail */  \
  X(int16_t, g_hu_taken, kFalse) /* a kong or hu took the last discard; the next delivery lays nothing */ \
  X(int16_t, g_deal_stage, -1)   /* 0 or less while the deal runs, 1 after the fifth single tile */       \
  X(int16_t, g_single_deals, 0)  /* single-tile deliveries of this hand */                                \
  X(int16_t, g_drawn_tile, 0)    /* code of the tile the local player just drew; 0 otherwise */           \
                                                                                                          \
  /* The last discard: its picture (-1 none) in the table centre until the next delivery lays  */         \
  /* it into its row, its code and its discarder's relative seat.                               */        \
  X(int16_t, g_last_image, -1)                                                                            \
  X(int16_t, g_last_tile, 0)                                                                              \
  X(uint8_t, g_discard_rel, 0)                                                                            \
  X(int16_t, g_blink_image, -1)      /* the discard picture the blink toggled last (g_blinked_image) */   \
  X(int16_t, g_discard_blink, 0)     /* blinks still to do (g_blink_count) */                             \
  X(int16_t, g_own_discard_shown, 0) /* an own discard shows in the centre ahead of the server */         \
  X(int16_t, g_locked_tile, 0)       /* the code that click put in the centre */                          \
  X(int16_t, g_laid_discard_x, 0)    /* row place the last laid discard took */                           \
  X(int16_t, g_laid_discard_y, 0)                                                                         \
  X(RightDiscards, g_right_discards, )                                                                    \
  X(int16_t, g_right_discard_num, 0)                                                                      \
  /* Laid-open codes of the three opponents (column r - 1 for relative seat r), in arrival order. */      \
  X(Revealed, g_revealed, )                                                                               \
                                                                                                          \
  /* Wins of this hand. */                                                                                \
  X(int16_t, g_first_winner, -1)  /* the winner's relative seat while a hu step runs, else -1 */          \
  X(PerSeat, g_won, )             /* 1 once that relative seat has won in this hand */                    \
  X(int16_t, g_own_hu, kFalse)    /* the local player has won in this hand */                             \
  X(PerSeat, g_hu_tile_count, )   /* winning tiles laid out per relative seat */                          \
  X(int16_t, g_hu_image, -1)      /* picture of the winning tile being laid out; -1 none */               \
  X(int16_t, g_last_hu_image, -1) /* picture of the winning tile laid out last; -1 none */                \
  X(int16_t, g_hu_tile, 0)        /* winning tile of another seat's self-drawn hu */                      \
  /* Pictures of the local meld tiles: entry 0 the count, entries 1-16 the pictures in laying order. */   \
  X(MeldImages, g_own_meld_images, )                                                                      \
                                                                                                          \
  /* The local player's decision state. */                                                                \
  X(int16_t, g_can_discard, kFalse) /* a click discards (or picks for the exchange) */                    \
  X(int16_t, g_action_state, 0)     /* 0 prompt open, 2 answer in progress, 1 answered, 3 timed out */    \
  X(int16_t, g_op_sent, kFalse)     /* an answer to the open prompt has gone out */                       \
  X(int16_t, g_offer_ops, 0)        /* the last own prompt's mask that offered a kong */                  \
  X(OpStates, g_op_btn_state, )     /* per claim button: 2 offered by the open prompt, else 0 */          \
  X(int16_t, g_own_clock, kFalse)   /* the running clock is an own decision's: it times out */            \
  X(int16_t, g_turn_ticks, 0)       /* master-tick passes since the last counted second (g_sec_ticks) */  \
  /* When the clocks last counted a second (monotonic ms; the turn and the ready clock share it). */      \
  X(int64_t, g_clock_mark_ms, 0)                                                                          \
  X(int16_t, g_exch_selecting, kFalse) /* the three-tile exchange pick is open */                         \
  X(int16_t, g_exch_sel_num, 0)        /* tiles picked so far */                                          \
  X(int16_t, g_exch_suit, 0)           /* suit bit of the first pick */                                   \
  X(int16_t, g_exch_die, 0)            /* the exchange die of the start message */                        \
  X(ExchCodes, g_exch_sel, )           /* codes given away (the pick, then the server's echo) */          \
  X(ExchCodes, g_exch_recv, )          /* codes received in the exchange */                               \
  X(ExchCodes, g_exch_images, )        /* pictures of the slots that took the received codes */           \
  X(ChiCands, g_chi_cands, )           /* chi candidate slots in pairs; 0 and 1 the chosen pair */        \
  X(GangCands, g_gang_cands, )         /* kong candidate slots; 0 the chosen one */                       \
  X(int16_t, g_auto_hu, 0)             /* the auto-hu toggle is on */                                     \
  X(int16_t, g_auto_hu_due, 0)         /* the timeout answers hu */

MJ_STATE_PLAY(MJ_STATE_EXTERN)

void ResetStatePlay();
