#include "connection/dispatcher.h"

#include <exception>
#include <string>

#include "connection/command_handlers.h"
#include "connection/commands.h"
#include "connection/frame_writer.h"
#include "core/globals.h"
#include "match/match_services.h"
#include "platform/log.h"
#include "rewards/rewards_services.h"

namespace {
bool PropsRunning() { return g_prop_state > 0; }

void Route(MsgInfo& info) {
  switch (info.cmd) {
    case CMD_DEAL: MsgDecode_Deal(info); break;
    case CMD_DISCARD: MsgDecode_Discard(info); break;
    case CMD_SEAT_NAME: MsgDecode_SeatName(info); break;
    case CMD_HAND_START: MsgDecode_HandStart(info); break;
    case CMD_DRAW: MsgDecode_Draw(info); break;
    case CMD_ACTION_PROMPT: MsgDecode_ActionPrompt(info); break;
    case CMD_CLAIM: MsgDecode_Claim(info); break;
    case CMD_EXCHANGE_THREE: MsgDecode_ExchangeThree(info); break;
    case CMD_SEAT_RESULT: MsgDecode_SeatResult(info); break;
    case CMD_START_COUNTDOWN: MsgDecode_StartCountdown(info); break;
    case CMD_SHOW_HAND: MsgDecode_ShowHand(info); break;
    case CMD_HAND_END: MsgDecode_HandEnd(info); break;
    case CMD_HU_RESULT: MsgDecode_HuResult(info); break;
    case CMD_LOGIN: MsgDecode_Login(info); break;
    case CMD_CHAT: MsgDecode_Chat(info); break;
    case CMD_PLAYER_INFO: MsgDecode_PlayerInfo(info); break;
    case CMD_PLAYER_LEAVE: MsgDecode_PlayerLeave(info); break;
    case CMD_PLAYER_QUIT: MsgDecode_PlayerQuit(info); break;
    case CMD_PLAYER_READY: MsgDecode_PlayerReady(info); break;
    case CMD_RECONNECT_REPLY: MsgDecode_ReconnectReply(info); break;
    case CMD_TABLE_SNAPSHOT: MsgDecode_TableSnapshot(info); break;
    case CMD_BANKER_DICE: MsgDecode_BankerDice(info); break;
    case CMD_REPORT_CHEAT: MsgDecode_ReportCheat(info); break;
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
    case CMD_MATCH_TABLE: MsgDecode_47(msg); break;
    default:
      if (info.cmd >= 72 && info.cmd <= 99) MsgDecode_Match(msg);
      else if (PropsRunning()) PropDll_Rec_MSG(msg);  // every command without a case
      break;
  }
}
}  // namespace

void MsgDecode(MsgInfo& info) {
  // Token rule, before anything else: the reconnect reply (29) and the match and goods range
  // 71-99 keep the token; every other frame replaces it, zeros included.
  const uint8_t b = msg[3];
  if (!(b == CMD_RECONNECT_REPLY || (b > 70 && b < 100))) {
    g_session_token[0] = msg[frame::kToken];
    g_session_token[1] = msg[frame::kToken + 1];
  }
  try {
    Route(info);
  } catch (const std::exception& e) {
    platform::LogWarning("mj.connection", "frame of command " + std::to_string(b) + " dropped: " + e.what());
  }
}
