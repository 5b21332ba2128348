// Globals of the connection layer (src/connection): the two frame rings, the master tick's counters
// and flags, the server token, the command-line settings, the login reply and the seating, and
// the table state that start-up, the leave paths and the command handlers keep.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state_list.h"
#include "core/types.h"

// Both rings hold exactly 512 frames. Readers take whole frames and the size is a multiple of the
// frame size, so a frame never wraps around a ring's end.
constexpr int32_t kRingSize = 139264;
using Ring = std::array<uint8_t, kRingSize>;
using HoldBuffer = std::array<uint8_t, kFrameSize>;
using Token = std::array<uint8_t, 2>;
using SeatNames = std::array<std::string, 4>;
using WatchProfiles = std::array<std::array<uint8_t, kFrameSize>, 4>;
using VoiceSlots = std::array<int16_t, 6>;
using TableDice = std::array<int16_t, 2>;
using SnapImages = std::array<std::array<int16_t, 8>, 4>;
using ReconnectKey = std::array<uint8_t, 4>;

#define MJ_STATE_CONNECTION(X)                                                                         \
  X(Ring, g_send_ring, )                                                                               \
  X(int32_t, g_send_read, 0)  /* next byte the send pump writes to the socket */                       \
  X(int32_t, g_send_write, 0) /* where the next queued frame goes */                                   \
  X(Ring, g_recv_ring, )                                                                               \
  X(int32_t, g_recv_read, 0)  /* first byte of the next frame; always a multiple of kFrameSize */      \
  X(int32_t, g_recv_write, 0) /* where the next received byte goes */                                  \
                                                                                                       \
  /* Master tick counters: raised by one each pass, a duty runs once its counter reaches its   */      \
  /* threshold (send 1, receive 2, login 4, blink 8, watch 2, bubble 40, emoticons 60).         */     \
  X(int16_t, g_send_ticks, 0)                                                                          \
  X(int16_t, g_recv_ticks, 0)                                                                          \
  X(int16_t, g_login_ticks, 0)                                                                         \
  X(int16_t, g_blink_ticks, 0)                                                                         \
  X(int16_t, g_watch_ticks, 0)                                                                         \
  X(int16_t, g_bubble_ticks, 0)                                                                        \
  X(int32_t, DBQS_Num, 0)                                                                              \
                                                                                                       \
  X(int16_t, g_send_pending, kFalse)  /* the send ring may hold frames */                              \
  X(int16_t, g_bytes_arrived, kFalse) /* bytes arrived since start-up or the last teardown */          \
  X(int16_t, g_login_pending, kFalse) /* checkinf still to be sent by the tick */                      \
  X(int16_t, g_logged_in, kFalse)     /* checkinf went out on this connection; the watch runs */       \
  X(int16_t, g_reconnecting, kFalse)  /* the client itself (re)established the connection */           \
  X(int16_t, g_hold_quit, kFalse)     /* a player-leave frame at the ring's head must wait */          \
  X(int16_t, g_proxy_done, kTrue)     /* no proxy handshake runs: bytes go to the receive ring */      \
  /* Set when checkinf has been written to the socket of the current connection (by the tick   */      \
  /* or the proxy handshake); queued frames wait until then, so nothing precedes the login.     */     \
  X(int16_t, g_login_sent, kFalse)                                                                     \
  X(int16_t, g_prop_hold1, kFalse) /* park the next props frame of kind 1032-1039 */                   \
  X(int16_t, g_prop_hold2, kFalse) /* park the next props frame of kind 3088-3095 between hands */     \
  X(HoldBuffer, g_prop_hold_buf1, )                                                                    \
  X(HoldBuffer, g_prop_hold_buf2, )                                                                    \
  X(int16_t, g_blink_on, kFalse) /* the blink duty of the last discard runs */                         \
                                                                                                       \
  /* Server token: replaced by every received frame except 29 and 71-99; every queued frame,   */      \
  /* the login and the reconnect frame carry it in bytes 260-261.                               */     \
  X(Token, g_session_token, )                                                                          \
  X(uint8_t, g_turn_id, 0)      /* turn id of the last action prompt; on discards and claims */        \
  X(std::string, g_chat_text, ) /* chat line waiting for the next command-19 frame */                  \
  /* Seat names of the seating in progress, by seat index (bit 1 -> 0 ... bit 8 -> 3). */              \
  X(SeatNames, g_seat_names, )                                                                         \
                                                                                                       \
  /* Command-line settings; fixed for the run once start-up has read them. */                          \
  X(std::string, g_server_host, )                                                                      \
  X(uint16_t, g_server_port, 0)                                                                        \
  X(int16_t, g_conn_type, 0) /* 0 direct, 5 through a SOCKS5 proxy */                                  \
  X(std::string, g_proxy_host, )                                                                       \
  X(uint16_t, g_proxy_port, 0)                                                                         \
  X(std::string, g_proxy_user, )                                                                       \
  X(std::string, g_proxy_pass, )                                                                       \
  X(uint8_t, g_proxy_user_len, 0)                                                                      \
  X(uint8_t, g_proxy_pass_len, 0)                                                                      \
  X(int16_t, g_caption_flg, kFalse)                                                                    \
  X(std::string, g_lobby_title, )                                                                      \
  X(std::string, g_caption_text, )                                                                     \
  X(std::string, g_room_name, ) /* command-line field 5, the caption of the room label */              \
                                                                                                       \
  /* Start-up and table state. */                                                                      \
  X(int16_t, g_fast_turn, kFalse)    /* caption mode: one-second turns until the login reply */        \
  X(int16_t, g_table_closed, kFalse) /* the ready button leads back to the lobby */                    \
  X(int16_t, g_rejoined, kFalse)     /* a reconnect was accepted: the leave waits longer */            \
  X(int16_t, g_ready_flg, kFalse)                                                                      \
  X(int16_t, g_hand_no, 0)            /* hands played at this table */                                 \
  X(int16_t, g_start_anim, kFalse)    /* the start countdown runs */                                   \
  X(int16_t, g_hand_unscored, kFalse) /* from the hand start until the seat result (g_hand_running) */ \
  X(int16_t, g_table_started, kFalse) /* a hand was dealt at this table */                             \
  X(int16_t, g_unseated_count, 0)     /* other players seated, counted by the profiles */              \
  X(int16_t, g_reconnect_tries, 0)    /* the reconnect window's attempts */                            \
  X(int16_t, g_reconnect_secs, 0)     /* and its countdown */                                          \
  /* Banker and dice of a hand being restored (command 41), kept for the snapshot and the      */      \
  /* spectator seating: the banker's seat bit, the two dice (g_banker_dice), the raised tile.   */     \
  X(uint8_t, g_banker_bit, 0)                                                                          \
  X(TableDice, g_table_dice, )                                                                         \
  X(int16_t, g_raised_tile, 0)                                                                         \
  /* Pictures of the tiles set aside beside each seat's hand by the table snapshot and the     */      \
  /* spectator table (g_aside_images), by relative seat.                                        */     \
  X(SnapImages, g_snap_images, )                                                                       \
                                                                                                       \
  /* Seating: four seat names count g_seat_count 1-4 and rebuild the seats at the fourth (back */      \
  /* to 0); the four profiles that follow count it again while g_seating_flg is set.            */     \
  X(int16_t, g_seat_count, 0)                                                                          \
  /* A seat name arrived and the seating is not complete yet (the table layout's g_name_seen). */      \
  X(int16_t, g_seating_flg, kFalse)                                                                    \
  X(int16_t, g_reseat_flg, kFalse) /* seats are dropped at the next ready after a seat change */       \
  X(int16_t, g_round_done, kFalse)                                                                     \
                                                                                                       \
  /* Login reply. */                                                                                   \
  X(int16_t, g_timeout_limit, 0)  /* turn timeouts before hide-and-autoplay; 0 = never */              \
  X(std::string, g_web_url, )     /* advertising page of the table */                                  \
  X(std::string, g_web_url2, )    /* the page shown while the player waits for the next hand */        \
  X(int16_t, g_hand_begun_flg, 0) /* set by every hand start, cleared by the login reply */            \
  X(int16_t, g_props_hand_flg, kFalse)                                                                 \
  /* Armed for the next hand end or player leave (the table layout's g_hand_end_armed). */             \
  X(int16_t, g_ready_restart_flg, kFalse)                                                              \
  /* Key of the seat-change frame, the four bytes as received; the reconnect frame carries them */     \
  /* back byte for byte.                                                                         */    \
  X(ReconnectKey, g_reconnect_key, )                                                                   \
                                                                                                       \
  /* Profiles: the four profile frames kept whole in spectator mode (a place is free while its */      \
  /* byte 3 is 0; read by the spectator seating), and the voice slots given in this seating.    */     \
  X(WatchProfiles, g_watch_profiles, )                                                                 \
  X(VoiceSlots, g_male_voice_used, )                                                                   \
  X(VoiceSlots, g_female_voice_used, )                                                                 \
  X(std::string, g_report_text, ) /* the last notice of the server's answer to a cheating report */

MJ_STATE_CONNECTION(MJ_STATE_EXTERN)

void ResetStateConnection();
