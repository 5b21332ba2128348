#include "core/state_results.h"

std::array<double, 4> g_seat_totals;
std::array<int32_t, 4> g_seat_amount;
std::array<double, 4> g_seat_extra;
std::array<std::array<int16_t, 17>, 4> g_hu_items;
std::array<std::array<std::array<int16_t, 17>, 4>, 31> g_hu_items_log;
int16_t g_hu_event_no;
int16_t g_hu_msg_count;
std::array<std::array<int16_t, 2>, 4> g_end_flags;
std::array<std::array<int32_t, 4>, 4> g_ready_pattern;
std::array<uint8_t, 3> g_hu_winners;
int32_t g_room_base;
int16_t g_dice_mult;
int32_t g_wealth_mult;
std::string g_wealth_text;
int16_t g_draw_flg;

void ResetStateResults() {
  g_seat_totals = {};
  g_seat_amount = {};
  g_seat_extra = {};
  g_hu_items = {};
  g_hu_items_log = {};
  g_hu_event_no = g_hu_msg_count = 0;
  g_end_flags = {};
  g_ready_pattern = {};
  g_hu_winners = {};
  g_room_base = 0;
  g_dice_mult = 0;
  g_wealth_mult = 0;
  g_wealth_text.clear();
  g_draw_flg = 0;
}
