#include <string>

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "frame/web_box.h"
#include "match/match_services.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/frame_reader.h"

namespace {
constexpr uint8_t kAdmitted = 1;
constexpr uint8_t kStartRefused = 2;
const char* const kWebSiteName = "www.zelvara.example";

void SystemLines(const std::string& first, const std::string& second = "") {
  auto& w = MainForm();
  w.Sysmsg[0].Clear();
  w.Sysmsg[1].Clear();
  w.Sysmsg[0].AddItem(first);
  if (!second.empty()) w.Sysmsg[1].AddItem(second);
}

void Admitted(uint8_t timeoutLimit, uint8_t turnSetting, const std::string& webUrl) {
  auto& w = MainForm();
  g_seated_flg = kTrue;
  if (!g_table_cleared) {
    ClearTable();
    BuildWalls();
    ResetRoundData();
    g_table_cleared = kTrue;
  }
  SystemLines("连接服务器成功！", std::string("欢迎进入Zelvara麻将 ") + kWebSiteName);
  initMatchData();
  w.Pic_matchDetail.SetVisible(false);
  w.Pic_sortDetail.SetVisible(false);
  w.ImgShowMatch.SetVisible(false);
  w.ImgShowSort.SetVisible(false);
  PostLobbyMessage(LOBBY_STATUS);

  g_timeout_limit = timeoutLimit;
  g_bCanRecon = kTrue;
  g_turn_secs = g_fast_turn ? 2 : int16_t((turnSetting & 15) * 2);

  g_web_url = webUrl;
  if (g_web_url.empty()) return;
  OpenAdvertisingBox(g_web_url);
}

// The server will not seat this client: the lobby is told and brought back, and the program ends.
// The reason goes into the system line and, since the program ends in the same breath and the
// line would never be seen, into a message box too, shown over the restored lobby.
// The program's exit status and its stderr line say the same for whoever started it.
void Refused(const std::string& line, int status, const std::string& reason) {
  PostLobbyMessage(LOBBY_CONNECT);
  SystemLines(line);
  if (!RestoreLobbyOrEnd(status, reason)) return;
  platform::MsgBox(line);
  platform::EndProgram(status, reason);
}
}  // namespace

// CMD_LOGIN (18), the login reply.
// 9 timeout limit; 11 turn setting (low four bits x 2 = turn seconds); 15 result: 1 admitted,
// 2 start refused, any other verification failed; 16-115 web address, one character per byte.
void MsgDecode_Login(MsgInfo&) {
  FrameReader f(msg);
  const uint8_t timeoutLimit = f.u8(9);
  const uint8_t turnSetting = f.u8(11);
  const uint8_t result = f.u8(15);
  const std::string webUrl = f.gbk1(16, 100);

  // Whatever the result: the props hold-back between hands disarmed and its frames dropped, a
  // held player-leave released, the keep-alive on.
  g_prop_hold1 = g_prop_hold2 = kFalse;
  g_props_hand_flg = g_quit_flg = kFalse;
  g_prop_hold_buf1.fill(0);
  g_prop_hold_buf2.fill(0);
  g_hold_quit = kFalse;
  g_hand_begun_flg = 0;
  g_seat_totals = {};
  g_ready_restart_flg = kTrue;
  if (NetControlsExist()) Net().TimerKeepAlive.SetEnabled(true);
  g_reconnecting = kFalse;

  if (result == kAdmitted) Admitted(timeoutLimit, turnSetting, webUrl);
  else if (result == kStartRefused)
    Refused("启动游戏失败，请重新在大厅就座后进入游戏！", platform::kExitStartRefused,
            "the game server refused to start the game");
  else
    Refused("验证错误，请重新登陆游戏！", platform::kExitLoginRejected,
            "the game server did not accept the account and password");
}
