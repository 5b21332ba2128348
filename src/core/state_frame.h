// Globals of the table window's frame, button bar, chat and dialogs (src/frame).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state_list.h"
#include "core/types.h"

using ButtonFlags = std::array<int16_t, 9>;
using KeyLatch = std::array<int16_t, 2>;
using SeatChangeTexts = std::array<std::string, 4>;
using SeatTexts = std::array<std::string, 4>;
using SeatShortFlags = std::array<int16_t, 4>;

#define MJ_STATE_FRAME(X)                                                                          \
  /* Pressed and hover state of the button bar AnNiu(0..8); index 2 is the ready button. */        \
  X(ButtonFlags, g_btn_down, )                                                                     \
  X(ButtonFlags, g_btn_hover, )                                                                    \
  X(int16_t, g_ready_start_look, kTrue) /* the ready button's hover keeps the start pictures */    \
  X(int16_t, g_autoplay_flg, kFalse)    /* hide-and-autoplay: the turn time is 0 */                \
  /* F1 from a control zeroed the turn time; the restore puts 8 back even when a hand start  */    \
  /* has cleared g_autoplay_flg meanwhile.                                                   */    \
  X(int16_t, g_f1_turn_zeroed, kFalse)                                                             \
  X(int16_t, g_quit_flg, kFalse) /* the player confirmed quitting */                               \
  /* Emoticon state (DBQS_Num, the master tick's counter, lives with the connection globals). */   \
  X(int16_t, DBQS_flag, kFalse)                                                                    \
  X(uint32_t, DBQ_click_time, 0)                                                                   \
  X(int16_t, g_bubble_on, kFalse)        /* a claim-word bubble shows (g_bubble_shown) */          \
  X(int16_t, g_seat_change_flg, kFalse)  /* a random seat change is pending (g_seat_change_due) */ \
  X(int16_t, g_seat_change_wait, kFalse) /* the display runs (g_shuffle_running) */                \
  /* Its four waiting texts, filled at the window's load, and the one shown next             */    \
  /* (g_shuffle_texts, g_shuffle_text_no).                                                   */    \
  X(SeatChangeTexts, g_seat_change_texts, )                                                        \
  X(int16_t, g_seat_change_step, 0)                                                                \
  /* Cheating report of this hand: it may be offered, the player can pay the fee, has reported,*/  \
  /* and who reported (-1 nobody); the fee from the hand start.                                 */ \
  X(int16_t, g_report_open, kFalse)                                                                \
  X(int16_t, g_can_report, kFalse)                                                                 \
  X(int16_t, g_reported, kFalse)                                                                   \
  X(int16_t, g_reporter, -1)                                                                       \
  X(double, g_report_fee, 0)                                                                       \
  /* Seats whose report fee this hand has been taken (the charge notice or the settlement), so */  \
  /* neither takes it again; cleared at each hand's set-up and offer (also g_report_charged).  */  \
  X(SeatShortFlags, g_report_fee_taken, )                                                          \
                                                                                                   \
  /* Chat sending: the 800 ms send gate, the private-line prefix shown in the chat box and    */   \
  /* its addressee's seat bit, the box's text kept while a prefix is put in front, the box's  */   \
  /* focus, and the Backspace that reached into the prefix (its text before the deletion).    */   \
  X(int16_t, g_chat_allowed, kTrue)                                                                \
  X(std::string, g_chat_prefix, )                                                                  \
  X(uint8_t, g_chat_target, 0)                                                                     \
  X(std::string, g_chat_saved, )                                                                   \
  X(int16_t, g_chat_focus, kFalse)                                                                 \
  X(std::string, g_chat_bs_text, )                                                                 \
  X(int16_t, g_chat_bs_flag, kFalse)                                                               \
  /* Flash steps left for the chat-history button; one variable for the receive step's       */    \
  /* g_chat_flash and the blink's g_chat_blink.                                               */   \
  X(int16_t, g_chat_blink, 0)                                                                      \
  /* Alt then C, from the table or the chat history: flag 0 Alt seen, flag 1 C seen. */            \
  X(KeyLatch, g_altc_latch, )                                                                      \
  /* The advertising box failed to load a page; it stays closed for the rest of the run. */        \
  X(int16_t, g_web_closed, kFalse)                                                                 \
  /* Voice codes of the four positions, kept at seating completion for the sound settings. */      \
  X(SeatTexts, g_saved_voice_codes, )

MJ_STATE_FRAME(MJ_STATE_EXTERN)

void ResetStateFrame();
