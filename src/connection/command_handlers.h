// Handlers of the server commands, one per dispatcher case. Each takes the header record of the
// frame (Rinfo) and reads the payload in place from msg. A handler that finds bad data throws
// (FrameError, std::out_of_range); the dispatcher drops that frame.
#pragma once
#include "core/types.h"

void MsgDecode_Deal(MsgInfo& info);           // 1
void MsgDecode_Discard(MsgInfo& info);        // 2
void MsgDecode_SeatName(MsgInfo& info);       // 3
void MsgDecode_HandStart(MsgInfo& info);      // 4
void MsgDecode_Draw(MsgInfo& info);           // 5
void MsgDecode_ActionPrompt(MsgInfo& info);   // 6
void MsgDecode_Claim(MsgInfo& info);          // 7
void MsgDecode_ExchangeThree(MsgInfo& info);  // 8
void MsgDecode_SeatResult(MsgInfo& info);     // 9
void MsgDecode_StartCountdown(MsgInfo& info); // 13
void MsgDecode_ShowHand(MsgInfo& info);       // 15
void MsgDecode_HandEnd(MsgInfo& info);        // 16
void MsgDecode_HuResult(MsgInfo& info);       // 17
void MsgDecode_Login(MsgInfo& info);          // 18
void MsgDecode_Chat(MsgInfo& info);           // 19
void MsgDecode_PlayerInfo(MsgInfo& info);     // 20
void MsgDecode_PlayerLeave(MsgInfo& info);    // 21
void MsgDecode_PlayerQuit(MsgInfo& info);     // 22
void MsgDecode_PlayerReady(MsgInfo& info);    // 23
void MsgDecode_ReconnectReply(MsgInfo& info); // 29
void MsgDecode_TableSnapshot(MsgInfo& info);  // 40
void MsgDecode_BankerDice(MsgInfo& info);     // 41
void MsgDecode_ReportCheat(MsgInfo& info);    // 66
