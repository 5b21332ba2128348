#include <string>
#include <vector>

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "connection/seat_panels.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/text.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"

namespace {
// 8 = 1 marks byte 16 as one above the name's first byte. A first byte of 0, or a marked 0 that
// would name the character before it, is nobody's name: the result is empty.
std::string LeaverName(const FrameReader& f) {
  uint8_t first = f.u8(16);
  if (f.u8(8) == 1) {
    if (first == 0) return {};
    first = uint8_t(first - 1);
  }
  if (first == 0) return {};
  std::vector<uint8_t> name{first};
  for (size_t i = 17; i < 32 && f.u8(i) != 0; ++i) name.push_back(f.u8(i));
  return platform::GbkSingleByteField(name.data(), name.size());
}

// The leaver's panel emptied, the leave line printed, the profile forgotten.
void EmptySeat(int i) {
  auto& w = MainForm();
  g_table_cleared = kFalse;
  --g_unseated_count;
  w.OK[i].SetVisible(false);
  ClearSeatPanel(i);
  Detail[size_t(i)].badge = 0;

  const auto t = platform::LocalNow();
  w.Sysmsg[0].Clear();
  w.Sysmsg[0].AddItem(Detail[size_t(i)].username + "退出了游戏 " + std::to_string(t.hour) + ":" +
                      std::to_string(t.minute) + ":" + std::to_string(t.second));
  w.Sysmsg[1].Clear();

  custom[size_t(i)].name.clear();
  ForgetProfile(Detail[size_t(i)]);
  if (g_prop_state > 0) PropDll_ClearUser(int16_t(i));
  ShowWealthLeave(i);
  if (g_prop_state > 0) PropDll_ClearUser(int16_t(i));
}

// After a played hand the props component learns once that seats 1-3 are free again.
void ResetPropsAfterHand() {
  if (g_prop_state <= 0 || g_hand_begun_flg == 0 || !g_props_hand_flg) return;
  g_props_hand_flg = kFalse;
  for (int16_t k = 1; k <= 3; ++k) {
    PropDll_rec_state(2, false, k);
    MainForm().Tou[k].SetVisible(true);
  }
  PropDll_Ainit(std::string("newkvp") + ".xml");
}

// The table waits for players again: a fresh ready clock, 10 or 15 seconds by the frame, one
// second in hide-and-autoplay.
void RestartReadyClock(uint8_t clockSetting) {
  auto& w = MainForm();
  if (g_ready_restart_flg) {
    g_ready_restart_flg = kFalse;
    g_btn_down[2] = g_in_game_flg = g_start_buy_flg = g_ready_flg = g_table_cleared = kFalse;
    if (!g_watch_flg) {
      g_ready_clock_on = kTrue;
      g_secs_left = g_autoplay_flg ? 1 : clockSetting == 1 ? 10 : 15;
      w.Number.SetCaption(std::to_string(g_secs_left));
      w.Number.SetVisible(true);
      w.Time_Img.SetVisible(true);
      w.Time_Img.ZOrder(0);
      w.Number.ZOrder(0);
    }
  }
  g_ready_restart_flg = kTrue;
}
}  // namespace

// CMD_PLAYER_LEAVE (21): a player left the table.
// 8 marker: 1 means byte 16 is one above the name's first byte; 11 ready clock: 1 gives 10
// seconds, any other value 15; 16-31 the leaver's account name, byte 16 always taken, 17-31 one
// character each up to the first zero byte.
void MsgDecode_PlayerLeave(MsgInfo&) {
  FrameReader f(msg);
  const std::string name = LeaverName(f);
  const uint8_t clockSetting = f.u8(11);

  auto& w = MainForm();
  w.cmdImpeach.SetVisible(false);
  w.cmdImpeach.SetEnabled(false);
  g_report_open = g_reported = kFalse;
  w.LblShuffle.SetVisible(false);
  w.ImgShuffle.SetVisible(false);
  g_seat_change_flg = g_seat_change_wait = kFalse;
  w.WebBrowser2.SetVisible(false);

  if (!name.empty() && name == custom[0].name) {
    // The local player has left: the program ends, the lobby window first brought back.
    RestoreLobbyWindow();
    platform::EndProgram();
    return;
  }
  for (int i = 1; i <= 3; ++i)
    if (!name.empty() && custom[size_t(i)].name == name) EmptySeat(i);
  ResetPropsAfterHand();
  for (auto& c : custom) c.seat = 0;  // until the next four seat names
  RestartReadyClock(clockSetting);
  if (NetControlsExist() && !Net().TimerKeepAlive.Enabled()) Net().TimerKeepAlive.SetEnabled(true);
  if (g_start_anim) {
    for (int k = 0; k <= 2; ++k) w.Picture_ani[k].SetVisible(false);
    w.Timer_ani.SetEnabled(false);
    w.Timer_ani.Tag = "0";
    g_start_anim = kFalse;
  }
  if (g_watch_flg) EndWatching();
}

void EndWatching() {
  platform::MsgBox("有用户退出，旁观结束！", 0);
  platform::EndProgram();
}
