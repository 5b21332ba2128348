// Globals of the connection layer: the two frame rings, the master tick's counters and flags, the
// server token, the command-line settings and the start-up state. Only the UI thread touches
// them (see globals.h). Booleans are 16-bit with True = -1.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/types.h"

// Both rings hold exactly 512 frames. Readers take whole frames and the size is a multiple of the
// frame size, so a frame never wraps around a ring's end.
constexpr int32_t kRingSize = 139264;

extern std::array<uint8_t, kRingSize> g_send_ring;
extern int32_t g_send_read;   // next byte the send pump writes to the socket
extern int32_t g_send_write;  // where the next queued frame goes
extern std::array<uint8_t, kRingSize> g_recv_ring;
extern int32_t g_recv_read;   // first byte of the next frame; always a multiple of kFrameSize
extern int32_t g_recv_write;  // where the next received byte goes

// Master tick counters: raised by one each pass, a duty runs once its counter reaches its
// threshold (send 1, receive 2, login 4, blink 8, watch 2, bubble 40, emoticons 60).
extern int16_t g_send_ticks;
extern int16_t g_recv_ticks;
extern int16_t g_login_ticks;
extern int16_t g_blink_ticks;
extern int16_t g_watch_ticks;
extern int16_t g_bubble_ticks;
extern int32_t DBQS_Num;

extern int16_t g_send_pending;    // the send ring may hold frames
extern int16_t g_bytes_arrived;   // bytes arrived since start-up or the last teardown
extern int16_t g_login_pending;   // checkinf still to be sent by the tick
extern int16_t g_logged_in;       // checkinf went out on this connection; the watch runs
extern int16_t g_reconnecting;    // the client itself (re)established the connection
extern int16_t g_hold_quit;       // a player-leave frame at the ring's head must wait
extern int16_t g_proxy_done;      // no proxy handshake in progress: bytes go to the receive ring
// Set when checkinf has been written to the socket of the current connection (by the tick or the
// proxy handshake); queued frames wait until then, so nothing precedes the login on the wire.
extern int16_t g_login_sent;
extern int16_t g_prop_hold1;      // park the next props frame of kind 1032-1039
extern int16_t g_prop_hold2;      // park the next props frame of kind 3088-3095 between hands
extern std::array<uint8_t, kFrameSize> g_prop_hold_buf1;
extern std::array<uint8_t, kFrameSize> g_prop_hold_buf2;

// Server token: replaced by every received frame except 29 and 71-99; every queued frame,
// the login and the reconnect frame carry it in bytes 260-261.
extern std::array<uint8_t, 2> g_session_token;
extern uint8_t g_turn_id;         // turn id of the last action prompt; stamped on discards and claims
extern std::string g_chat_text;   // chat line waiting for the next command-19 frame

// Seat names of the seating in progress, by seat index (bit 1 -> 0 ... bit 8 -> 3).
extern std::array<std::string, 4> g_seat_names;

// Command-line settings; fixed for the run once start-up has read them.
extern std::string g_server_host;
extern uint16_t g_server_port;
extern int16_t g_conn_type;        // 0 direct, 5 through a SOCKS5 proxy
extern std::string g_proxy_host;
extern uint16_t g_proxy_port;
extern std::string g_proxy_user;
extern std::string g_proxy_pass;
extern uint8_t g_proxy_user_len;
extern uint8_t g_proxy_pass_len;
extern int16_t g_caption_flg;
extern std::string g_lobby_title;
extern std::string g_caption_text;
extern std::string g_room_name;    // command-line field 5, the caption of the room label
extern std::string g_prop_user;    // account for the props component
extern int16_t g_prop_param1;
extern int16_t g_prop_param2;
extern std::string g_goods_base;   // the lobby's data folder
extern int16_t g_goods_site;       // site number of the goods catalogue

// Props component: -1 off for the run, 0 not running, 1 running, 2 running with box data.
// Owned by the props bridge; kept here until that module exists.
extern int16_t g_prop_state;
extern int16_t g_prop_poll;
extern int16_t g_prop_score_ready;
// Reward animations stepped by the master tick while their flag is set.
extern int16_t g_bonus_roll;
extern int16_t g_jade_show;
extern int16_t g_score_pending;
extern int16_t g_finish_on;
extern int16_t g_prize_roll;
extern int16_t g_blink_on;

// Start-up state owned by the table and its windows.
extern int16_t g_fast_turn;
extern int16_t g_table_closed;
extern int16_t g_rejoined;
extern int16_t g_table_cleared;
extern int16_t g_ready_flg;
extern int16_t g_hand_no;
extern int16_t g_reconnect_tries;  // the reconnect window's attempts
extern int16_t g_reconnect_secs;   // and its countdown
// Banker and dice of a hand being restored (command 41), kept for the snapshot and the
// spectator seating: the banker's seat bit, the two dice (g_banker_dice) and the raised tile.
extern uint8_t g_banker_bit;
extern std::array<int16_t, 2> g_table_dice;
extern int16_t g_raised_tile;
// Pictures of the tiles set aside beside each seat's hand by the table snapshot and the
// spectator table (g_aside_images), by relative seat.
extern std::array<std::array<int16_t, 8>, 4> g_snap_images;
extern int16_t g_can_buy_flg;
extern int32_t g_buy_smoke_num;
extern int16_t g_start_buy_flg;

void ResetStateConnection();
