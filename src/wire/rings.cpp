/*
 * Computes the fill and room of both rings from their read and write positions; appending and
 * dropping move only the receive write position.
 */
#include "wire/rings.h"

#include <string>

#include "core/globals.h"
#include "platform/log.h"

// Adding kRingSize before the modulo keeps the difference non-negative once write has wrapped
// below read.
int32_t SendRingUsed() { return (g_send_write - g_send_read + kRingSize) % kRingSize; }
int32_t RecvRingUsed() { return (g_recv_write - g_recv_read + kRingSize) % kRingSize; }

bool RecvFrameWaiting() { return RecvRingUsed() >= kFrameSize; }

int32_t RecvRoom() { return kRingSize - 1 - RecvRingUsed(); }

int64_t AppendReceived(const std::vector<uint8_t>& bytes) {
  int64_t n = 0;
  for (uint8_t b : bytes) {
    if (RecvRoom() == 0) break;
    g_recv_ring[size_t(g_recv_write)] = b;
    g_recv_write = (g_recv_write + 1) % kRingSize;
    ++n;
  }
  return n;
}

bool DropPartialRecvFrame() {
  // The bytes past the last whole frame sit just behind the write position, so stepping write back
  // by their count removes them.
  const int32_t partial = RecvRingUsed() % kFrameSize;
  if (partial == 0) return false;
  g_recv_write = (g_recv_write - partial + kRingSize) % kRingSize;
  platform::LogWarning("mj.wire", std::to_string(partial) + " bytes of an unfinished frame dropped");
  return true;
}

void ResetNetBuffers() {
  g_recv_read = g_recv_write = 0;
  g_send_read = g_send_write = 0;
}
