/*
 * Defines the seating, login-reply, table-state and badge-animation globals. ResetStateSeating
 * returns each of them to zero or false, empties both page addresses and zeroes all four entries
 * of both badge arrays.
 */
#include "core/state_seating.h"

#include "core/types.h"

int16_t g_seat_count;
int16_t g_seating_flg;
int16_t g_reseat_flg;
int16_t g_round_done;
int16_t g_seat_change_flg;
int16_t g_seat_change_wait;
int16_t g_timeout_limit;
std::string g_web_url;
std::string g_web_url2;
int16_t g_hand_begun_flg;
int16_t g_props_hand_flg;
int16_t g_ready_restart_flg;
int16_t g_table_started;
int16_t g_unseated_count;
std::array<int16_t, 4> g_badge_ticks;
std::array<int16_t, 4> g_badge_phase;
int16_t g_badge_anim_on;

void ResetStateSeating() {
  g_seat_count = 0;
  g_seating_flg = g_reseat_flg = g_round_done = kFalse;
  g_seat_change_flg = g_seat_change_wait = kFalse;
  g_timeout_limit = 0;
  g_web_url.clear();
  g_web_url2.clear();
  g_hand_begun_flg = 0;
  g_props_hand_flg = g_ready_restart_flg = kFalse;
  g_table_started = kFalse;
  g_unseated_count = 0;
  // Assigning {} value-initialises every element of the array to 0.
  g_badge_ticks = {};
  g_badge_phase = {};
  g_badge_anim_on = kFalse;
}
