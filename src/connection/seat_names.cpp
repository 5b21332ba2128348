#include "connection/command_handlers.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "match/match_services.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

namespace {
// Relative position 0 is the local player, 1 the seat before it in bit order (left), 2 the
// opposite seat, 3 the seat after it (right). No match keeps the earlier seats.
void RebuildSeats() {
  for (int i = 3; i >= 0; --i) {
    if (g_seat_names[size_t(i)] != custom[0].name) continue;
    for (int j = 0; j < 4; ++j) {
      auto& c = custom[size_t(j)];
      c.seat = IndexToBit(uint8_t((i + 4 - j) % 4));
      c.name = g_seat_names[BitToIndex(c.seat)];
    }
    return;
  }
}
}  // namespace

// CMD_SEAT_NAME (3): one player's account name per frame.
// 6 seat bit; 16-31 account name, one character per byte (the frame intake has stored it in
// g_seat_names already).
void MsgDecode_SeatName(MsgInfo&) {
  auto& w = MainForm();
  g_reseat_flg = kFalse;
  if (!g_watch_flg && NetControlsExist()) Net().TimerKeepAlive.SetEnabled(false);
  for (int i = 0; i < 4; ++i) w.OK[i].SetVisible(false);
  g_round_done = kFalse;
  // A seat name with no seating in progress starts a new one. The count left by a completed
  // seating (5 after the fourth profile) would otherwise never reach 4 again, and the seats of
  // a table that a player left and another joined would never be rebuilt.
  if (!g_seating_flg || g_seat_count < 0 || g_seat_count > 3) g_seat_count = 0;
  ++g_seat_count;
  g_seating_flg = kTrue;
  g_start_buy_flg = kTrue;
  if (g_seat_count != 4) return;

  g_seat_count = 0;  // the profiles count from here
  media::LoadResPic(g_annu_pics[6], "GIF", w.AnNiu[2]);
  g_btn_down[2] = kTrue;
  RebuildSeats();
  ShowMatchRoster();
  if (g_prop_state > 0)
    for (int16_t k = 1; k <= 3; ++k) PropDll_ClearUser(k);
}
