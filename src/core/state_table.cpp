#include "core/state_table.h"

std::array<int16_t, 4> g_tile_w;
std::array<int16_t, 4> g_tile_h;
std::array<int16_t, 9> g_btn_hover;
int16_t g_start_anim;
int16_t g_hand_unscored;
int16_t g_prop_exit_later;
int16_t g_prop_hand_state;
int16_t g_report_open;
int16_t g_prop_shown;
int16_t g_can_report;
int16_t g_reported;
int16_t g_reporter;
double g_report_fee;

void ResetStateTable() {
  g_tile_w = {};
  g_tile_h = {};
  g_btn_hover = {};
  g_start_anim = 0;
  g_hand_unscored = 0;
  g_prop_exit_later = 0;
  g_prop_hand_state = 0;
  g_report_open = 0;
  g_prop_shown = 0;
  g_can_report = g_reported = 0;
  g_reporter = -1;
  g_report_fee = 0;
}
