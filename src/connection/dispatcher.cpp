#include "connection/dispatcher.h"

#include <array>

#include "connection/command_handlers.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "match/match_services.h"
#include "rewards/rewards_services.h"
#include "wire/frame_drop.h"
#include "wire/frame_writer.h"

namespace {
bool PropsRunning() { return g_prop_state > 0; }

constexpr std::array<CommandHandler, 256> MakeRoutes() {
  std::array<CommandHandler, 256> r{};
#define MJ_ROUTE(n, name, handler) r[n] = &handler;
  MJ_HANDLED_COMMANDS(MJ_ROUTE)
#undef MJ_ROUTE
  return r;
}
constexpr std::array<CommandHandler, 256> kRoutes = MakeRoutes();

// Commands without a handler of their own: passed on whole, or dropped.
void PassOn(MsgInfo& info) {
  switch (info.cmd) {
    case CMD_PROP_NOTIFY:
    case CMD_PROP_USE:
      if (PropsRunning()) PropDll_Rec_MSG(msg);
      break;
    case CMD_PROP_SCORE:
      if (PropsRunning()) {
        g_prop_score_ready = kTrue;
        PropDll_Rec_MSG(msg);
      }
      break;
    case CMD_MATCH_TABLE:
      MsgDecode_47(msg);
      // A match table is being seated: the keep-alive waits for its next hand's results.
      if (G_MatchType >= 2 && NetControlsExist()) Net().TimerKeepAlive.SetEnabled(false);
      break;
    default:
      if (info.cmd >= kFirstMatchCommand && info.cmd <= kLastMatchCommand) MsgDecode_Match(msg);
      else if (PropsRunning()) PropDll_Rec_MSG(msg);  // every command without a case
      break;
  }
}
// A hand that ends because a player left: Value(3) 1 with fewer than all four seats in the mask,
// or an end reason other than 0-2.
bool HandEndedByALeave(const MsgInfo& info) {
  const int reason = info.Value[3];
  return (reason == 1 && info.seat < 15) || (reason != 0 && reason != 1 && reason != 2);
}
}  // namespace

CommandHandler HandlerOf(uint8_t cmd) { return kRoutes[cmd]; }

void MsgDecode(MsgInfo& info) {
  // Token rule, before anything else: the reconnect reply (29) and the match and goods range
  // 71-99 keep the token; every other frame replaces it, zeros included.
  const uint8_t b = msg[3];
  if (!(b == CMD_RECONNECT_REPLY || (b > 70 && b < 100))) {
    g_session_token[0] = msg[frame::kToken];
    g_session_token[1] = msg[frame::kToken + 1];
  }
  const CommandHandler handler = info.cmd >= 0 && info.cmd < 256 ? kRoutes[size_t(info.cmd)] : nullptr;
  const bool endsWatching = g_watch_flg && b == CMD_HAND_END && HandEndedByALeave(info);
  DecodeOrDrop(b, [&] {
    if (handler) handler(info);
    else PassOn(info);
  });
  if (endsWatching) EndWatching();
}
