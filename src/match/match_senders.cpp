/*
 * Builds the match requests as frames and queues them through SendMatchCmd, which first stamps
 * both session-token bytes. Commands 72 and 79 carry a scheduled match's CId, and 81 carries no
 * payload.
 */
#include "match/match_senders.h"

#include "core/globals.h"
#include "platform/clock.h"
#include "wire/send_queue.h"

namespace {
// 3 command (byte 2 stays 0); 16-19 the scheduled match's CId, little-endian; the rest 0.
void SendIdRequest(uint8_t cmd, int32_t id) {
  FrameWriter w;
  w.u8(3, cmd).i32le(frame::kPayload, id);
  SendMatchCmd(w.frame());
}
}  // namespace

bool SendMatchCmd(Frame& frame) {
  frame[frame::kToken] = g_session_token[0];
  frame[frame::kToken + 1] = g_session_token[1];
  return SendRingAppend(frame);
}

void SendMatchSign(const MatchSession& row) { SendIdRequest(72, row.CId); }
void SendMatchSortReq(const MatchSession& row) { SendIdRequest(79, row.CId); }

void SendServerTimeReq() {
  FrameWriter w;
  w.u8(3, 81);
  SendMatchCmd(w.frame());
  TimeRequestPending = true;
  TimeRequestTick = platform::TickCount();
}
