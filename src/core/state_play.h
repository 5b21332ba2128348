// Globals of hand play that the connection layer reads or writes. Only the UI thread touches them
// (see globals.h). Booleans are 16-bit with True = -1.
#pragma once
#include <cstdint>

extern int16_t g_turn_clock_on;   // the turn clock counts down
extern int16_t g_ready_clock_on;  // the ready clock between hands counts down
extern int16_t g_bubble_on;       // a claim-word bubble shows (g_bubble_shown)
extern int16_t g_timeout_num;     // consecutive turn timeouts

void ResetStatePlay();
