#include "core/state_frame.h"

#include "core/types.h"

std::array<int16_t, 9> g_btn_down;
int16_t g_ready_start_look;
int16_t g_autoplay_flg;
int16_t g_quit_flg;
int16_t DBQS_flag;
int32_t DBQ_click_time;

void ResetStateFrame() {
  g_btn_down = {};
  g_ready_start_look = kTrue;
  g_quit_flg = kFalse;
  g_autoplay_flg = kFalse;
  DBQS_flag = kFalse;
  DBQ_click_time = 0;
}
