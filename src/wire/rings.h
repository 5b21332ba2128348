// The two frame rings (storage in core/state_connection.h): positions, room and waiting frames.
// Both hold a whole number of frames and take frames whole, so a frame never wraps around a
// ring's end; equal positions mean an empty ring, so one byte of room always stays free.
#pragma once
#include <cstdint>
#include <vector>

// Bytes waiting in a ring.
int32_t SendRingUsed();
int32_t RecvRingUsed();

// True while a whole frame waits in the receive ring.
bool RecvFrameWaiting();
// Room left in the receive ring.
int32_t RecvRoom();
// Appends bytes to the receive ring as far as it has room; returns the count taken.
int64_t AppendReceived(const std::vector<uint8_t>& bytes);

// Drops the bytes of an unfinished frame at the receive ring's end (whole frames stay), with a
// log line; false when there were none.
bool DropPartialRecvFrame();

// Ring positions back to 0; frames and bytes still waiting are dropped.
void ResetNetBuffers();
