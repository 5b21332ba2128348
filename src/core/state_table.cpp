#include "core/state_table.h"

std::array<int16_t, 4> g_tile_w;
std::array<int16_t, 4> g_tile_h;
std::array<int16_t, 9> g_btn_hover;
int16_t g_start_anim;
int16_t g_hand_unscored;
int16_t g_prop_exit_later;
int16_t g_prop_hand_state;
int16_t g_report_open;

void ResetStateTable() {
  g_tile_w = {};
  g_tile_h = {};
  g_btn_hover = {};
  g_start_anim = 0;
  g_hand_unscored = 0;
  g_prop_exit_later = 0;
  g_prop_hand_state = 0;
  g_report_open = 0;
}
