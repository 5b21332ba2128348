// The command list of the frame protocol (byte 3 of a frame), the one place that names every
// command. The dispatcher's routing and the declarations of its handlers are generated from
// MJ_HANDLED_COMMANDS (src/connection/command_handlers.h), so a command added here is routed,
// and a handler that is declared is listed. Append new commands; never renumber.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

// Server commands the dispatcher hands to a handler of its own: number, name, handler.
#define MJ_HANDLED_COMMANDS(X)                         \
  X(1, CMD_DEAL, MsgDecode_Deal)                       \
  X(2, CMD_DISCARD, MsgDecode_Discard)                 \
  X(3, CMD_SEAT_NAME, MsgDecode_SeatName)              \
  X(4, CMD_HAND_START, MsgDecode_HandStart)            \
  X(5, CMD_DRAW, MsgDecode_Draw)                       \
  X(6, CMD_ACTION_PROMPT, MsgDecode_ActionPrompt)      \
  X(7, CMD_CLAIM, MsgDecode_Claim)                     \
  X(8, CMD_EXCHANGE_THREE, MsgDecode_ExchangeThree)    \
  X(9, CMD_SEAT_RESULT, MsgDecode_SeatResult)          \
  X(13, CMD_START_COUNTDOWN, MsgDecode_StartCountdown) \
  X(15, CMD_SHOW_HAND, MsgDecode_ShowHand)             \
  X(16, CMD_HAND_END, MsgDecode_HandEnd)               \
  X(17, CMD_HU_RESULT, MsgDecode_HuResult)             \
  X(18, CMD_LOGIN, MsgDecode_Login)                    \
  X(19, CMD_CHAT, MsgDecode_Chat)                      \
  X(20, CMD_PLAYER_INFO, MsgDecode_PlayerInfo)         \
  X(21, CMD_PLAYER_LEAVE, MsgDecode_PlayerLeave)       \
  X(22, CMD_PLAYER_QUIT, MsgDecode_PlayerQuit)         \
  X(23, CMD_PLAYER_READY, MsgDecode_PlayerReady)       \
  X(29, CMD_RECONNECT_REPLY, MsgDecode_ReconnectReply) \
  X(40, CMD_TABLE_SNAPSHOT, MsgDecode_TableSnapshot)   \
  X(41, CMD_BANKER_DICE, MsgDecode_BankerDice)         \
  X(66, CMD_REPORT_CHEAT, MsgDecode_ReportCheat)

// Commands the client only sends, or that the dispatcher passes on whole: number, name.
#define MJ_OTHER_COMMANDS(X) \
  X(24, CMD_KEEP_ALIVE)      \
  X(28, CMD_RECONNECT)       \
  X(44, CMD_PROP_NOTIFY)     \
  X(45, CMD_PROP_USE)        \
  X(46, CMD_PROP_SCORE)      \
  X(47, CMD_MATCH_TABLE)     \
  X(85, CMD_GOODS_LIST)      \
  X(86, CMD_GOODS_COUNT)     \
  X(93, CMD_ITEM_OP)         \
  X(94, CMD_PRIZE_RECORDS)   \
  X(95, CMD_BROADCAST)

#define MJ_COMMAND_ENUM_3(n, name, handler) name = n,
#define MJ_COMMAND_ENUM_2(n, name) name = n,
enum : int16_t { MJ_HANDLED_COMMANDS(MJ_COMMAND_ENUM_3) MJ_OTHER_COMMANDS(MJ_COMMAND_ENUM_2) };

namespace command_list {
#define MJ_COMMAND_NUMBER_3(n, name, handler) n,
#define MJ_COMMAND_NUMBER_2(n, name) n,
constexpr int kNumbers[] = {MJ_HANDLED_COMMANDS(MJ_COMMAND_NUMBER_3) MJ_OTHER_COMMANDS(MJ_COMMAND_NUMBER_2)};
#undef MJ_COMMAND_NUMBER_3
#undef MJ_COMMAND_NUMBER_2
constexpr bool NumbersUnique() {
  for (size_t i = 0; i < std::size(kNumbers); ++i) {
    if (kNumbers[i] < 0 || kNumbers[i] > 255) return false;
    for (size_t j = i + 1; j < std::size(kNumbers); ++j)
      if (kNumbers[i] == kNumbers[j]) return false;
  }
  return true;
}
static_assert(NumbersUnique(), "a command number is listed twice or lies outside 0-255");
}  // namespace command_list
#undef MJ_COMMAND_ENUM_3
#undef MJ_COMMAND_ENUM_2

// The match and goods commands, passed whole to the match decoders.
constexpr int kFirstMatchCommand = 72;
constexpr int kLastMatchCommand = 99;
