#include "core/state_play.h"

#include "core/types.h"

int16_t g_turn_clock_on;
int16_t g_ready_clock_on;
int16_t g_bubble_on;
int16_t g_timeout_num;

void ResetStatePlay() {
  g_turn_clock_on = g_ready_clock_on = g_bubble_on = kFalse;
  g_timeout_num = 0;
}
