// Frames for tests of the wire: building one by its header fields, putting received bytes into
// the receive ring as the socket's data event does, and reading back what waits in the send
// ring.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/globals.h"
#include "wire/frame_writer.h"
#include "wire/rings.h"

namespace wiretest {

// A frame with command, seat bit and the four values filled; token 0, payload 0.
inline Frame MakeFrame(int cmd, uint8_t seat = 0, std::array<int16_t, 4> values = {}) {
  FrameWriter w;
  w.cmd(uint16_t(cmd)).seat(seat);
  for (int i = 0; i < 4; ++i) w.value(i, values[size_t(i)]);
  return w.frame();
}

// Received bytes into the receive ring, as far as it has room, and the receive pump's arrival
// marks set (g_bytes_arrived, g_recv_ticks 0) as the socket's data event sets them.
inline void Arrive(const std::vector<uint8_t>& bytes) {
  AppendReceived(bytes);
  g_bytes_arrived = kTrue;
  g_recv_ticks = 0;
}
inline void Arrive(const Frame& f) { Arrive(std::vector<uint8_t>(f.begin(), f.end())); }

// The index-th frame waiting in the send ring (0 the next to leave).
inline Frame QueuedFrame(int index) {
  Frame f;
  const int32_t start = (g_send_read + index * kFrameSize) % kRingSize;
  for (size_t i = 0; i < kFrameSize; ++i) f[i] = g_send_ring[size_t(start) + i];
  return f;
}

// Every frame waiting in the send ring, the next to leave first.
inline std::vector<Frame> QueuedFrames() {
  std::vector<Frame> out;
  for (int i = 0; i < SendRingUsed() / int32_t(kFrameSize); ++i) out.push_back(QueuedFrame(i));
  return out;
}

}  // namespace wiretest
