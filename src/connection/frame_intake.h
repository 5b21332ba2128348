// Frame intake: the frame at the head of the receive ring becomes msg and Rinfo.
#pragma once
#include "wire/rings.h"  // RecvFrameWaiting

// Copies the frame at g_recv_read into msg, decodes its header into Rinfo, does the intake's own
// work for its command (the seat name of command 3) and advances the read position by one frame.
// False when that work found a bad field: the frame is dropped and must not reach the
// dispatcher. Only call while a whole frame waits.
bool ReadServerMsg();
