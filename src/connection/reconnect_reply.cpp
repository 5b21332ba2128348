#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/reconnect.h"
#include "core/globals.h"
#include "platform/log.h"
#include "platform/services.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"

namespace {
constexpr uint8_t kAccepted = 1;

// Back in the seat: the frames queued during the outage may go, and the table snapshots that
// the server sends next restore the hand.
void Accepted() {
  auto& w = MainForm();
  g_seated_flg = kTrue;
  g_rejoined = kTrue;
  w.Sysmsg[0].Clear();
  w.Sysmsg[1].Clear();
  w.Sysmsg[0].AddItem("正在重连服务器，请等待...！");
  g_send_pending = kTrue;
  if (g_start_anim) {
    for (int i = 0; i <= 2; ++i)
      if (w.Picture_ani.Exists(i)) w.Picture_ani[i].SetVisible(false);
    w.Timer_ani.SetEnabled(false);
    w.Timer_ani.Tag = "0";
    g_start_anim = kFalse;
  }
  if (custom[0].concealedCount == 0) w.Sysmsg[1].AddItem("本次重连可能时间有点长，请耐心等待！");
  if (g_prop_state > 0) PropDll_rec_state(3, true);
}

void Refused() {
  platform::MsgBox("重连服务器失败，退出后请重新入座！");
  RestoreLobbyWindow();
  platform::EndProgram();
}
}  // namespace

// CMD_RECONNECT_REPLY (29), the answer to the reconnect frame; it carries no server token.
// 15 result: 1 accepted, anything else refused.
void MsgDecode_ReconnectReply(MsgInfo&) {
  FrameReader f(msg);
  const uint8_t result = f.u8(15);

  if (!ReconnectReplyAwaited())
    platform::LogWarning("mj.connection", "reconnect reply " + std::to_string(result) + " with no reconnect made");
  ReconnectReplyDone();
  if (result == kAccepted) Accepted();
  else Refused();
}
