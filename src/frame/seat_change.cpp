/*
 * Shows the seat-change display on the table window. The start clears every seat, raises the
 * picture and text, runs TimerShuffle every 300 ms, shows the web box and sets the wait flag. Each
 * tick shows the current text, then advances the index 0-3.
 */
#include "frame/seat_change.h"

#include "core/globals.h"
#include "frame/web_box.h"
#include "table/main_form.h"

namespace {
constexpr int kTextMs = 300;
}

void StartSeatChangeDisplay() {
  auto& m = MainForm();
  for (auto& seat : custom) seat.seat = 0;
  m.ImgShuffle.SetVisible(true);
  m.ImgShuffle.ZOrder(0);
  m.LblShuffle.SetVisible(true);
  m.LblShuffle.ZOrder(0);
  m.TimerShuffle.SetInterval(kTextMs);
  m.TimerShuffle.SetEnabled(true);
  ShowSeatChangeWebBox();
  g_seat_change_step = 0;
  m.LblShuffle.SetCaption(g_seat_change_texts[0]);
  g_seat_change_flg = kFalse;
  g_seat_change_wait = kTrue;
}

// The start shows text 0 and leaves the index at 0, so text 0 stays for two ticks.
void TimerShuffle_Timer() {
  // An index outside 0-3 counts as 0: step 3 shows text 3 and wraps to 0; step 7 shows text 0 and
  // goes on to 1.
  const size_t n = g_seat_change_step >= 0 && g_seat_change_step <= 3 ? size_t(g_seat_change_step) : 0;
  MainForm().LblShuffle.SetCaption(g_seat_change_texts[n]);
  g_seat_change_step = int16_t(n + 1 > 3 ? 0 : n + 1);
}
