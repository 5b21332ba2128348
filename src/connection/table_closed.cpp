#include "connection/command_handlers.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "media/small_routines.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"
#include "wire/send_queue.h"

namespace {
// What a closed table forgets of another seat's profile; coins, account, voice, player id and
// badge stay.
void ForgetOtherProfile(PlayerDetail& d) {
  d.username.clear();
  d.figure.clear();
  d.title.clear();
  d.profText1.clear();
  d.sex = 0;
  d.points = d.vipLevel = d.profNum1 = d.profNum2 = d.profNum3 = d.roomValue = 0;
  d.stat1 = d.stat2 = d.stat3 = d.stat4 = 0;
}
}  // namespace

void ShowTableClosed() {
  auto& w = MainForm();
  g_ready_clock_on = kFalse;
  g_logged_in = kFalse;
  g_watch_ticks = 0;
  g_in_game_flg = kFalse;
  g_table_closed = kTrue;  // the ready button now leads back to the lobby
  g_table_cleared = kFalse;

  for (int i = 1; i < 4; ++i) {
    w.OK[i].SetVisible(false);
    w.Tou[i].SetPicture(platform::Picture());
    w.Sysmsg[0].Clear();
    custom[size_t(i)].name.clear();
    ForgetOtherProfile(Detail[size_t(i)]);
  }

  Net().Winsock1.Close();

  if (w.form.WindowState() != 1) {
    Hero().form.Show(w.form);
    score().form.Show(w.form);
  }
  SleepSeconds(2);

  ResetNetBuffers();
  g_unseated_count = 0;

  ShowOtherExit();
  g_table_started = kFalse;
}

// CMD_PLAYER_QUIT (22): a player quit during the hand and the table is closed for this client.
// 16-215 the notice, GBK, ending at the first zero byte.
void MsgDecode_PlayerQuit(MsgInfo&) {
  FrameReader f(msg);
  std::string text = f.gbk(16, 200);
  if (text.empty()) text = "有用户退出，请退出重新开始游戏!";
  frmOtherExit().Label1.SetCaption(text);
  LeaveTable();
  g_start_buy_flg = kFalse;
  ShowTableClosed();
}
