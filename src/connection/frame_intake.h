// Frame intake: the frame at the head of the receive ring becomes msg and Rinfo.
#pragma once

// True while a whole frame waits in the receive ring.
bool RecvFrameWaiting();
// Copies the frame at g_recv_read into msg, decodes its header into Rinfo, collects the seat
// name of command 3 and advances the read position by one frame. Only call while a whole frame
// waits.
void ReadServerMsg();
