// Globals of the table window's frame, button bar, chat and dialogs. Only the UI thread touches
// them (see globals.h). Booleans are 16-bit with True = -1.
#pragma once
#include <array>
#include <cstdint>

// Pressed state of the button bar AnNiu(0..8); index 2 is the ready button.
extern std::array<int16_t, 9> g_btn_down;
extern int16_t g_ready_start_look;  // the ready button's hover keeps the start pictures
extern int16_t g_autoplay_flg;      // hide-and-autoplay: the turn time is 0
extern int16_t g_quit_flg;          // the player confirmed quitting
// Emoticon state (DBQS_Num, the master tick's counter, lives with the connection globals).
extern int16_t DBQS_flag;
extern int32_t DBQ_click_time;

void ResetStateFrame();
