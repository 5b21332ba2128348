// Globals of the table stay: the login reply, the seating, the badge animation and the leaving
// and closing of the table (connection layer). Only the UI thread touches them (see globals.h).
// Booleans are 16-bit with True = -1.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Seating: four seat names count g_seat_count 1-4 and rebuild the seats at the fourth (back to
// 0); the four profiles that follow count it again while g_seating_flg is set.
extern int16_t g_seat_count;
// A seat name arrived and the seating is not complete yet. The table layout calls the same flag
// g_name_seen.
extern int16_t g_seating_flg;
extern int16_t g_reseat_flg;        // seats are dropped at the next ready while a seat change waits
extern int16_t g_round_done;
extern int16_t g_seat_change_flg;   // a random seat change is pending (g_seat_change_due)
extern int16_t g_seat_change_wait;

// Login reply.
extern int16_t g_timeout_limit;     // turn timeouts before hide-and-autoplay; 0 = never
extern std::string g_web_url;       // advertising page of the table
extern std::string g_web_url2;      // the page shown while the player waits for the next hand
extern int16_t g_hand_begun_flg;    // set by every hand start, cleared by the login reply (g_hand_begun)
extern int16_t g_props_hand_flg;
// Armed for the next hand end or player leave (the table layout's g_hand_end_armed).
extern int16_t g_ready_restart_flg;

// Table state.
extern int16_t g_table_started;     // a hand was dealt at this table
extern int16_t g_unseated_count;    // other players seated, counted by the profiles

// Member-badge animation of the master tick, per relative seat (the layout's g_vip_ticks,
// g_vip_frame and g_vip_anim_on).
extern std::array<int16_t, 4> g_badge_ticks;
extern std::array<int16_t, 4> g_badge_phase;
extern int16_t g_badge_anim_on;

void ResetStateSeating();
