// The send side of the frame layer: the send ring and the operations that queue a frame in it.
// The master tick drains one frame per pass (master_tick.h).
#pragma once
#include <cstdint>

#include "core/types.h"
#include "wire/frame_writer.h"
#include "wire/rings.h"

// Appends a whole frame to the send ring as it stands (token included), raises g_send_pending
// and zeroes g_send_ticks. A ring that cannot take the frame without reaching its unsent head
// refuses it: nothing queued is ever overwritten. False when refused.
bool SendRingAppend(const Frame& frame);

// Builds a frame from a header record (and, for chat, from g_chat_text and the own name),
// stamps the token and queues it. A chat frame without text is not queued.
void SendCommand(const MsgInfo& info);
// Stamp the server token into the caller's complete frame, then queue it.
void SendRawMsg(Frame& frame);
void SendPacket(Frame& frame);
