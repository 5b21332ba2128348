// Garbage on the wire never crashes the client: random bytes, partial frames, unknown commands
// and every command number with a random payload go through the rings, the tick and the
// dispatcher (run this under the sanitizer build too). Each frame is either handled or dropped
// by the frame reader's checks; nothing else may happen to it.
#include <gtest/gtest.h>

#include <random>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "support/frame_drops.h"
#include "support/wire_frames.h"
#include "table/table_services.h"
#include "wire/commands.h"

namespace {

class Garbage : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNetControls();
    InitTableLayout();  // the seat arrays and the tile pool the handlers reach into
    InitTableControls();
    // Random login replies refuse the login: a message box, and the end.
    platform::SetEndProgramHandler([](int) {});
    platform::SetMsgBoxHandler([](const std::string&, int, const std::string&) { return 1; });
  }
  void TearDown() override {
    UnloadTableWindows();
    platform::SetEndProgramHandler(nullptr);
    DestroyNetControls();
  }
  std::vector<uint8_t> RandomBytes(size_t n) {
    std::vector<uint8_t> b(n);
    for (auto& x : b) x = uint8_t(rng());
    return b;
  }
  std::mt19937 rng{12345};
};

TEST_F(Garbage, EveryCommandWithRandomPayloadIsHandledOrDropped) {
  ExpectFrameDrops drops;
  int frames = 0, handled = 0, badSeatNames = 0;
  for (int round = 0; round < 20; ++round) {
    for (int cmd = 0; cmd < 256; ++cmd) {
      auto f = RandomBytes(kFrameSize);
      f[3] = uint8_t(cmd);
      if (cmd == CMD_SEAT_NAME && !IsSeatBit(f[6] & 15)) ++badSeatNames;
      wiretest::Arrive(f);
      ASSERT_TRUE(RecvFrameWaiting());
      const int before = drops.Count();
      if (ReadServerMsg()) MsgDecode(Rinfo);  // a fault of the client would throw out of here
      ++frames;
      const int dropped = drops.Count() - before;
      ASSERT_LE(dropped, 1) << "command " << cmd;
      if (dropped == 0) ++handled;
    }
  }
  EXPECT_EQ(g_recv_read, g_recv_write);
  EXPECT_EQ(handled + drops.Count(), frames);
  // The seat names with a bad seat bit are the drops the built handlers can make today.
  EXPECT_GT(badSeatNames, 0);
  int seatNameDrops = 0;
  for (const auto& d : drops.Drops()) seatNameDrops += d.cmd == CMD_SEAT_NAME ? 1 : 0;
  EXPECT_EQ(seatNameDrops, badSeatNames);
}

TEST_F(Garbage, RandomByteStreamsThroughTheTick) {
  ExpectFrameDrops drops;
  g_prop_state = 2;  // hand-over paths too
  for (int burst = 0; burst < 3000; ++burst) {
    wiretest::Arrive(RandomBytes(rng() % 700));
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
  for (const auto& d : drops.Drops()) EXPECT_FALSE(d.why.empty()) << int(d.cmd);
}

}  // namespace
