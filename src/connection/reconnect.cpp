#include "connection/reconnect.h"

#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/socks5.h"
#include "connection/table_close.h"
#include "core/window_order.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "platform/program_reset.h"
#include "platform/window_registry.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"
#include "wire/rings.h"

namespace {
platform::LazyWindow<ReconnectWindow> reconnect_window("frmReconnect", kRankFrmReconnect);
bool reply_awaited = false;

constexpr int kLastTry = 2000;  // attempts 1-2001; the controller gives up at the next event

std::string Countdown() { return std::to_string(g_reconnect_secs) + " 秒后自动重连"; }

void GiveUp() {
  auto& w = MainForm();
  w.form.SetWindowState(1);
  RestoreLobbyWindow();
  // The controller goes with the give-up, so that the next loss (after a new login through the
  // lobby) loads it afresh instead of finding a stopped one.
  UnloadFrmReconnect();
  reply_awaited = false;

  g_table_cleared = kFalse;
  ResetTable();
  ResetHandData();
  BuildWalls();

  frmOtherExit().Label1.SetCaption("网络已断开,请退出大厅重新登陆游戏");
  ShowOtherExit();
}

void TimerReconnect_Timer() {
  auto& r = frmReconnect();
  --g_reconnect_secs;
  r.lbTime.SetCaption(Countdown());
  if (g_reconnect_secs < 1) {
    r.TimerReconnect.SetEnabled(false);
    g_reconnect_secs = 0;
    r.lbTime.SetCaption(Countdown());
    r.TimerCount.SetEnabled(true);
  }
}

void TimerCount_Timer() {
  auto& r = frmReconnect();
  if (Net().Winsock1.State() == platform::TcpSocket::kConnected) {
    r.TimerCount.SetEnabled(false);
    UnloadFrmReconnect();
  } else if (g_reconnect_tries > kLastTry) {
    r.TimerCount.SetEnabled(false);
    GiveUp();
  } else {
    ++g_reconnect_tries;
    ReconnectServer(checkinf);
  }
}
}  // namespace

ReconnectWindow::ReconnectWindow() {
  imgOK.SetWidth(65);
  imgOK.SetHeight(30);
  imgCancel.SetWidth(65);
  imgCancel.SetHeight(30);
  if (!g_dialog_pics[0].empty()) media::LoadResPic(g_dialog_pics[0], "GIF", imgOK);
  if (!g_dialog_pics[2].empty()) media::LoadResPic(g_dialog_pics[2], "GIF", imgCancel);
  TimerReconnect.SetInterval(1);
  TimerReconnect.OnTimer = [] { TimerReconnect_Timer(); };
  TimerCount.SetInterval(3000);
  TimerCount.OnTimer = [] { TimerCount_Timer(); };
}

ReconnectWindow& frmReconnect() { return reconnect_window(); }
bool frmReconnectLoaded() { return reconnect_window.Loaded(); }
void UnloadFrmReconnect() { reconnect_window.Unload(); }
bool ReconnectReplyAwaited() { return reply_awaited; }

void LoadReconnectWindow() {
  // A loaded controller is at work already (a proxy attempt that connected and then failed its
  // handshake is lost again): it keeps its count, or it would never give up.
  if (frmReconnectLoaded()) return;
  auto& r = frmReconnect();
  g_reconnect_secs = 0;
  g_reconnect_tries = 0;
  r.lbTime.SetCaption(Countdown());
  r.TimerCount.SetEnabled(false);
  r.TimerReconnect.SetEnabled(true);
}

void ReconnectServer(FrameBytes& frame) {
  auto& w = MainForm();
  w.Sysmsg[0].Clear();
  w.Sysmsg[1].Clear();
  w.Sysmsg[0].AddItem("正在重新连接服务器...");

  frame[frame::kCmd] = 0;
  frame[frame::kCmd + 1] = CMD_RECONNECT;
  frame[frame::kToken] = g_session_token[0];
  frame[frame::kToken + 1] = g_session_token[1];
  for (size_t i = 0; i < g_reconnect_key.size(); ++i) frame[frame::kReconnectKey + i] = g_reconnect_key[i];

  g_proxy_done = kTrue;
  auto& sock = Net().Winsock1;
  sock.Close();
  // Frames queued during the outage stay queued; only the start of a frame the old connection
  // never finished goes, or the ring would never be empty for the reconnect frame.
  DropPartialRecvFrame();
  platform::AddResetStep("reconnect reply", [] { reply_awaited = false; });
  reply_awaited = true;
  if (g_conn_type == 5) {
    g_login_pending = kFalse;
    ConnectViaSocks5(true);
  } else {
    sock.RemoteHost = g_server_host;
    sock.RemotePort = g_server_port;
    sock.Connect();
    g_login_pending = kTrue;
    g_login_ticks = 0;
  }
}

void ReconnectReplyDone() { reply_awaited = false; }
