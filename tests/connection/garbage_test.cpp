// Garbage on the wire never crashes the client: random bytes, partial frames, unknown commands
// and every command number with a random payload go through the rings, the tick and the
// dispatcher (run this under the sanitizer build too).
#include <gtest/gtest.h>

#include <random>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "platform/services.h"

namespace {

class Garbage : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNetControls();
    platform::SetEndProgramHandler([] {});
  }
  void TearDown() override {
    UnloadTableWindows();
    platform::SetEndProgramHandler(nullptr);
    DestroyNetControls();
  }
  void Append(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) {
      if ((g_recv_write + 1) % kRingSize == g_recv_read) return;  // keep the ring's free byte
      g_recv_ring[size_t(g_recv_write)] = b;
      g_recv_write = (g_recv_write + 1) % kRingSize;
    }
    g_bytes_arrived = kTrue;
    g_recv_ticks = 0;
  }
  std::mt19937 rng{12345};
};

TEST_F(Garbage, EveryCommandWithRandomPayloadThroughTheDispatcher) {
  for (int round = 0; round < 20; ++round) {
    for (int cmd = 0; cmd < 256; ++cmd) {
      std::vector<uint8_t> f(kFrameSize);
      for (auto& b : f) b = uint8_t(rng());
      f[3] = uint8_t(cmd);
      Append(f);
      ASSERT_TRUE(RecvFrameWaiting());
      ReadServerMsg();
      MsgDecode(Rinfo);
    }
  }
  EXPECT_EQ(g_recv_read, g_recv_write);
}

TEST_F(Garbage, RandomByteStreamsThroughTheTick) {
  g_prop_state = 2;  // hand-over paths too
  for (int burst = 0; burst < 3000; ++burst) {
    std::vector<uint8_t> bytes(rng() % 700);
    for (auto& b : bytes) b = uint8_t(rng());
    Append(bytes);
    TimerBong_Timer();
    TimerBong_Timer();
  }
  // Drain what is left: whole frames go, a partial frame stays. A frame that closes the table
  // stops the receive pump (g_bytes_arrived), so the drain restarts it.
  for (int i = 0; i < 2000 && RecvFrameWaiting(); ++i) {
    g_bytes_arrived = kTrue;
    TimerBong_Timer();
  }
  EXPECT_FALSE(RecvFrameWaiting());
}

}  // namespace
